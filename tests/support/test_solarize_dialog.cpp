/*
 * Carries one number from a caller's record through a live dialog and back. ReadRecord puts it in
 * threshold_ and must run before OnInitDialog, which shows it in the edit box. OnCommand then
 * takes over valid typing and asks the base class for a refresh, ApplyOperation solarizes with the
 * current value and logs it, and WriteRecord stores the last accepted one. RunTestSolarize checks
 * the record before it starts the dialog.
 */
#include "support/test_solarize_dialog.h"

#include <array>
#include <string>

#include "platform/controls/basic/control_defs.h"
#include "platform/core/styles.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/resources/resource_types.h"
#include "qvdlg/api/call_frame.h"
#include "qvdlg/api/entry_checks.h"
#include "qvdlg/api/parent_scope.h"
#include "qvdlg/framework/kernel_texts.h"

namespace qvdlg::testing {

using namespace qvp;

namespace {

constexpr DWORD kVisible = WS_VISIBLE;
// Before/After placeholders side by side with their labels (hidden until the flags show
// them), the threshold below them, OK / Cancel / Help stacked at the right.
constexpr std::array<DialogItemTemplate, 10> kItems{{
    {"Static", "Before", kBeforeLabel, 7, 6, 60, 8, SS_LEFT},
    {"Static", "After", kAfterLabel, 167, 6, 60, 8, SS_LEFT},
    {"Static", "", CQVProcessingDialog::kBeforePlaceholder, 7, 16, 150, 110, SS_LEFT},
    {"Static", "", CQVProcessingDialog::kAfterPlaceholder, 167, 16, 150, 110, SS_LEFT},
    {"Static", "&Threshold:", -1, 7, 136, 40, 8, SS_LEFT | kVisible},
    {"Edit", "0", kThresholdEdit, 50, 134, 40, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible},
    {"Button", "OK", IDOK, 267, 132, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | kVisible},
    {"Button", "Cancel", IDCANCEL, 267, 149, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
    {"Button", "Help", IDHELP, 267, 166, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
    {"Static", "", -1, 7, 129, 310, 1, SS_LEFT | kVisible},  // etched line: ID -1, not counted
}};

// In dialog units: the After placeholder and the buttons both end at 317, leaving a margin of 7 to
// the width of 324.
constexpr DialogTemplate kTemplate{kTestTemplateId, "Solarize (test)",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                   0, 0, 0, 324, 186, "MS Sans Serif", 8, kItems};

// Does not own the dialog; the constructor sets it and the destructor clears it.
TestSolarizeDialog* g_current = nullptr;

}  // namespace

// The template number passed in is ignored; kTestTemplateId is used whatever the caller gives.
TestSolarizeDialog::TestSolarizeDialog(UINT, fw::WindowObject* parent, QvBitmap* bitmap, int32_t help_id)
    : CQVProcessingDialog(kTestTemplateId, parent, bitmap, help_id)
{
    SetTemplate(&kTemplate);
    before_label_id_ = kBeforeLabel;
    after_label_id_ = kAfterLabel;
    g_current = this;
}

TestSolarizeDialog::~TestSolarizeDialog()
{
    // A dialog constructed later has taken over the pointer, so destroying an older one must leave
    // it alone.
    if (g_current == this)
        g_current = nullptr;
}

TestSolarizeDialog* TestSolarizeDialog::current() { return g_current; }

// A threshold outside 0..255 becomes 0 rather than the nearest limit: 300 and -5 both give 0. Any
// zoom but 1 becomes 0. The flags are kept because they are applied only once the window exists.
int32_t TestSolarizeDialog::ReadRecord(const void* record)
{
    const auto* r = static_cast<const QvSliderParams*>(record);
    set_zoom_choice(r->zoom == 1 ? 1 : 0);
    threshold_ = r->value < 0 || r->value > 255 ? 0 : r->value;
    flags_ = r->flags;
    return 1;
}

int32_t TestSolarizeDialog::WriteRecord(void* record)
{
    auto* r = static_cast<QvSliderParams*>(record);
    r->zoom = zoom_choice();
    r->value = threshold_;
    return processing_result();
}

int32_t TestSolarizeDialog::ApplyOperation(BitmapHolder& bitmap)
{
    // Counted and logged before the call, so an operation that fails is recorded too.
    ++operations_run_;
    thresholds_started_.push_back(threshold_);
    return qvip_solarize(bitmap.Record(), threshold_);
}

void TestSolarizeDialog::LoadTexts()
{
    SetDlgItemText(hwnd(), IDOK, KernelText(text::kOk).c_str());
    SetDlgItemText(hwnd(), IDCANCEL, KernelText(text::kCancel).c_str());
    SetDlgItemText(hwnd(), IDHELP, KernelText(text::kHelp).c_str());
    SetDlgItemText(hwnd(), kBeforeLabel, KernelText(text::kBefore).c_str());
    SetDlgItemText(hwnd(), kAfterLabel, KernelText(text::kAfter).c_str());
}

bool TestSolarizeDialog::OnInitDialog()
{
    const bool focus = CQVProcessingDialog::OnInitDialog();
    // The base class may already have ended the dialog; its controls are then left untouched.
    if (!hwnd() || IsDialogEnded(hwnd()))
        return focus;
    // Filling the box sends EN_CHANGE at once; reading_ keeps OnCommand from taking it for typing.
    reading_ = true;
    SetDlgItemInt(hwnd(), kThresholdEdit, static_cast<UINT>(threshold_), FALSE);
    reading_ = false;
    SetupFlags(flags_);
    FinishLayout();
    return focus;
}

bool TestSolarizeDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == kThresholdEdit && HIWORD(wp) == EN_CHANGE && !reading_) {
        BOOL ok = FALSE;
        const UINT v = GetDlgItemInt(hwnd(), kThresholdEdit, &ok, FALSE);
        // An empty box or a number above 255 leaves the threshold as it was. Typing 300 passes
        // through 3 and 30, and the threshold stays 30 until the box loses the focus.
        if (ok && v <= 255 && static_cast<int>(v) != threshold_) {
            threshold_ = static_cast<int>(v);
            RequestRefresh();
        }
        return true;
    }
    if (LOWORD(wp) == kThresholdEdit && HIWORD(wp) == EN_KILLFOCUS) {
        // A number above the range becomes 255 as the box loses the focus (and refreshes).
        BOOL ok = FALSE;
        // Setting 255 sends EN_CHANGE, so the branch above stores the value and requests the
        // refresh.
        if (GetDlgItemInt(hwnd(), kThresholdEdit, &ok, FALSE) > 255 && ok)
            SetDlgItemInt(hwnd(), kThresholdEdit, 255, FALSE);
        return true;
    }
    return CQVProcessingDialog::OnCommand(wp, lp);
}

int32_t RunTestSolarize(QVHWND parent, QvSliderParams* record)
{
    api::ExportInfo info = api::Info(api::Export::Solarize);
    const int32_t rc = api::CheckEntry(record, info);
    // Only 1 lets the dialog run; any other answer goes straight back to the caller.
    if (rc != 1)
        return rc;
    // The rest of the Solarize export's description stays in use; only the template number is
    // replaced, in this local copy.
    info.template_id = static_cast<int32_t>(kTestTemplateId);
    return api::RunProcessingFrame<api::ParentScope, TestSolarizeDialog>(info, parent, record);
}

}  // namespace qvdlg::testing
