/*
 * Builds the Gamma Adjustment template as compile-time constants. The dialog's own items are laid
 * out in three rows below kLowerTop, and WithFrame joins them with the shared frame's items into
 * the one array that the template takes. The combo placeholders are the only own items without
 * kVisible, so they start hidden.
 */
#include "qvdlg/resources/gamma_resources.h"

#include "qvdlg/dialogs/gamma/gamma_ids.h"
#include "qvdlg/resources/adjustment_layout.h"

namespace qvdlg {
namespace {

using namespace qvp;
using namespace adjustment_layout;
using namespace gamma_ids;

constexpr short kHeight = 208;
constexpr short kRowTop = kLowerTop + 4, kRowStep = 20;
constexpr short kLabelX = 8, kLabelW = 92, kComboX = 102, kComboW = 40, kSwatchX = 148, kSwatchW = 28, kSwatchH = 18;

// Rows are 20 apart, so an 18-unit swatch leaves a gap of 2. The other items add an offset that
// centres them 9 units down the row: a label 8 high at +5, a combo 12 high at +3, the check box 10
// high at +4.
constexpr short Row(int i) { return static_cast<short>(kRowTop + i * kRowStep); }

// Tab order: the three combos (each after its label), the check box, then the frame's buttons.
constexpr std::array<DialogItemTemplate, 10> kOwn{{
    {"Static", "Red Channel (10 - 500):", kLabelIds[0], kLabelX, Row(0) + 5, kLabelW, 8, SS_LEFT | kVisible},
    {"Static", "", kComboIds[0], kComboX, Row(0) + 3, kComboW, 12, SS_LEFT},
    {"Static", "Green Channel (10 - 500):", kLabelIds[1], kLabelX, Row(1) + 5, kLabelW, 8, SS_LEFT | kVisible},
    {"Static", "", kComboIds[1], kComboX, Row(1) + 3, kComboW, 12, SS_LEFT},
    {"Static", "Blue Channel (10 - 500):", kLabelIds[2], kLabelX, Row(2) + 5, kLabelW, 8, SS_LEFT | kVisible},
    {"Static", "", kComboIds[2], kComboX, Row(2) + 3, kComboW, 12, SS_LEFT},
    {"Static", "", kSwatchIds[0], kSwatchX, Row(0), kSwatchW, kSwatchH, SS_LEFT | WS_BORDER | kVisible},
    {"Static", "", kSwatchIds[1], kSwatchX, Row(1), kSwatchW, kSwatchH, SS_LEFT | WS_BORDER | kVisible},
    {"Static", "", kSwatchIds[2], kSwatchX, Row(2), kSwatchW, kSwatchH, SS_LEFT | WS_BORDER | kVisible},
    {"Button", "All Channels", kCheckId, kSwatchX + kSwatchW + 8, Row(1) + 4, 64, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP | kVisible},
}};

constexpr auto kItems = WithFrame(kOwn, kHeight, kBeforeLabelId, kAfterLabelId);

}  // namespace

constexpr DialogTemplate kGammaTemplate{kTemplateId, "Gamma Adjustment", kDialogStyle, 0, 0, 0,
                                        kWidth, kHeight, "MS Sans Serif", 8, kItems};

}  // namespace qvdlg
