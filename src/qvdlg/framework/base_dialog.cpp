/*
 * Gives the dialogs their common start-up and help behaviour: readiness check, then font, then
 * texts. Both help paths end in the stored callback with the dialog's help identifier, so it has
 * to be set before help can answer.
 */
#include "qvdlg/framework/base_dialog.h"

#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVBaseDialog::kClass{"CQVBaseDialog", &fw::Dialog::kClass,
                                             [] { return std::unique_ptr<fw::Object>(new CQVBaseDialog); }};

CQVBaseDialog::CQVBaseDialog(UINT template_id, fw::WindowObject* parent, int32_t help_id)
    : fw::Dialog(template_id, parent), help_id_(help_id)
{
}

bool CQVBaseDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    if (qvdk_is_ready() != 1) {
        // EndDialog does not leave this function and the result is true either way, so a derived
        // OnInitDialog must test ended_at_init() before going on with its own set-up.
        ended_at_init_ = true;
        EndDialog(kEndNotReady);
        return true;
    }
    if (QVHFONT font = qvdk_get_dialog_font()) {
        EnumChildWindows(hwnd(), [font](HWND child) {
            ::qvp::SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
            return TRUE;
        });
    }
    LoadTexts();
    return true;  // the focus goes to the first control
}

LRESULT CQVBaseDialog::OnHelp(HELPINFO* info)
{
    if (!help_ || !info)
        return 0;
    help_(help_id_, HelpControlId(*info), help_data_);
    return 1;
}

bool CQVBaseDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == IDHELP && HIWORD(wp) == BN_CLICKED) {
        // The button names no control, so -1 is passed; without a callback the click is still
        // consumed.
        if (help_)
            help_(help_id_, -1, help_data_);
        return true;
    }
    return fw::Dialog::OnCommand(wp, lp);
}

}  // namespace qvdlg
