/*
 * Lays out the Local Histo Equalize controls as two columns of three rows that share one row
 * function. Five of the six fields are hidden statics that mark the place of a value combo; the
 * colour space list is the one real ComboBox among them. WithFrame joins these items with the
 * shared frame's, and the template takes the result.
 */
#include "qvdlg/resources/local_histo_resources.h"

#include "platform/controls/combobox/combobox_defs.h"
#include "qvdlg/dialogs/local_histo/local_histo_ids.h"
#include "qvdlg/resources/adjustment_layout.h"

namespace qvdlg {
namespace {

using namespace qvp;
using namespace adjustment_layout;
using namespace local_histo_ids;

constexpr short kHeight = 202;
constexpr short kRowTop = kLowerTop + 4, kRowStep = 18;
constexpr short kLeftLabelX = 8, kLeftLabelW = 40, kLeftComboX = 50;
constexpr short kRightLabelX = 110, kRightLabelW = 52, kRightComboX = 164;
// The colour space list does not use kComboW: it stretches from 164 to the frame's right limit,
// kControlsRight.
constexpr short kComboW = 48, kListW = kControlsRight - kRightComboX;

// Rows are 18 apart, so Row(2) is kLowerTop + 40. Labels add 2 so that their 8 units centre on a
// 12-unit field. The colour space list's height of 60 covers its opened list, not just the closed
// box.
constexpr short Row(int i) { return static_cast<short>(kRowTop + i * kRowStep); }

// Tab order follows the columns: width, height, smooth, then x, y extension and the list;
// each label comes right before its control, so its mnemonic reaches it.
constexpr std::array<DialogItemTemplate, 12> kOwn{{
    {"Static", "&Width:", kWidthLabelId, kLeftLabelX, Row(0) + 2, kLeftLabelW, 8, SS_LEFT | kVisible},
    {"Static", "", kWidthId, kLeftComboX, Row(0), kComboW, 12, SS_LEFT},
    {"Static", "&Height:", kHeightLabelId, kLeftLabelX, Row(1) + 2, kLeftLabelW, 8, SS_LEFT | kVisible},
    {"Static", "", kHeightId, kLeftComboX, Row(1), kComboW, 12, SS_LEFT},
    {"Static", "&Smooth:", kSmoothLabelId, kLeftLabelX, Row(2) + 2, kLeftLabelW, 8, SS_LEFT | kVisible},
    {"Static", "", kSmoothId, kLeftComboX, Row(2), kComboW, 12, SS_LEFT},
    {"Static", "&X-Extention:", kXExtLabelId, kRightLabelX, Row(0) + 2, kRightLabelW, 8, SS_LEFT | kVisible},
    {"Static", "", kXExtId, kRightComboX, Row(0), kComboW, 12, SS_LEFT},
    {"Static", "&Y-Extention:", kYExtLabelId, kRightLabelX, Row(1) + 2, kRightLabelW, 8, SS_LEFT | kVisible},
    {"Static", "", kYExtId, kRightComboX, Row(1), kComboW, 12, SS_LEFT},
    {"Static", "&Color Space:", kColorSpaceLabelId, kRightLabelX, Row(2) + 2, kRightLabelW, 8, SS_LEFT | kVisible},
    {"ComboBox", "", kColorSpaceId, kRightComboX, Row(2) - 1, kListW, 60,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible},
}};

constexpr auto kItems = WithFrame(kOwn, kHeight, kBeforeLabelId, kAfterLabelId);

}  // namespace

// The template's own title; the dialog shows string 481 instead.
constexpr DialogTemplate kLocalHistoTemplate{kTemplateId, "Local Histoe Qualize", kDialogStyle, 0, 0, 0,
                                             kWidth, kHeight, "MS Sans Serif", 8, kItems};

}  // namespace qvdlg
