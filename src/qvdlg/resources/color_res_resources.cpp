/*
 * Describes the Color Resolution dialog purely as constant data. The short constants set up a grid
 * in dialog units, the style constants gather the flag sets that several controls share, and
 * kItems places the controls from both. kColorResTemplate then joins the items with the caption,
 * size and font, and is the one object here meant for use from outside.
 */
#include "qvdlg/resources/color_res_resources.h"

#include <array>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/styles.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/color_res/color_res_options.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {
namespace {

using namespace qvp;
using namespace qvdlg::color_res;

constexpr short kWidth = 304, kHeight = 214;
// The previews span 1 to 151 and 153 to 303, leaving a gap of 2 between them and a margin of 1
// inside the width of 304.
constexpr short kPreviewW = 150, kPreviewH = 120, kPreviewTop = 4, kLeftX = 1, kRightX = 153;
// 4 + 120 + 2 = 126, so the 8-unit labels end at 134, just above the etched line at kLowerTop - 4
// = 136. kLowerTop is not derived from the preview size: a taller preview needs it moved by hand.
constexpr short kLabelTop = kPreviewTop + kPreviewH + 2;
constexpr short kLowerTop = 140;
// A combo box's template height includes its dropped list, so 110 does not collide with the row
// below.
constexpr short kColumn1 = 6, kColumn2 = 128, kListW = 116, kDropHeight = 110;
// Rows start at 142, 168 and 196. In the first two, the caption sits at the row's top and the list
// 10 units lower.
constexpr short kRow1 = kLowerTop + 2, kRow2 = kLowerTop + 28, kRow3 = kLowerTop + 56;
constexpr short kButtonX = 258, kButtonW = 42, kButtonH = 14;

constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// Includes kVisible. The byte order list spells out the same flags without it, so that it starts
// hidden like its caption, the palette file button and the preview items.
constexpr DWORD kListStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;

constexpr const char* kBitsItems[] = {"64-bit"};
constexpr const char* kDitherItems[] = {"Stevenson Arce"};
constexpr const char* kPaletteItems[] = {"Windows Identity Palette"};
constexpr const char* kByteOrderItems[] = {"Red-Green-Blue (RGB)"};

// Tab order: the four lists in reading order, the file button, OK, Cancel, Help.
constexpr std::array<DialogItemTemplate, 19> kItems{{
    {"Static", "Bits Per Pixel:", kBitsLabel, kColumn1, kRow1, kListW, 8, SS_LEFT | kVisible},
    {"ComboBox", "", kBitsList, kColumn1, kRow1 + 10, kListW, kDropHeight, kListStyle | WS_GROUP, 0, kBitsItems},
    {"Static", "Palette:", kPaletteLabel, kColumn2, kRow1, kListW, 8, SS_LEFT | kVisible},
    {"ComboBox", "", kPaletteList, kColumn2, kRow1 + 10, kListW, kDropHeight, kListStyle, 0, kPaletteItems},
    {"Static", "Dithering Method:", kDitherLabel, kColumn1, kRow2, kListW, 8, SS_LEFT | kVisible},
    {"ComboBox", "", kDitherList, kColumn1, kRow2 + 10, kListW, kDropHeight, kListStyle, 0, kDitherItems},
    {"Static", "Byte Order:", kByteOrderLabel, kColumn2, kRow2, kListW, 8, SS_LEFT},
    {"ComboBox", "", kByteOrderList, kColumn2, kRow2 + 10, kListW, kDropHeight,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, kByteOrderItems},
    {"Button", "Open Palette File...", kOpenFileButton, kColumn2, kRow3, kListW, kButtonH, BS_PUSHBUTTON | WS_TABSTOP},
    {"Button", "OK", IDOK, kButtonX, kLowerTop + 4, kButtonW, kButtonH, BS_DEFPUSHBUTTON | WS_TABSTOP | kVisible},
    {"Button", "Cancel", IDCANCEL, kButtonX, kLowerTop + 21, kButtonW, kButtonH, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
    {"Button", "Help", IDHELP, kButtonX, kLowerTop + 38, kButtonW, kButtonH, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
    {"Static", "Before", kBeforeLabel, kLeftX, kLabelTop, kPreviewW, 8, SS_CENTER},
    {"Static", "After", kAfterLabel, kRightX, kLabelTop, kPreviewW, 8, SS_CENTER},
    {"Static", "", CQVProcessingDialog::kBeforePlaceholder, kLeftX, kPreviewTop, kPreviewW, kPreviewH, SS_LEFT},
    {"Static", "", CQVProcessingDialog::kAfterPlaceholder, kRightX, kPreviewTop, kPreviewW, kPreviewH, SS_LEFT},
    // Etched lines carry ID -1, so the fit-to-content layout passes over them.
    {"Static", "", -1, 0, 1, kWidth, 2, SS_ETCHEDHORZ | kVisible},
    {"Static", "", -1, 0, kLowerTop - 4, kWidth, 2, SS_ETCHEDHORZ | kVisible},
    {"Static", "", -1, kButtonX - 4, kLowerTop, 2, kHeight - kLowerTop - 2, SS_ETCHEDVERT | kVisible},
}};

}  // namespace

// The header's extern declaration gives this external linkage; a namespace-scope constexpr without
// one would stay private to its translation unit.
constexpr DialogTemplate kColorResTemplate{kTemplateId, "Color Resolution", kDialogStyle, 0, 0, 0,
                                           kWidth, kHeight, "MS Sans Serif", 8, kItems};

}  // namespace qvdlg
