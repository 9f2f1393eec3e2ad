/*
 * Lays out the Half Tone dialog and its two-command popup menu as compile-time constants. Vertical
 * positions are chained from kListTop down to kHeight, so a change to the list height moves the
 * hint, the separator, the button row and the dialog's edge with it. The dialog brings its own OK,
 * Cancel and Help row, so kOwn is joined with PreviewItems alone and does not go through
 * WithFrame.
 */
#include "qvdlg/resources/halftone_resources.h"

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "qvdlg/dialogs/halftone/halftone_ids.h"
#include "qvdlg/resources/adjustment_layout.h"

namespace qvdlg {
namespace {

using namespace qvp;
using namespace adjustment_layout;
using namespace halftone_ids;

// The lists start at 182 + 14 = 196, which leaves room for the 8-unit captions at kListTop + 4.
// kListTop is a fixed number and is not derived from kLowerTop, so the controls above have to end
// before 182.
constexpr short kListTop = 182, kListsY = kListTop + 14, kListH = 66;
constexpr short kHintY = kListsY + kListH + 4;
constexpr short kListBottom = kHintY + 12;
constexpr short kButtonRow = kListBottom + 6;
constexpr short kHeight = kButtonRow + kButtonH + 4;
// Counted from the right edge: each button takes kButtonW plus 4, so the last one ends 4 units
// short of kWidth and the gaps are 4 too.
constexpr short kRowButtonX[3] = {kWidth - 3 * (kButtonW + 4), kWidth - 2 * (kButtonW + 4), kWidth - (kButtonW + 4)};
// The button column spans 110 to 170. Add and the split button share its first line and touch: Add
// is 48 wide and ends at 158, the split button takes the remaining 12.
constexpr short kColumnX = 110, kColumnW = 60, kSplitW = 12;

// LBS_NOTIFY makes a list report selection changes and double clicks to the dialog. Without
// LBS_SORT the entries stay in the order they are added.
constexpr DWORD kListStyle = LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
constexpr DWORD kPushStyle = BS_PUSHBUTTON | WS_TABSTOP | kVisible;

// Tab order: the angle, the type, the dimension (each after its label), the list area from
// left to right, then OK, Cancel, Help; the hidden frame items last.
constexpr std::array<DialogItemTemplate, 23> kOwn{{
    {"Button", "&Angle:", kAngleGroupId, 4, kLowerTop, 146, 36, BS_GROUPBOX | WS_GROUP | kVisible},
    {"Edit", "0", kAngleEditId, 10, kLowerTop + 15, 28, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible},
    {TRACKBAR_CLASS, "", kAngleTrackBarId, 42, kLowerTop + 11, 104, 20, TBS_HORZ | TBS_BOTTOM | WS_TABSTOP | kVisible},
    {"Static", "&Type:", kTypeLabelId, 158, kLowerTop + 6, 40, 8, SS_LEFT | kVisible},
    {"ComboBox", "", kTypeListId, 202, kLowerTop + 4, 98, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible},
    {"Static", "&Dimension:", kDimensionLabelId, 158, kLowerTop + 24, 42, 8, SS_LEFT | kVisible},
    {"Static", "", kDimensionComboId, 202, kLowerTop + 22, 40, 12, SS_LEFT},
    {"Static", "", kListTopId, 0, kListTop, kWidth, 2, SS_ETCHEDHORZ | kVisible},
    {"Static", "Available List:", kAvailableLabelId, 4, kListTop + 4, 100, 8, SS_LEFT | kVisible},
    {"ListBox", "", kAvailableListId, 4, kListsY, 102, kListH, kListStyle},
    {"Button", "&Add >>", kAddId, kColumnX, kListsY, kColumnW - kSplitW, 14, kPushStyle},
    {"Button", "", kSplitButtonId, kColumnX + kColumnW - kSplitW, kListsY, kSplitW, 14, kPushStyle},
    {"Button", "<< Remove", kRemoveId, kColumnX, kListsY + 17, kColumnW, 14, kPushStyle},
    {"Button", "A&dd All", kAddAllId, kColumnX, kListsY + 34, kColumnW, 14, kPushStyle},
    {"Button", "Re&move All", kRemoveAllId, kColumnX, kListsY + 51, kColumnW, 14, kPushStyle},
    {"Static", "Selected List:", kSelectedLabelId, 174, kListTop + 4, 76, 8, SS_LEFT | kVisible},
    {"ListBox", "", kSelectedListId, 174, kListsY, 78, kListH, kListStyle},
    {"Static", "", kViewerPlaceholderId, 256, kListsY, 44, kListH, SS_LEFT},
    {"Static", "Hint: Selected List list should contain %d items at least to show preview.", kHintId, 4, kHintY,
     kWidth - 8, 8, SS_LEFT | kVisible},
    {"Static", "", kListBottomId, 0, kListBottom, kWidth, 2, SS_ETCHEDHORZ | kVisible},
    {"Button", "OK", IDOK, kRowButtonX[0], kButtonRow, kButtonW, kButtonH, BS_DEFPUSHBUTTON | WS_TABSTOP | kVisible},
    {"Button", "Cancel", IDCANCEL, kRowButtonX[1], kButtonRow, kButtonW, kButtonH, kPushStyle},
    {"Button", "Help", IDHELP, kRowButtonX[2], kButtonRow, kButtonW, kButtonH, kPushStyle},
}};

// The dialog's items followed by the previews' (the hidden frame items last in tab order).
constexpr auto kItems = Concatenated(kOwn, PreviewItems(kBeforeLabelId, kAfterLabelId));

constexpr MenuItemTemplate kSides[] = {
    {MF_STRING, static_cast<UINT>(kBeforeCommand), "&Before"},
    {MF_STRING, static_cast<UINT>(kAfterCommand), "&After"},
};
// The single top-level entry only opens the submenu, so its ID is 0; the commands lie one level
// down in kSides.
constexpr MenuItemTemplate kPopup[] = {{MF_POPUP, 0, "_PopUpMenu", kSides}};

}  // namespace

constexpr DialogTemplate kHalftoneTemplate{kTemplateId, "Half Tone", kDialogStyle, 0, 0, 0,
                                           kWidth, kHeight, "MS Sans Serif", 8, kItems};
constexpr MenuTemplate kHalftoneMenu{kMenuId, kPopup};

}  // namespace qvdlg
