/*
 * Describes the Intensity Detect dialog as compile-time constants: two equal slider groups side by
 * side, the channel list below them and a colour group under that. Each band's top is derived from
 * the one above, starting at kLowerTop, while kHeight is a separate number that has to be adjusted
 * by hand when a band grows. WithFrame then joins kOwn with the shared frame's items for the
 * template.
 */
#include "qvdlg/resources/intensity_detect_resources.h"

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "qvdlg/dialogs/intensity_detect/intensity_detect_ids.h"
#include "qvdlg/resources/adjustment_layout.h"

namespace qvdlg {
namespace {

using namespace qvp;
using namespace adjustment_layout;
using namespace intensity_detect_ids;

constexpr short kHeight = 236;
// The left group runs from 4 to 126 and the right one from 130 to 252. Inside each, the edit box
// covers 6 to 32 and the track bar 34 to 118, which leaves 4 units before the border; hence its
// width of kGroupW - 38.
constexpr short kGroupW = 122, kGroupH = 36, kLeftX = 4, kRightX = kLeftX + kGroupW + 4;
constexpr short kChannelTop = kLowerTop + kGroupH + 6;
constexpr short kColorTop = kChannelTop + 18, kColorH = 32, kColorW = kControlsRight - kLeftX;
// The check boxes sit 14 below the group's top to clear its caption. The 14-unit pickers start 3
// higher, at kColorTop + 11, and end at kColorTop + 25, inside the group's 32.
constexpr short kBoxRow = kColorTop + 14;

constexpr DWORD kEditStyle = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
constexpr DWORD kTrackStyle = TBS_HORZ | TBS_BOTTOM | WS_TABSTOP | kVisible;
// Red adds WS_GROUP to this while Green and Blue do not, so the arrow keys treat the three boxes
// as one group.
constexpr DWORD kBoxStyle = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;

// Tab order: low, high, the channel list (after its label), the check boxes, In and Out
// (each picker after its label), then the frame's buttons.
constexpr std::array<DialogItemTemplate, 16> kOwn{{
    {"Button", "Low:", kLowGroupId, kLeftX, kLowerTop, kGroupW, kGroupH, BS_GROUPBOX | WS_GROUP | kVisible},
    {"Edit", "0", kLowEditId, kLeftX + 6, kLowerTop + 15, 26, 12, kEditStyle},
    {TRACKBAR_CLASS, "", kLowTrackBarId, kLeftX + 34, kLowerTop + 11, kGroupW - 38, 20, kTrackStyle},
    {"Button", "High:", kHighGroupId, kRightX, kLowerTop, kGroupW, kGroupH, BS_GROUPBOX | WS_GROUP | kVisible},
    {"Edit", "0", kHighEditId, kRightX + 6, kLowerTop + 15, 26, 12, kEditStyle},
    {TRACKBAR_CLASS, "", kHighTrackBarId, kRightX + 34, kLowerTop + 11, kGroupW - 38, 20, kTrackStyle},
    {"Static", "&Channel:", kChannelLabelId, kLeftX + 4, kChannelTop + 2, 34, 8, SS_LEFT | kVisible},
    {"ComboBox", "", kChannelListId, kLeftX + 40, kChannelTop, 100, 50,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP | kVisible},
    {"Button", "Color:", kColorGroupId, kLeftX, kColorTop, kColorW, kColorH, BS_GROUPBOX | WS_GROUP | kVisible},
    {"Button", "&Red", kChannelBoxIds[0], kLeftX + 8, kBoxRow, 34, 10, kBoxStyle | WS_GROUP},
    {"Button", "&Green", kChannelBoxIds[1], kLeftX + 44, kBoxRow, 38, 10, kBoxStyle},
    {"Button", "&Blue", kChannelBoxIds[2], kLeftX + 84, kBoxRow, 34, 10, kBoxStyle},
    {"Static", "&In:", kInLabelId, kLeftX + 124, kBoxRow + 1, 12, 8, SS_LEFT | kVisible},
    {"Button", "", kInPickerId, kLeftX + 138, kBoxRow - 3, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
    {"Static", "&Out:", kOutLabelId, kLeftX + 184, kBoxRow + 1, 16, 8, SS_LEFT | kVisible},
    {"Button", "", kOutPickerId, kLeftX + 202, kBoxRow - 3, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
}};

constexpr auto kItems = WithFrame(kOwn, kHeight, kBeforeLabelId, kAfterLabelId);

}  // namespace

constexpr DialogTemplate kIntensityDetectTemplate{kTemplateId, "Intensity Detect", kDialogStyle, 0, 0, 0,
                                                  kWidth, kHeight, "MS Sans Serif", 8, kItems};

}  // namespace qvdlg
