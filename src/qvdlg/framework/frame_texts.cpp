/*
 * Fills dialog captions from numbered kernel strings: each number goes through KernelText, and the
 * UTF-8 result is set on a control or on the window itself. A number that yields an empty string
 * blanks the caption.
 */
#include "qvdlg/framework/frame_texts.h"

#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "qvdlg/framework/kernel_texts.h"

namespace qvdlg {

void SetKernelText(qvp::HWND dialog, int id, int number)
{
    qvp::SetDlgItemText(dialog, id, KernelText(number).c_str());
}

void SetFrameTexts(qvp::HWND dialog, int title, int before_label_id, int after_label_id)
{
    qvp::SetWindowText(dialog, KernelText(title).c_str());
    SetKernelText(dialog, qvp::IDOK, text::kOk);
    SetKernelText(dialog, qvp::IDCANCEL, text::kCancel);
    SetKernelText(dialog, qvp::IDHELP, text::kHelp);
    SetKernelText(dialog, before_label_id, text::kBefore);
    SetKernelText(dialog, after_label_id, text::kAfter);
}

}  // namespace qvdlg
