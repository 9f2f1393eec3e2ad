/*
 * Builds and runs the window side of a preview dialog: two image viewers, a toolbar and a status
 * bar, together with their zoom, scrolling and help. Set-up goes in stages: OnInitDialog creates
 * the parts, SetupFlags removes or hides what the flags do not ask for, and FinishLayout then
 * sizes the frame around what is still visible, so it has to come last. Both viewers change zoom
 * together and follow each other's scroll position. The posted refresh message is turned into a
 * RequestRefresh call here.
 */
#include "qvdlg/framework/processing_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/controls/commctrl.h"
#include "platform/controls/wide_text.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/control_bar.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/metrics.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/framework/progress_status.h"
#include "qvdlg/resources/framework_resources.h"
#include "qvdlg/resources/library_resources.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

using namespace qvp;

namespace {

// The toolbar commands' tool-tip strings.
int ToolTipString(int id)
{
    // -1 marks a command without a tip; 0 could not, because it is a valid string number
    // (text::kOk).
    switch (id) {
    case kCmdActualSize: return text::kTipActualSize;
    case kCmdFit: return text::kTipFit;
    case kCmdLivePreview: return text::kTipLivePreview;
    case kCmdSendPreview: return text::kTipSendPreview;
    case kCmdSendOriginal: return text::kTipSendOriginal;
    case kCmdUnused26204: return text::kTipCommand26204;
    default: return -1;
    }
}

std::string ClassOf(HWND hwnd)
{
    // The zeroed buffer lets a failed query come back as an empty name, which matches none of the
    // classes HelpControlId compares.
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

}  // namespace

RECT ChildClientRect(HWND child)
{
    RECT r{};
    ::qvp::GetWindowRect(child, &r);
    // The null source window means screen coordinates, and the count of 2 converts the rectangle
    // as its top-left and bottom-right points.
    MapWindowPoints(nullptr, ::qvp::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// ---- Construction and initialisation -------------------------------------------------------

CQVProcessingDialog::CQVProcessingDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap,
                                         int32_t help_id, int, bool status_bar_wanted)
    : CQVBaseDialog(template_id, parent, help_id),
      status_bar_wanted_(status_bar_wanted),
      status_reporting_(status_bar_wanted)
{
    // The host bitmap is kept only when it holds an image.
    if (host_bitmap && (host_bitmap->flags & QV_FLAG_ALLOCATED))
        host_ = host_bitmap;
}

CQVProcessingDialog::~CQVProcessingDialog()
{
    // The viewers let go of their pictures without freeing them; the After bitmap is ours.
    before_.ReleaseBitmap(nullptr, false);
    after_.ReleaseBitmap(nullptr, false);
    // Comes after after_ has let go, because ShowAfter gave that viewer this holder's record.
    after_bitmap_.Release();
    qvk_free_bitmap(&retired_);
    if (hatch_)
        DeleteObject(hatch_);
}

bool CQVProcessingDialog::OnInitDialog()
{
    const bool focus = CQVBaseDialog::OnInitDialog();
    shown_ = false;
    // The base set-up can already have ended the dialog; no bars or viewers are created then.
    if (ended_at_init())
        return focus;
    if (status_bar_wanted_) {
        CreateStatusBar();
        if (!status_.hwnd())
            return focus;  // ended with Cancel
    }
    CreateViewers();
    CreateToolbar();
    // Room for the bars: children move by the space the bars take, the dialog grows.
    fw::MakeRoomForBars(hwnd(), kToolbarId, 26100);
    CenterWindow(GetParent());
    // Starts disabled; sending a preview or switching live preview off enables it.
    toolbar_.EnableButton(kCmdSendOriginal, false);
    if (zoom_choice_ == 1)
        FitToViewers(true);
    else
        ShowActualSize(true);
    return focus;
}

void CQVProcessingDialog::CreateStatusBar()
{
    // Without a bar the dialog ends at once and OnInitDialog stops there. Without only the
    // progress bar the close is posted, so the set-up completes and the dialog closes when its
    // messages are handled.
    const StatusBarResult made = CreateProgressStatusBar(status_, hwnd(), kStatusBarId, kStatePaneId, kProgressPaneId);
    if (made == StatusBarResult::kNoBar)
        EndDialog(IDCANCEL);
    else if (made == StatusBarResult::kNoProgressBar)
        PostMessage(WM_CLOSE);
}

void CQVProcessingDialog::CreateViewers()
{
    // One brush serves both viewers, so it has to outlive them on screen; the destructor deletes
    // it.
    hatch_ = CreateHatchBrush(HS_DIAGCROSS, GetSysColor(COLOR_BTNFACE));
    struct Slot {
        CQVImageViewer& viewer;
        int placeholder;
        int id;
    };
    for (const Slot& s : {Slot{before_, kBeforePlaceholder, kBeforeViewerId}, Slot{after_, kAfterPlaceholder, kAfterViewerId}}) {
        const HWND place = GetDlgItem(s.placeholder);
        // A template without the placeholder still gets its viewer, with an empty rectangle.
        const RECT r = place ? ChildClientRect(place) : RECT{0, 0, 0, 0};
        s.viewer.Create(hwnd(), r, s.id, WS_EX_STATICEDGE);
        s.viewer.ApplyPreviewSettings(hatch_);
    }
    if (host_)
        before_.ShowBitmap(host_, nullptr, false);
    // The picture's middle is where actual size returns to.
    saved_centre_ = {before_.holder().DisplayedWidth() / 2, before_.holder().DisplayedHeight() / 2};
    // A picture displayed at 640 by 480 gives the centre (320, 240). The After viewer has no
    // picture yet; SyncAfterToBefore aligns it when one is shown.
    before_.ScrollTo(saved_centre_, CQVScrollWnd::kAnchorCentre);
}

void CQVProcessingDialog::CreateToolbar()
{
    if (!toolbar_.Create(hwnd(), CQVToolBar::kDefaultStyle, kToolbarId) || !toolbar_.LoadToolBar(kPreviewToolbarId)) {
        EndDialog(IDCANCEL);  // the rest of the set-up still runs
        // A bar whose buttons failed to load still has a window and can be set up; without a
        // window there is nothing to style.
        if (!toolbar_.hwnd())
            return;
    }
    // These are button positions, not command IDs, so the styles must be set before SetupFlags
    // deletes buttons and shifts the positions. The check group makes actual size and fit exclude
    // each other.
    toolbar_.SetButtonStyle(0, TBSTYLE_CHECKGROUP);
    toolbar_.SetButtonStyle(1, TBSTYLE_CHECKGROUP);
    toolbar_.SetButtonStyle(3, TBSTYLE_CHECK);
    toolbar_.CheckButton(kCmdActualSize, true);
    // 6 dialog units of the library's hidden unit template, in pixels.
    RECT units{0, 0, 50, 50};
    // Measures 50 horizontal units and scales down: if they map to 88 pixels, the indent is 6 * 88
    // / 50 = 10 pixels. Without the template the bar keeps its default indent.
    if (MapDialogRectByTemplate(LibraryResources(), kUnitTemplateId, &units))
        toolbar_.SetIndent(kToolbarIndentDlu * (units.right - units.left) / 50);
}

// ---- Flag set-up and layout ----------------------------------------------------------------

void CQVProcessingDialog::SetupFlags(uint32_t flags, const ProcessingFlagBits& bits)
{
    flags_ = flags;
    // Kept because a dialog may pass its own bit positions; ApplyToHost tests flags_ against this
    // mask on OK.
    apply_mask_ = bits.apply;
    const bool live = flags & bits.live_preview, send = flags & bits.send_preview;
    if (flags & bits.previews) {
        for (HWND w : {before_.hwnd(), after_.hwnd(), GetDlgItem(before_label_id_), GetDlgItem(after_label_id_)})
            if (w)
                qvp::ShowWindow(w, SW_SHOW);
        // Buttons go by index from the end: 26212, 26203, 26202, then the separator.
        auto remove = [this](UINT command) {
            // Looked up anew for each command, since every deletion shifts the positions behind
            // it; a negative index means the button is already gone.
            const int i = toolbar_.CommandToIndex(command);
            if (i >= 0)
                toolbar_.DeleteButton(i);
        };
        auto remove_separator = [this] {
            // Takes only the last separator and does nothing when none is left, so both button
            // groups can call it.
            for (int i = toolbar_.ButtonCount() - 1; i >= 0; --i)
                if (toolbar_.IsSeparator(i)) {
                    toolbar_.DeleteButton(i);
                    return;
                }
        };
        // With the default bits, flags 0x45 ask for previews and send original but neither live
        // nor send preview: this button goes, then the other two preview buttons, and as zoom is
        // off as well, the zoom pair goes too and the empty bar is hidden.
        if (!((flags & bits.send_original) && (live || send)))
            remove(kCmdSendOriginal);
        if (!send)
            remove(kCmdSendPreview);
        if (!live)
            remove(kCmdLivePreview);
        if (!live && !send)
            remove_separator();
        if (flags & bits.zoom) {
            // Also switches on the F6 key in PreTranslateMessage.
            zoom_buttons_ = true;
        } else {
            remove(kCmdFit);
            remove(kCmdActualSize);
            remove_separator();
            zoom_buttons_ = false;
            if (!live && !send && toolbar_.hwnd())
                toolbar_.ShowWindow(SW_HIDE);
        }
    } else {
        // From here on RequestRefresh returns without computing anything.
        SwitchPreviews(false);
        for (HWND w : {toolbar_.hwnd(), before_.hwnd(), after_.hwnd()})
            if (w)
                qvp::ShowWindow(w, SW_HIDE);
        zoom_buttons_ = false;
    }
    // Must precede FitToContent, which reads the extended style to work out the frame size.
    if (flags & bits.context_help)
        SetWindowLong(hwnd(), GWL_EXSTYLE, GetWindowLong(hwnd(), GWL_EXSTYLE) | static_cast<LONG>(WS_EX_CONTEXTHELP));
    if (HWND help = GetDlgItem(IDHELP))
        qvp::ShowWindow(help, help_callback() ? SW_SHOW : SW_HIDE);
}

void CQVProcessingDialog::SwitchPreviews(bool on)
{
    previews_on_ = on;
    if (!on) {
        // Stops CopyHost and ApplyWithStatus from installing the status callback. Switching
        // previews on again does not set this back, nor does it recreate the status bar destroyed
        // below.
        status_reporting_ = false;
        if (status_.hwnd()) {
            status_.ShowWindow(SW_HIDE);
            status_.DestroyWindow();
        }
        return;
    }
    if (status_.hwnd())
        status_.ShowWindow(SW_SHOW);
    if (toolbar_.hwnd() && toolbar_.IsWindowVisible() && toolbar_.ButtonCount() == 0)
        toolbar_.ShowWindow(SW_HIDE);
}

// Sizes the dialog in two passes: the first measures visible children at any depth, the second
// moves only the direct children, which carry their own children along.
void CQVProcessingDialog::FitToContent()
{
    // The bounds of every visible child with a real ID, at any depth; ID -1 (etched lines
    // and labels) does not count.
    RECT bounds{0, 0, 0, 0};
    bool any = false;
    EnumChildWindows(hwnd(), [&](HWND child) {
        const int id = ::qvp::GetDlgCtrlID(child);
        // Tests the style bit because IsWindowVisible also answers false while the dialog itself
        // is still hidden, as it is during set-up. 0xFFFF is -1 held as a 16-bit ID. Returning
        // TRUE goes on to the next child.
        if (!(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE) || id == -1 || id == 0xFFFF)
            return TRUE;
        // Only children of visible parents show.
        for (HWND p = ::qvp::GetParent(child); p && p != hwnd(); p = ::qvp::GetParent(p))
            if (!(GetWindowLong(p, GWL_STYLE) & WS_VISIBLE))
                return TRUE;
        RECT r{};
        ::qvp::GetWindowRect(child, &r);
        MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
        if (!any)
            bounds = r;
        else
            UnionRect(&bounds, &bounds, &r);
        any = true;
        return TRUE;
    });
    if (!any)
        return;
    InflateRect(&bounds, kLayoutMargin, kLayoutMargin);
    // Hidden children move too, so they keep their place relative to the rest. Bounds of (20,
    // 10)-(320, 210) grow by the margin of 5 to (15, 5)-(325, 215): a child at (20, 10) lands on
    // (5, 5), and the client area becomes 310 by 210.
    for (HWND c = GetWindow(hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const RECT r = ChildClientRect(c);
        SetWindowPos(c, nullptr, r.left - bounds.left, r.top - bounds.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT frame{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLong(hwnd(), GWL_EXSTYLE)));
    SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQVProcessingDialog::RelayoutOkCancel()
{
    const HWND ok = GetDlgItem(IDOK), cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel)
        return;
    const RECT o = ChildClientRect(ok), c = ChildClientRect(cancel);
    const int step = c.bottom - o.bottom;
    const int gap = c.top - o.bottom;
    const RECT client = GetClientRect();
    int dy = step;
    if (c.top + step >= client.bottom)
        return;  // Cancel would lie completely outside: nothing moves
    // With OK at 10-33 and Cancel at 39-62, step is 29 and gap 6. A client height of 100 allows
    // the full 29; at 80 Cancel would end at 91, so dy becomes 80 - 6 - 62 = 12 and it ends at 74.
    // The check above keeps this value above zero.
    if (c.bottom + step > client.bottom)
        dy = (client.bottom - gap) - c.bottom;  // partly outside: back up above the edge
    for (HWND b : {ok, cancel}) {
        const RECT r = ChildClientRect(b);
        SetWindowPos(b, nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CQVProcessingDialog::FinishLayout()
{
    FitToContent();
    // Runs after FitToContent because it measures the room below Cancel against the new client
    // height.
    if (!help_callback())
        RelayoutOkCancel();
    // The bars follow the new width.
    fw::RepositionBars(hwnd(), kToolbarId, 26100, 0);
}

void CQVProcessingDialog::SetStatusText(int string_number) { ShowStatusState(status_, kStatePaneId, string_number); }

void CQVProcessingDialog::SetProgress(int percent) { ShowStatusProgress(status_, kProgressPaneId, percent); }

// ---- Zoom and scroll synchronisation --------------------------------------------------------

void CQVProcessingDialog::SetZoomChecks(bool actual)
{
    toolbar_.CheckButton(kCmdActualSize, actual);
    toolbar_.CheckButton(kCmdFit, !actual);
}

void CQVProcessingDialog::ShowActualSize(bool set_check_states)
{
    // Testing one viewer is enough, as both change together. When actual size is already on, the
    // user's scroll position is left alone.
    if (before_.zoom() != 100 || before_.fit_mode()) {
        for (CQVImageViewer* v : {&before_, &after_}) {
            v->SetFitMode(false);
            v->SetZoom(100, CQVScrollWnd::kAnchorCentre, false);
            v->ScrollTo(saved_centre_, CQVScrollWnd::kAnchorCentre);
            v->Invalidate(false);
            UpdateWindow(v->hwnd());
        }
    }
    zoom_choice_ = 0;
    // A toolbar click passes false because the check group has already moved the checks; F6 and
    // the set-up pass true.
    if (set_check_states)
        SetZoomChecks(true);
}

void CQVProcessingDialog::FitToViewers(bool set_check_states)
{
    // The centre is saved only when leaving actual size, and before fitting changes the position;
    // a repeated call must not overwrite it with the fitted view's centre.
    if (before_.zoom() == 100 && !before_.fit_mode()) {
        saved_centre_ = before_.AnchorPosition(CQVScrollWnd::kAnchorCentre);
        for (CQVImageViewer* v : {&before_, &after_}) {
            v->SetFitMode(true);
            v->Fit(false);
            v->Invalidate(false);
            UpdateWindow(v->hwnd());
        }
    }
    zoom_choice_ = 1;
    if (set_check_states)
        SetZoomChecks(false);
}

void CQVProcessingDialog::SyncAfterToBefore()
{
    const POINT b = before_.DeviceScrollPosition(), a = after_.DeviceScrollPosition();
    // Scrolls by the difference: Before at (120, 80) and After at (100, 80) give a step of (20,
    // 0).
    after_.ScrollBy(b.x - a.x, b.y - a.y);
}

bool CQVProcessingDialog::PreTranslateMessage(MSG& msg)
{
    // F6 toggles the zoom on release, and the message still goes on to the base afterwards.
    if (msg.message == WM_KEYUP && msg.wParam == static_cast<WPARAM>(VK_F6) && zoom_buttons_) {
        if (toolbar_.IsButtonChecked(kCmdActualSize))
            FitToViewers(true);
        else
            ShowActualSize(true);
    }
    return CQVBaseDialog::PreTranslateMessage(msg);
}

// ---- Tool tips and help --------------------------------------------------------------------

bool CQVProcessingDialog::OnToolTip(NMHDR* hdr) { return AnswerToolTip(hdr, ToolTipString); }

// Refines the ID in the help request, so that a single toolbar button or the progress bar gets its
// own help topic.
int CQVProcessingDialog::HelpControlId(const HELPINFO& info) const
{
    const HWND item = info.hItemHandle;
    if (!item)
        return info.iCtrlId;
    const std::string cls = ClassOf(item);
    if (::qvp::GetDlgCtrlID(item) == kToolbarId || cls == "ToolbarWindow32") {
        POINT p = info.MousePos;
        ScreenToClient(item, &p);
        // The hit test needs client coordinates and answers a button index, or a negative value
        // off the buttons; there and on separators the ID from the request is used.
        const int index = static_cast<int>(::qvp::SendMessage(item, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&p)));
        TBBUTTON b{};
        if (index >= 0 && ::qvp::SendMessage(item, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b)) &&
            !(b.fsStyle & TBSTYLE_SEP))
            return b.idCommand;
        return info.iCtrlId;
    }
    if (cls == "msctls_progress32")
        return kProgressHelpId;
    if (cls == "msctls_statusbar32")
        return kStatusBarId;
    return info.iCtrlId;
}

// ---- Messages --------------------------------------------------------------------------------

LRESULT CQVProcessingDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == kRefreshMessage) {
        // Cleared before the call, because RequestRefresh may need to post again while the focus
        // is moving. Going through it also means a message pumped during a computation restarts
        // that computation instead of nesting a second one.
        refresh_posted_ = false;
        RequestRefresh();
        return 0;
    }
    return CQVBaseDialog::WindowProc(msg, wp, lp);
}

bool CQVProcessingDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    switch (LOWORD(wp)) {
    case kCmdActualSize: ShowActualSize(false); return true;
    case kCmdFit: FitToViewers(false); return true;
    case kCmdLivePreview: OnLivePreview(); return true;
    case kCmdSendPreview: OnSendPreview(); return true;
    case kCmdSendOriginal: OnSendOriginal(); return true;
    default: return CQVBaseDialog::OnCommand(wp, lp);
    }
}

bool CQVProcessingDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr->code == TTN_NEEDTEXTA || hdr->code == TTN_NEEDTEXTW) {
        // A request that OnToolTip does not answer falls through to the base.
        if (OnToolTip(hdr)) {
            *result = 0;
            return true;
        }
    }
    const int from = static_cast<int>(hdr->idFrom);
    if (hdr->code == CQVImageViewer::kPanned && (from == kBeforeViewerId || from == kAfterViewerId)) {
        CQVImageViewer& mover = from == kBeforeViewerId ? before_ : after_;
        CQVImageViewer& other = from == kBeforeViewerId ? after_ : before_;
        const POINT m = mover.DeviceScrollPosition(), o = other.DeviceScrollPosition();
        other.ScrollBy(m.x - o.x, m.y - o.y);
        // Repaints at once so the two pictures move in step while one is being dragged.
        UpdateWindow(other.hwnd());
        *result = 0;
        return true;
    }
    return CQVBaseDialog::OnNotify(wp, lp, result);
}

void CQVProcessingDialog::OnShowWindow(bool show, UINT status)
{
    CQVBaseDialog::OnShowWindow(show, status);
    if (show) {
        // Lets ApplyWithStatus run the operation; until this is set it returns 0, so a refresh
        // asked for during set-up computes nothing.
        shown_ = true;
        PostMessage(kRefreshMessage);  // the first refresh, once the dialog is on screen
    }
}

void CQVProcessingDialog::OnDestroy()
{
    // The viewers let go while their windows still exist; the After pixels stay with after_bitmap_
    // until the destructor.
    before_.ReleaseBitmap(nullptr, false);
    after_.ReleaseBitmap(nullptr, false);
    qvk_free_bitmap(&retired_);
    CQVBaseDialog::OnDestroy();
}

}  // namespace qvdlg
