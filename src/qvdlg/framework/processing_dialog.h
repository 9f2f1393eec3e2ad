// CQVProcessingDialog: the base of the seventeen processing dialogs. It shows the host's
// bitmap in a "Before" viewer and, in an "After" viewer, a full-size copy with the dialog's
// operation applied; a toolbar (zoom, hand results to the host) and a status bar with a
// progress pane. Whenever a setting changes the dialog calls RequestRefresh(); the base
// recomputes the After picture while pumping the dialog's messages from the toolkit's
// status callback, restarts a running computation when settings change again, and defers
// OK and Cancel until it has stopped.
//
// What a processing dialog provides:
//   - construction: (template ID, parent, host bitmap, help identifier); the export then
//     hands over the help callback;
//   - ReadRecord / WriteRecord (set_zoom_choice / zoom_choice for record offset 8; OK's
//     processing_result() is what WriteRecord answers after writing the settings);
//   - OnInitDialog: CQVProcessingDialog::OnInitDialog() first, then its own controls, then
//     SetupFlags(record flags[, its own bit positions]) and FinishLayout();
//   - LoadTexts (title and control texts from the dialog kernel);
//   - ApplyOperation(holder): the one toolkit call on a bitmap, answering the library's code;
//   - RequestRefresh() after every change of a setting.
// OK is the base's: the gate, the operation on the host bitmap with flag bit 0, then the
// framework's OK; a dialog that needs more overrides OnOK and calls OkGate / ApplyToHost /
// OkEnd itself. Cancel is gated the same way.
//
// Sections of processing_dialog.cpp: construction and initialisation; flag set-up and
// layout; zoom and scroll synchronisation; tool tips and help; messages. Of
// processing_dialog_preview.cpp: refresh, status callback, preview callback, OK and Cancel.
#pragma once

#include <cstdint>

#include "platform/controls/tooltip/tooltip_defs.h"
#include "qvdlg/controls/image_viewer.h"
#include "qvdlg/controls/qv_status_bar.h"
#include "qvdlg/controls/qv_tool_bar.h"
#include "qvdlg/framework/base_dialog.h"
#include "qvdlg/framework/bitmap_holder.h"

namespace qvdlg {

// Record flag bits as masks; dialogs that move bits 4-6 pass their own positions.
// A child window's rectangle in its parent's client coordinates.
qvp::RECT ChildClientRect(qvp::HWND child);

struct ProcessingFlagBits {
    uint32_t apply = 0x1;          // on OK, apply the operation to the host's bitmap
    uint32_t context_help = 0x2;   // WS_EX_CONTEXTHELP
    uint32_t previews = 0x4;       // viewers, labels, toolbar and status bar
    uint32_t zoom = 0x8;           // 26200 and 26201
    uint32_t live_preview = 0x10;  // 26202
    uint32_t send_preview = 0x20;  // 26203
    uint32_t send_original = 0x40; // 26212 (with live preview or send preview only)
};

class CQVProcessingDialog : public CQVBaseDialog {
public:
    // Control IDs shared by every processing dialog.
    static constexpr int kBeforePlaceholder = 21205, kAfterPlaceholder = 21204;
    static constexpr int kBeforeViewerId = 27000, kAfterViewerId = 27001;
    static constexpr int kToolbarId = 26000, kStatusBarId = 26001, kProgressHelpId = 26002;
    static constexpr qvp::UINT kRefreshMessage = 0x0400 + 1;  // WM_USER + 1
    static constexpr int kLayoutMargin = 5;                    // pixels around the visible controls
    static constexpr int kToolbarIndentDlu = 6;                // horizontal dialog units
    static constexpr qvp::DWORD kStatusBarStyle = 0x50008200;

    CQVProcessingDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap,
                        int32_t help_id, int unused = 0, bool status_bar_wanted = true);
    ~CQVProcessingDialog() override;

    // ---- What dialogs provide or may change (virtual, in slot order after LoadTexts) ----
    // The dialog's operation on `bitmap`: the library's answer, 1 for success.
    virtual int32_t ApplyOperation(BitmapHolder& bitmap) = 0;
    virtual void RefreshPreview();
    virtual void SendBitmap(BitmapHolder& bitmap);
    virtual int AcceptBitmap(BitmapHolder&) { return 1; }
    virtual void ShowActualSize(bool set_check_states);
    virtual void FitToViewers(bool set_check_states);

    // ---- Services ----
    // Asks for the After picture to be recomputed (now when idle, else by restarting).
    // Asked while the focus moves (a box correcting its value as it loses the focus), the
    // refresh is posted instead of run, so that the press or key that moved the focus is
    // handled first and OK or Cancel clicked then are never lost.
    // 0 when the Before viewer has no bitmap, else 1.
    int RequestRefresh();
    void SetupFlags(uint32_t flags, const ProcessingFlagBits& bits = ProcessingFlagBits{});
    void FitToContent();
    void RelayoutOkCancel();
    void FinishLayout();  // FitToContent, then RelayoutOkCancel without a help callback
    void SwitchPreviews(bool on);
    void SetStatusText(int string_number);
    void SetProgress(int percent);
    // OK's first step: false while a computation runs (the OK is deferred). When true the
    // dialog has been hidden and the wait cursor is up.
    bool OkGate();
    // The operation on the host's bitmap in place; its library answer (1 when not run).
    int32_t ApplyToHost();
    void OkEnd();

    // ---- State ----
    int zoom_choice() const { return zoom_choice_; }
    void set_zoom_choice(int z) { zoom_choice_ = z; }
    int32_t processing_result() const { return processing_result_; }
    uint32_t record_flags() const { return flags_; }
    bool previews_on() const { return previews_on_; }
    bool computing() const { return progress_ != 100; }
    int progress() const { return progress_; }
    bool live_preview() const { return live_preview_; }
    bool zoom_buttons_present() const { return zoom_buttons_; }
    const QvBitmap* host_bitmap() const { return host_; }
    CQVImageViewer& before_viewer() { return before_; }
    CQVImageViewer& after_viewer() { return after_; }
    CQVToolBar& toolbar() { return toolbar_; }
    CQVStatusBar& status_bar() { return status_; }
    const BitmapHolder& after_bitmap() const { return after_bitmap_; }
    // The After picture the last refresh replaced (or the copy it gave up): no longer on
    // show, its storage is what the next refresh copies into.
    const QvBitmap& retired_bitmap() const { return retired_; }
    // Number of completed After computations (for tests and measurements).
    int refreshes_done() const { return refreshes_done_; }

    bool PreTranslateMessage(qvp::MSG& msg) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;
    void OnShowWindow(bool show, qvp::UINT status) override;
    void OnDestroy() override;
    int HelpControlId(const qvp::HELPINFO& info) const override;

    // IDs of the dialog's "Before" and "After" labels, shown with the previews (0: none).
    int before_label_id_ = 0, after_label_id_ = 0;

private:
    static int32_t StatusCallback(int32_t percent, void* user);
    int32_t OnStatus(int32_t percent);
    bool CopyHost(BitmapHolder& copy);
    int32_t ApplyWithStatus(BitmapHolder& copy);
    void SaveAndDisableButtons(bool saved[5]);
    void RestoreButtons(const bool saved[5]);
    void InstallStatus(bool second);
    void RestoreStatus();
    void ShowAfter();
    void SyncAfterToBefore();
    void OnLivePreview();
    void OnSendPreview();
    void OnSendOriginal();
    bool OnToolTip(qvp::NMHDR* hdr);
    void CreateStatusBar();
    void CreateViewers();
    void CreateToolbar();
    void SetZoomChecks(bool actual);
    void PostRefresh();
    void Retire(BitmapHolder& picture);

    bool previews_on_ = true;
    QvBitmap* host_ = nullptr;
    BitmapHolder after_bitmap_;
    QvBitmap retired_{};
    qvp::POINT saved_centre_{0, 0};
    int progress_ = 100;
    bool restart_ = false;
    bool shown_ = false;
    bool closing_ = false;
    int deferred_command_ = 2;
    bool status_bar_wanted_ = true;
    bool status_reporting_ = true;
    bool zoom_buttons_ = false;
    int zoom_choice_ = 0;
    CQVImageViewer before_, after_;
    CQVToolBar toolbar_;
    CQVStatusBar status_;
    bool live_preview_ = false;

    uint32_t flags_ = 0;
    uint32_t apply_mask_ = 0x1;
    int32_t processing_result_ = 1;
    qvp::HBRUSH hatch_ = nullptr;
    QvStatusCallback old_status_ = nullptr;
    void* old_status_data_ = nullptr;
    int refreshes_done_ = 0;
    bool refresh_posted_ = false;
};

}  // namespace qvdlg
