// The After preview's computation and what hands pictures to the host: the refresh (a full
// copy of the host bitmap, then the dialog's operation on it), the status callback that
// reports progress and keeps the dialog responsive by pumping its messages, the restart and
// deferred-command gates, the preview-callback commands, OK and Cancel.
#include "qvdlg/framework/processing_dialog.h"

#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/framework/wait_cursor.h"
#include "platform/system/cursor.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/framework/progress_status.h"
#include "qvdlg/resources/framework_resources.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

using namespace qvp;

namespace {
// Toolbar commands by button order.
constexpr UINT kButtons[5] = {kCmdActualSize, kCmdFit, kCmdLivePreview, kCmdSendPreview, kCmdSendOriginal};
}  // namespace

// ---- Refresh -------------------------------------------------------------------------------

int CQVProcessingDialog::RequestRefresh()
{
    if (!previews_on_ || closing_)
        return 1;
    if (before_.HasNoBitmap())
        return 0;
    if (progress_ != 100)
        restart_ = true;  // the running computation stops and posts a new refresh
    else if (InFocusChange())
        PostRefresh();  // a control losing the focus: the window taking it comes first
    else
        RefreshPreview();
    return 1;
}

void CQVProcessingDialog::PostRefresh()
{
    // The press (or key) that moved the focus has not been handled yet; a refresh run now
    // would pump its release before the button has taken the press, and the click would be
    // lost. Posted, the refresh runs after the input already queued.
    if (refresh_posted_)
        return;
    refresh_posted_ = true;
    PostMessage(kRefreshMessage);
}

void CQVProcessingDialog::SaveAndDisableButtons(bool saved[5])
{
    for (int i = 0; i < 5; ++i) {
        saved[i] = toolbar_.hwnd() && toolbar_.IsButtonEnabled(kButtons[i]);
        if (toolbar_.hwnd())
            toolbar_.EnableButton(kButtons[i], false);
    }
}

void CQVProcessingDialog::RestoreButtons(const bool saved[5])
{
    if (!toolbar_.hwnd())
        return;
    for (int i = 0; i < 5; ++i)
        toolbar_.EnableButton(kButtons[i], saved[i]);
}

void CQVProcessingDialog::InstallStatus(bool second)
{
    qvk_get_status_callback(nullptr);
    if (second)
        qvk_set_status_callback2(&StatusCallback, this, &old_status_, &old_status_data_);
    else
        qvk_set_status_callback(&StatusCallback, this, &old_status_, &old_status_data_);
}

void CQVProcessingDialog::RestoreStatus()
{
    qvk_set_status_callback(old_status_, old_status_data_, nullptr, nullptr);
    old_status_ = nullptr;
    old_status_data_ = nullptr;
}

bool CQVProcessingDialog::CopyHost(BitmapHolder& copy)
{
    bool saved[5];
    SaveAndDisableButtons(saved);
    if (status_reporting_)
        InstallStatus(false);
    SetStatusText(text::kStatusCopying);
    const int ok = copy.CopyFrom(host_);
    SetStatusText(text::kStatusIdle);
    if (status_reporting_) {
        RestoreStatus();
        restart_ = false;
        progress_ = 100;
    }
    RestoreButtons(saved);
    return ok == 1;
}

int32_t CQVProcessingDialog::ApplyWithStatus(BitmapHolder& copy)
{
    if (!shown_)
        return 0;
    bool saved[5];
    SaveAndDisableButtons(saved);
    if (status_reporting_)
        InstallStatus(true);
    SetStatusText(text::kStatusProcessing);
    const int32_t rc = ApplyOperation(copy);
    SetStatusText(text::kStatusIdle);
    if (status_reporting_) {
        RestoreStatus();
        // A change that arrived after the last progress report must still be shown.
        if (restart_ && !closing_)
            PostMessage(kRefreshMessage);
        restart_ = false;
        progress_ = 100;
    }
    RestoreButtons(saved);
    return rc;
}

void CQVProcessingDialog::RefreshPreview()
{
    if (!previews_on_ || closing_ || before_.HasNoBitmap() || progress_ != 100 || !host_)
        return;
    // The picture retired at the last refresh gives its storage back just before the copy,
    // which the kernel then makes in that block (it hands a released large block to the next
    // allocation of its size) instead of in fresh pages, however long the dialog stood idle.
    // The picture on show is never the one given back.
    qvk_free_bitmap(&retired_);
    BitmapHolder copy;
    if (!CopyHost(copy) || !copy.Allocated() || AcceptBitmap(copy) != 1)
        return;
    if (ApplyWithStatus(copy) != 1) {
        Retire(copy);
        return;  // the After viewer keeps its previous picture
    }
    after_.ReleaseBitmap(nullptr, false);
    Retire(after_bitmap_);
    QvBitmap handed{};
    copy.HandBack(&handed);
    after_bitmap_.TakeOver(&handed, nullptr);  // the After bitmap owns the pixels now
    ++refreshes_done_;
    if (live_preview_) {
        fw::WaitCursor wait;
        SendBitmap(after_bitmap_);
    }
    ShowAfter();
}

void CQVProcessingDialog::Retire(BitmapHolder& picture)
{
    qvk_free_bitmap(&retired_);
    picture.HandBack(&retired_);  // its pixels are the dialog's now, kept for the next copy
}

void CQVProcessingDialog::ShowAfter()
{
    after_.ShowBitmap(after_bitmap_.Record(), nullptr, false);
    SyncAfterToBefore();
    after_.Invalidate(false);
    UpdateWindow(after_.hwnd());
}

// ---- Status callback -------------------------------------------------------------------------

int32_t CQVProcessingDialog::StatusCallback(int32_t percent, void* user)
{
    auto* dialog = static_cast<CQVProcessingDialog*>(user);
    return dialog ? dialog->OnStatus(percent) : QV_ERR_USER_ABORT;
}

int32_t CQVProcessingDialog::OnStatus(int32_t percent)
{
    progress_ = percent;
    SetProgress(percent);
    if (percent == 100)
        return 1;
    if (!closing_) {
        if (!PumpWaitingMessages()) {  // everything waiting, the progress repaint first
            restart_ = false;
            progress_ = 100;
            return QV_ERR_USER_ABORT;  // the message loop is ending
        }
    }
    if (!restart_)
        return 1;
    restart_ = false;
    progress_ = 100;
    if (closing_)
        PostMessage(WM_COMMAND, static_cast<WPARAM>(deferred_command_));
    else
        PostMessage(kRefreshMessage);
    return QV_ERR_USER_ABORT;
}

// ---- Preview callback --------------------------------------------------------------------------

void CQVProcessingDialog::SendBitmap(BitmapHolder& bitmap)
{
    if (!live_preview_)
        return;
    void* user = nullptr;
    const QvdkPreviewCallback callback = qvdk_get_preview_callback(&user);
    if (!callback)
        return;
    QvdkPreviewBitmap bmp{sizeof(QvdkPreviewBitmap), bitmap.Record()};
    QvdkPreviewRecord record{sizeof(QvdkPreviewRecord), 0, &bmp};
    QvStatusCallback old = nullptr;
    void* old_data = nullptr;
    qvk_set_status_callback(nullptr, nullptr, &old, &old_data);  // none while the host works
    const int32_t answer = callback(&record, user);
    qvk_set_status_callback(old, old_data, nullptr, nullptr);
    if (answer != 1)
        PostMessage(WM_COMMAND, IDCANCEL);
}

void CQVProcessingDialog::OnLivePreview()
{
    if (toolbar_.IsButtonChecked(kCmdLivePreview)) {
        toolbar_.EnableButton(kCmdSendOriginal, false);
        toolbar_.CheckButton(kCmdSendPreview, true);
        toolbar_.EnableButton(kCmdSendPreview, false);
        live_preview_ = true;
        if (after_bitmap_.Allocated()) {
            fw::WaitCursor wait;
            SendBitmap(after_bitmap_);
            ShowAfter();
        }
    } else {
        toolbar_.EnableButton(kCmdSendOriginal, true);
        toolbar_.CheckButton(kCmdSendPreview, false);
        toolbar_.EnableButton(kCmdSendPreview, true);
        live_preview_ = false;
    }
}

void CQVProcessingDialog::OnSendPreview()
{
    if (!after_bitmap_.Allocated())
        return;
    fw::WaitCursor wait;
    live_preview_ = true;
    SendBitmap(after_bitmap_);
    live_preview_ = false;
    ShowAfter();
    toolbar_.EnableButton(kCmdSendOriginal, true);
}

void CQVProcessingDialog::OnSendOriginal()
{
    BitmapHolder copy;
    if (host_ && copy.CopyFrom(host_) == 1 && AcceptBitmap(copy) == 1) {
        const bool was_live = live_preview_;
        live_preview_ = true;  // the original goes to the host unprocessed
        SendBitmap(copy);
        live_preview_ = was_live;
    }
    toolbar_.EnableButton(kCmdSendOriginal, false);
}

// ---- OK and Cancel ---------------------------------------------------------------------------

bool CQVProcessingDialog::OkGate()
{
    if (progress_ != 100) {
        restart_ = true;
        closing_ = true;
        deferred_command_ = IDOK;
        return false;  // posted again once the computation has stopped
    }
    const bool active = GetActiveWindow() == hwnd();
    SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(hwnd());
    if (active && GetParent())
        SetActiveWindow(GetParent());
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    return true;
}

int32_t CQVProcessingDialog::ApplyToHost()
{
    if (!(flags_ & apply_mask_) || !host_)
        return 1;
    BitmapHolder target;
    if (!target.TakeOver(host_, nullptr))
        return QV_ERR_NO_BITMAP;
    const int32_t rc = ApplyOperation(target);
    target.HandBack(nullptr);  // the host's pixels stay the host's
    return rc;
}

void CQVProcessingDialog::OkEnd()
{
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    CQVBaseDialog::OnOK();
}

void CQVProcessingDialog::OnOK()
{
    if (!OkGate())
        return;
    processing_result_ = ApplyToHost();
    OkEnd();
}

void CQVProcessingDialog::OnCancel()
{
    if (progress_ != 100) {
        restart_ = true;
        closing_ = true;
        deferred_command_ = IDCANCEL;
        return;
    }
    EndDialog(IDCANCEL);
}

}  // namespace qvdlg
