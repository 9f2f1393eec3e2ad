// Resources of the Customize Palette dialog: template 9600 with its control identifiers, the
// four popup menus (insert position 9603, sort 9610, remove confirmation 9611, left pane
// 9613), the two drag cursors (9606 "no drop here" for a source drag outside both lists,
// 9608 "remove" for an edit-list drag outside the edit list) and the pictures of its four
// bitmap buttons. Texts in the template and the menus are placeholders: the dialog sets the
// dialog kernel's texts.
//
// Layout (dialog units): the "Palette:" caption and the source combo box above the left
// pane; the left pane (placeholder 9647, 127 x 130, the size of the colour model views) with
// its three readouts under it; the middle column of edit buttons; the right pane (9656, the
// edit list) with its readouts; the right column of seven slots (New, Open, Save, Save As at
// the top, button 1, Cancel and Help packed to the bottom); the apply box at the bottom left.
#pragma once

#include "platform/menu/menu_defs.h"
#include "platform/resources/resource_types.h"

namespace qvdlg::customize_palette {

inline constexpr qvp::UINT kTemplateId = 9600;
inline constexpr int kHelpId = 64;

// Controls.
inline constexpr int kPaletteCaption = 9651;
inline constexpr int kSourceCombo = 9644;
inline constexpr int kApplyBox = 9666;
inline constexpr int kDisplayButton = 9653;
inline constexpr int kReplaceButton = 9657;
inline constexpr int kAddButton = 9659;
inline constexpr int kAddArrow = 9658;
inline constexpr int kRemoveButton = 9660;
inline constexpr int kRemoveArrow = 9665;
inline constexpr int kFindClosestButton = 9662;
inline constexpr int kSortButton = 9664;
inline constexpr int kNewButton = 9646;
inline constexpr int kOpenButton = 9643;
inline constexpr int kSaveButton = 9661;
inline constexpr int kSaveAsButton = 9642;
inline constexpr int kLeftPane = 9647;
inline constexpr int kRightPane = 9656;
inline constexpr int kLeftRgb = 9641, kLeftHtml = 9649, kLeftIndex = 9638;
inline constexpr int kRightRgb = 9654, kRightHtml = 9663, kRightIndex = 9650;
inline constexpr int kSourceList = 3000, kEditList = 3001;

// Menus and their commands.
inline constexpr qvp::UINT kInsertMenu = 9603;
inline constexpr qvp::UINT kInsertAtEnd = 9667, kInsertAfter = 9668, kInsertBefore = 9669;
inline constexpr qvp::UINT kSortMenu = 9610;
inline constexpr qvp::UINT kSortHsb = 9670, kSortHue = 9671, kSortSaturation = 9672, kSortBrightness = 9673,
                           kSortRgb = 9674, kSortReverse = 9675;
inline constexpr qvp::UINT kConfirmMenu = 9611;
inline constexpr qvp::UINT kConfirmRemove = 9676;
inline constexpr qvp::UINT kPaneMenu = 9613;
inline constexpr qvp::UINT kPanePalette = 9677;
inline constexpr qvp::UINT kPaneHsbHue = 9678, kPaneHsbWheel = 9679, kPaneHsbBrightness = 9680, kPaneRgb = 9681,
                           kPaneCmy = 9682, kPaneCmyk = 9683, kPaneLab = 9684;

// Cursors.
inline constexpr qvp::UINT kNoDropCursor = 9606;
inline constexpr qvp::UINT kRemoveCursor = 9608;

// Pictures of the bitmap buttons (light grey 0xC0C0C0 transparent).
inline constexpr qvp::UINT kArrowBitmap = 9614;    // the small down arrow of 9658 and 9665
inline constexpr qvp::UINT kDisplayBitmap = 9615;  // 9653: a colour wheel's quarters
inline constexpr qvp::UINT kSortBitmap = 9616;     // 9664: bars in ascending order

extern const qvp::DialogTemplate kCustomizePaletteTemplate;
extern const qvp::MenuTemplate kCustomizePaletteMenus[4];
extern const qvp::CursorResource kCustomizePaletteCursors[2];
extern const qvp::BitmapResource kCustomizePaletteBitmaps[3];

}  // namespace qvdlg::customize_palette
