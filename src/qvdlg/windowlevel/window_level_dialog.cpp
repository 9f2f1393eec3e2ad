// Sections: construction and record; initialisation; reprocessing and the status callback;
// settings; the window boxes, the slider and the right drag; zoom and tool tips; OK, Cancel
// and messages.
#include "qvdlg/windowlevel/window_level_dialog.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/tooltip/tooltip_defs.h"
#include "platform/controls/wide_text.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/cursor.h"
#include "platform/system/metrics.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/framework/progress_status.h"
#include "qvdlg/resources/library_resources.h"
#include "qvdlg/windowlevel/window_level_ids.h"
#include "qvtoolkit/qvdisplay.h"

namespace qvdlg {

using namespace qvp;
using namespace wl_ids;

namespace {

constexpr int kLayoutMargin = 5;
constexpr int kBoxTextLimit = 6;
constexpr UINT kZoomButtons[2] = {kCmdActualSize, kCmdFit};

// The box's number, whole part, or nothing when the text does not start with one. Far too
// large numbers stay far out of range instead of overflowing.
std::optional<int64_t> WholeNumber(const std::string& text)
{
    // strtod reads as far as it can: "12abc" gives 12 and "-3.7" gives -3 after truncation, while
    // an empty box or a lone "-" gives nothing and so changes no setting.
    const char* begin = text.c_str();
    char* end = nullptr;
    const double d = std::strtod(begin, &end);
    if (end == begin || std::isnan(d))
        return std::nullopt;
    // A double outside the range of int64_t has no defined conversion. 1e12 fits and still lies
    // beyond any 32-bit limit, so the callers' range tests turn it down.
    constexpr double kFar = 1e12;
    return static_cast<int64_t>(std::trunc(d < -kFar ? -kFar : d > kFar ? kFar : d));
}

// A child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND child)
{
    RECT r{};
    ::qvp::GetWindowRect(child, &r);
    MapWindowPoints(nullptr, ::qvp::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Does nothing without a window. On an edit box the write raises EN_CHANGE at once, which is why
// the callers that fill the centre and width boxes clear boxes_live_ around it.
void SetText(HWND w, int64_t v)
{
    if (w)
        ::qvp::SetWindowText(w, std::to_string(v).c_str());
}

}  // namespace

// ---- Construction and record -------------------------------------------------------------------

CQVWindowLevelDialog::CQVWindowLevelDialog(UINT template_id, fw::WindowObject* parent, QvBitmap*, int32_t help_id)
    : CQVBaseDialog(template_id, parent, help_id)
{
    InitCommonControls();  // the template holds a track bar
}

CQVWindowLevelDialog::~CQVWindowLevelDialog()
{
    // The viewer may be showing working_'s record, so it lets go before the holder releases the
    // pixels.
    viewer_.ReleaseBitmap(nullptr, false);
    working_.Release();
}

int32_t CQVWindowLevelDialog::ReadRecord(const void* record)
{
    // The record is the host's, checked writable by the entry frame; its window is
    // normalised where it stands.
    auto* r = static_cast<QvWindowLevelParams*>(const_cast<void*>(record));
    const int32_t rc = model_.TakeIn(r);
    if (rc != 1)
        return rc;
    host_ = model_.bitmap();
    zoom_choice_ = model_.zoom();
    // Without the preview flag full_view_ is false and Reprocess returns at once, so the dialog
    // edits the settings without building a processed copy.
    full_view_ = (model_.flags() & QVDLG_FLAG_PREVIEWS) != 0;
    return 1;
}

int32_t CQVWindowLevelDialog::WriteRecord(void* record)
{
    // HandBack gets the zoom choice separately because the buttons and F6 change it here and not
    // in the model. The value returned is the one OnOK sets when it applies the table.
    model_.HandBack(static_cast<QvWindowLevelParams*>(record), zoom_choice_);
    return processing_result_;
}

void CQVWindowLevelDialog::LoadTexts()
{
    ::qvp::SetWindowText(hwnd(), KernelText(kTitle).c_str());
    const struct {
        int id, text;
    } texts[] = {{kCarveGroup, kCarveGroupText}, {kModeLabel, kModeText},       {kFactorLabel, kFactorText},
                 {kStartColorGroup, kColorsGroupText}, {kStartColorLabel, kStartColorText},
                 {kEndColorLabel, kEndColorText}, {kWindowGroup, kWindowGroupText}, {kCentreLabel, kCentreText},
                 {kWidthLabel, kWidthText},      {kRangeLabel, kRangeText},     {kLowLabel, kLowText},
                 {kHighLabel, kHighText},        {IDOK, text::kOk},            {IDCANCEL, text::kCancel},
                 {IDHELP, text::kHelp}};
    for (const auto& t : texts)
        if (HWND w = GetDlgItem(t.id))
            ::qvp::SetWindowText(w, KernelText(t.text).c_str());
    FillLists();
}

// Each entry carries its setting's code as item data: 0x10, 0x20, 0x30 and 0x40 for the modes, 1
// and 2 for the ranges. OnInitDialog selects by the reverse sum, so mode 0x30 selects index 0x30 /
// 0x10 - 1 = 2, and the entries must stay in code order. ResetContent lets a second call refill a
// list without doubling it.
void CQVWindowLevelDialog::FillLists()
{
    if (mode_list_.hwnd()) {
        mode_list_.ResetContent();
        for (int i = 0; i < 4; ++i) {
            const int at = mode_list_.AddString(KernelText(kModeFirst + i).c_str());
            mode_list_.SetItemData(at, static_cast<uintptr_t>(0x10 * (i + 1)));
        }
    }
    if (range_list_.hwnd()) {
        range_list_.ResetContent();
        for (int i = 0; i < 2; ++i) {
            const int at = range_list_.AddString(KernelText(kRangeFirst + i).c_str());
            range_list_.SetItemData(at, static_cast<uintptr_t>(i + 1));
        }
    }
}

// Works on the view's copy and only attaches the table (QV_WL_ATTACH); OnOK is where the host's
// bitmap itself is converted. QV_SUCCESS becomes 1, the value Reprocess tests for.
int32_t CQVWindowLevelDialog::ApplyOperation(BitmapHolder& bitmap)
{
    const int32_t rc = qvdsp_apply_wl_table(bitmap.Record(), model_.low_bit(), model_.high_bit(), model_.table(),
                                            model_.table_length(), QV_WL_ATTACH);
    return rc == QV_SUCCESS ? 1 : rc;
}

// ---- Initialisation ------------------------------------------------------------------------------

void CQVWindowLevelDialog::DoDataExchange(fw::DataExchange& dx)
{
    CQVBaseDialog::DoDataExchange(dx);
    fw::ExchangeControl(dx, kModeList, mode_list_);
    fw::ExchangeControl(dx, kFactorCombo, factor_);
    fw::ExchangeControl(dx, kStartColorButton, start_color_);
    fw::ExchangeControl(dx, kEndColorButton, end_color_);
    fw::ExchangeControl(dx, kCentreBox, centre_);
    fw::ExchangeControl(dx, kWidthBox, width_);
    fw::ExchangeControl(dx, kRangeList, range_list_);
    fw::ExchangeControl(dx, kLevelSlider, slider_);
}

// Order matters: the controls get the model's settings first, then the flags decide what is
// visible, then the zoom is set, and only then is the window fitted to what remains visible and
// centred at its final size. A status bar that cannot be made ends the set-up early.
bool CQVWindowLevelDialog::OnInitDialog()
{
    const bool focus = CQVBaseDialog::OnInitDialog();
    // Until OnShowWindow sets this, Reprocess attaches and shows nothing, even if a control set up
    // below asks for a step.
    shown_ = false;
    if (ended_at_init())
        return focus;
    CreateStatusBar();
    if (!status_.hwnd())
        return focus;  // ended with Cancel
    // Before the toolbar, which disables its zoom buttons when the viewer has no bitmap.
    CreateViewer();
    CreateToolbar();
    fw::MakeRoomForBars(hwnd(), kToolbarId, kStatusBarId);

    for (CQVEditCtrl* box : {&centre_, &width_}) {
        box->SetNumeric(true);
        box->SetMinusAllowed(true);
        box->SetDecimalsAllowed(false);
        ::qvp::SendMessage(box->hwnd(), EM_LIMITTEXT, kBoxTextLimit, 0);
    }
    ShowCentreWidth();
    ShowLevels();
    mode_list_.SetCurSel(static_cast<int>(model_.carve_mode() / 0x10) - 1);
    EnableWindowBoxes();
    SetFactorComboForMode();
    range_list_.SetCurSel(static_cast<int>(model_.range_choice()) - 1);
    factor_.SetFlags(CQVValueCombo::kFlagSilent);
    factor_.SetValue(model_.factor());
    factor_.SetFlags(0);
    // The table has to be filled before Setup, which ignores a null or empty one. The slider keeps
    // the pointer, and SettingChanged later only refills the table and repaints, so the table must
    // stay at the same address.
    model_.FillTable();

    const double levels[2] = {static_cast<double>(model_.low()), static_cast<double>(model_.high())};
    DWORD style = kSliderStyle;
    if (host_ && (host_->flags & QV_FLAG_SIGNED))
        style |= kSliderSigned;
    slider_.Setup(model_.min_value(), model_.max_value(), 10, 2, levels, style, model_.table(), model_.table_length());

    start_color_.SetColor(model_.start_color());
    end_color_.SetColor(model_.end_color());
    start_color_.SetHelpCallback(help_callback(), help_data());
    end_color_.SetHelpCallback(help_callback(), help_data());
    ApplyFlags();
    if (zoom_choice_ == 1)
        Fit(false);
    else
        ActualSize(false);
    FitToContent();
    fw::RepositionBars(hwnd(), kToolbarId, kStatusBarId, 0);
    CenterWindow(GetParent());
    return focus;
}

void CQVWindowLevelDialog::CreateStatusBar()
{
    // Without a bar the dialog ends at once and OnInitDialog stops. With a bar but no progress
    // bar, set-up runs on and the posted WM_CLOSE closes the dialog once messages are handled.
    const StatusBarResult made = CreateProgressStatusBar(status_, hwnd(), kStatusBarId, kStatePaneId, kProgressPaneId);
    if (made == StatusBarResult::kNoBar)
        EndDialog(IDCANCEL);
    else if (made == StatusBarResult::kNoProgressBar)
        PostMessage(WM_CLOSE);
}

void CQVWindowLevelDialog::CreateViewer()
{
    const HWND place = GetDlgItem(kViewer);
    const RECT r = place ? ChildRect(place) : RECT{0, 0, 0, 0};
    // The viewer takes the placeholder's place and its ID.
    if (place)
        ::qvp::DestroyWindow(place);
    viewer_.Create(hwnd(), r, kViewer, WS_EX_STATICEDGE);
    viewer_.SetScrollBars(false);
    viewer_.SetPanning(true);
    viewer_.SetWheel(false);
    viewer_.SetAlignment(4);  // a picture smaller than the viewer sits in its middle
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    viewer_.SetBackgroundBrush(black);
    DeleteObject(black);
    if (host_)
        viewer_.ShowBitmap(host_, nullptr, false);
    // The middle of the picture, so that the first return to actual size centres there. Fit
    // overwrites it with the position the user had reached.
    saved_scroll_ = {viewer_.holder().DisplayedWidth() / 2, viewer_.holder().DisplayedHeight() / 2};
    viewer_.ScrollTo(saved_scroll_, CQVScrollWnd::kAnchorCentre);
}

void CQVWindowLevelDialog::CreateToolbar()
{
    if (!toolbar_.Create(hwnd(), CQVToolBar::kDefaultStyle, kToolbarId) || !toolbar_.LoadToolBar(kToolbarResourceId)) {
        EndDialog(IDCANCEL);
        if (!toolbar_.hwnd())
            return;
    }
    toolbar_.SetButtonStyle(0, TBSTYLE_CHECKGROUP);
    toolbar_.SetButtonStyle(1, TBSTYLE_CHECKGROUP);
    toolbar_.CheckButton(kCmdActualSize, true);
    if (viewer_.HasNoBitmap())
        for (UINT b : kZoomButtons)
            toolbar_.EnableButton(b, false);
}

void CQVWindowLevelDialog::ApplyFlags()
{
    const uint32_t flags = model_.flags();
    // Previews decide over the viewer and status bar; the toolbar needs the zoom flag as well.
    // Without previews all three are hidden, full_view_ switches Reprocess off, and toolbar_shown_
    // makes F6 and the layout ignore the toolbar.
    if (flags & QVDLG_FLAG_PREVIEWS) {
        viewer_.ShowWindow(SW_SHOW);
        status_.ShowWindow(SW_SHOW);
        toolbar_shown_ = (flags & QVDLG_FLAG_ZOOM) != 0;
        if (toolbar_.hwnd())
            toolbar_.ShowWindow(toolbar_shown_ ? SW_SHOW : SW_HIDE);
    } else {
        for (HWND w : {viewer_.hwnd(), status_.hwnd(), toolbar_.hwnd()})
            if (w)
                qvp::ShowWindow(w, SW_HIDE);
        full_view_ = false;
        toolbar_shown_ = false;
    }
    const bool range = (flags & 0x10) != 0;
    for (int id : {kRangeLabel, kRangeList})
        if (HWND w = GetDlgItem(id))
            qvp::ShowWindow(w, range ? SW_SHOW : SW_HIDE);
    if (flags & QVDLG_FLAG_CONTEXT_HELP)
        SetWindowLong(hwnd(), GWL_EXSTYLE, GetWindowLong(hwnd(), GWL_EXSTYLE) | static_cast<LONG>(WS_EX_CONTEXTHELP));
    const HWND help = GetDlgItem(IDHELP);
    if (help)
        qvp::ShowWindow(help, help_callback() ? SW_SHOW : SW_HIDE);
    if (!help_callback() && help) {
        // OK and Cancel move down into the places of Cancel and Help.
        const HWND ok = GetDlgItem(IDOK), cancel = GetDlgItem(IDCANCEL);
        // Both rectangles are read before anything moves, because OK takes the place Cancel is
        // about to leave.
        const RECT c = ChildRect(cancel), h = ChildRect(help);
        SetWindowPos(cancel, nullptr, h.left, h.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(ok, nullptr, c.left, c.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CQVWindowLevelDialog::FitToContent()
{
    // The bounds of the visible children with real IDs, bars excluded (they follow the width).
    RECT bounds{0, 0, 0, 0};
    bool any = false;
    for (HWND c = GetWindow(hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const int id = ::qvp::GetDlgCtrlID(c);
        // Items with ID -1 (also seen as 0xFFFF) are decoration and hidden ones take no room, so
        // neither may stretch the bounds.
        if (!(GetWindowLong(c, GWL_STYLE) & WS_VISIBLE) || id == -1 || id == 0xFFFF || id == kStatusBarId ||
            id == kToolbarId)
            continue;
        const RECT r = ChildRect(c);
        if (!any)
            bounds = r;
        else
            UnionRect(&bounds, &bounds, &r);
        any = true;
    }
    if (!any)
        return;
    const int top_room = toolbar_shown_ && toolbar_.hwnd() ? ChildRect(toolbar_.hwnd()).bottom : 0;
    InflateRect(&bounds, kLayoutMargin, kLayoutMargin);
    // The shift that puts the content one margin from the left edge and below the toolbar. Content
    // starting at (6, 40) under a toolbar 28 high has inflated bounds from (1, 35), so dx is 1 and
    // dy is 35 - 28 = 7, and the content moves to (5, 33).
    const int dx = bounds.left, dy = bounds.top - top_room;
    // Hidden children and those with ID -1 move too, so that everything keeps its place relative
    // to the rest.
    for (HWND c = GetWindow(hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const int id = ::qvp::GetDlgCtrlID(c);
        if (id == kStatusBarId || id == kToolbarId)
            continue;
        const RECT r = ChildRect(c);
        SetWindowPos(c, nullptr, r.left - dx, r.top - dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int bottom_room = 0;
    if (status_.hwnd() && (GetWindowLong(status_.hwnd(), GWL_STYLE) & WS_VISIBLE)) {
        const RECT s = ChildRect(status_.hwnd());
        bottom_room = s.bottom - s.top;
    }
    // Client size first: the bounds plus the room for both bars. AdjustWindowRectEx then adds
    // caption and borders for the current styles, including the context-help style ApplyFlags may
    // have set.
    RECT frame{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top + top_room + bottom_room};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLong(hwnd(), GWL_EXSTYLE)));
    SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Reprocessing and the status callback ---------------------------------------------------

void CQVWindowLevelDialog::Reprocess()
{
    // A full pass copies the host's bitmap, attaches the table to the copy and gives it to the
    // viewer, so the host's own record is left alone. Nothing starts without a full view or once
    // OK or Cancel is waiting for a step to stop.
    if (!full_view_ || deferred_command_ != 0)
        return;
    // Any value other than 100 means a step is running further up the call stack, with this call
    // coming from the messages OnStatus pumps. A second step inside the first would overwrite the
    // callback saved in old_status_.
    if (progress_ != 100) {
        restart_ = true;  // the running step stops and posts a new one
        return;
    }
    if (InFocusChange()) {
        // A box losing the focus: the press that moved it is handled first, so that a click
        // on OK or Cancel is not pumped away by the step.
        PostMessage(kReprocessMessage);
        return;
    }
    if (viewer_.HasNoBitmap() || !host_)
        return;
    BitmapHolder copy;
    if (!CopyHost(copy) || !copy.Allocated() || !shown_)
        return;
    const POINT scroll = viewer_.AnchorPosition(CQVScrollWnd::kAnchorCentre);
    if (AttachWithStatus(copy) != 1)
        return;  // the viewer keeps its previous picture
    // The viewer lets go of the old picture before working_ releases it. The new one passes from
    // copy to working_ through handed, so it outlives this function, and the viewer shows
    // working_'s record.
    viewer_.ReleaseBitmap(nullptr, false);
    working_.Release();
    QvBitmap handed{};
    copy.HandBack(&handed);
    working_.TakeOver(&handed, nullptr);
    viewer_.ShowBitmap(working_.Record(), nullptr, false);
    if (!viewer_.fit_mode())
        viewer_.ScrollTo(scroll, CQVScrollWnd::kAnchorCentre);
    viewer_.Invalidate(false);
    UpdateWindow(viewer_.hwnd());
    ++steps_done_;
}

bool CQVWindowLevelDialog::CopyHost(BitmapHolder& copy)
{
    // The buttons are off during the copy and get back their earlier states, so buttons disabled
    // for want of a bitmap stay disabled.
    bool enabled[2] = {};
    for (int i = 0; i < 2; ++i) {
        enabled[i] = toolbar_.hwnd() && toolbar_.IsButtonEnabled(kZoomButtons[i]);
        if (toolbar_.hwnd())
            toolbar_.EnableButton(kZoomButtons[i], false);
    }
    InstallStatus(false);
    SetStatusText(text::kStatusCopying);
    const int ok = copy.CopyFrom(host_);
    SetStatusText(text::kStatusIdle);
    RestoreStatus();
    if (restart_ && deferred_command_ == 0)
        PostMessage(kReprocessMessage);  // a change no callback of the copy saw
    restart_ = false;
    // Marks the dialog idle again, even after a copy that failed or never reported 100; otherwise
    // Reprocess would take the step for still running.
    progress_ = 100;
    for (int i = 0; i < 2; ++i)
        if (toolbar_.hwnd())
            toolbar_.EnableButton(kZoomButtons[i], enabled[i]);
    return ok == 1;
}

// Brackets the table operation as CopyHost brackets the copy: callback in, state text, work,
// callback out, then a post for a restart no callback acted on. The buttons end up enabled
// whatever they were, since Reprocess comes here only when the viewer has a bitmap.
int32_t CQVWindowLevelDialog::AttachWithStatus(BitmapHolder& copy)
{
    for (UINT b : kZoomButtons)
        if (toolbar_.hwnd())
            toolbar_.EnableButton(b, false);
    InstallStatus(true);
    SetStatusText(text::kStatusProcessing);
    const int32_t rc = ApplyOperation(copy);
    SetStatusText(text::kStatusIdle);
    RestoreStatus();
    if (restart_ && deferred_command_ == 0)
        PostMessage(kReprocessMessage);
    restart_ = false;
    progress_ = 100;
    for (UINT b : kZoomButtons)
        if (toolbar_.hwnd())
            toolbar_.EnableButton(b, true);
    return rc;
}

void CQVWindowLevelDialog::InstallStatus(bool second)
{
    // Both variants save the callback they replace, so that RestoreStatus can put it back; the two
    // calls must come in pairs.
    if (second)
        qvk_set_status_callback2(&StatusCallback, this, &old_status_, &old_status_data_);
    else
        qvk_set_status_callback(&StatusCallback, this, &old_status_, &old_status_data_);
}

void CQVWindowLevelDialog::RestoreStatus()
{
    qvk_set_status_callback(old_status_, old_status_data_, nullptr, nullptr);
    old_status_ = nullptr;
    old_status_data_ = nullptr;
}

int32_t CQVWindowLevelDialog::StatusCallback(int32_t percent, void* user)
{
    auto* dialog = static_cast<CQVWindowLevelDialog*>(user);
    return dialog ? dialog->OnStatus(percent) : QV_ERR_USER_ABORT;
}

// The user's input gets in during a running step through the pumping here. Suppose the slider
// moves at 40 percent: the pumped message reaches Reprocess, which finds progress_ at 40 and sets
// restart_; this function then sets progress_ to 100, posts kReprocessMessage and returns the
// abort code, and the message begins a new step after the old one has unwound.
int32_t CQVWindowLevelDialog::OnStatus(int32_t percent)
{
    progress_ = percent;
    SetProgress(percent);
    // A finished operation is not aborted; a restart still wanted is posted by CopyHost or
    // AttachWithStatus.
    if (percent == 100)
        return 1;
    if (deferred_command_ == 0 && !PumpWaitingMessages()) {
        restart_ = false;
        progress_ = 100;
        return QV_ERR_USER_ABORT;  // the message loop is ending
    }
    if (!restart_)
        return 1;
    // Cleared before returning so that CopyHost and AttachWithStatus do not post a second message;
    // progress_ goes to 100 so that the dialog counts as idle when the posted message arrives.
    restart_ = false;
    progress_ = 100;
    if (deferred_command_ != 0)
        PostMessage(WM_COMMAND, static_cast<WPARAM>(deferred_command_));
    else
        PostMessage(kReprocessMessage);
    return QV_ERR_USER_ABORT;
}

void CQVWindowLevelDialog::SetStatusText(int string_number) { ShowStatusState(status_, kStatePaneId, string_number); }

void CQVWindowLevelDialog::SetProgress(int percent) { ShowStatusProgress(status_, kProgressPaneId, percent); }

// ---- Settings ------------------------------------------------------------------------------------

void CQVWindowLevelDialog::SettingChanged()
{
    // The table comes first: the slider reads it when it repaints, and Reprocess attaches it to
    // the picture.
    model_.FillTable();
    slider_.Invalidate(false);
    Reprocess();
}

void CQVWindowLevelDialog::OnCarveModeChanged()
{
    const int sel = mode_list_.GetCurSel();
    if (sel < 0)
        return;
    const auto mode = static_cast<uint32_t>(mode_list_.GetItemData(sel));
    if (mode == model_.carve_mode())
        return;
    model_.SetCarveMode(mode);
    EnableWindowBoxes();
    // Outside linear mode slider moves leave the boxes alone, so their numbers are brought up to
    // date on the way back.
    if (mode == WindowLevelModel::kCarveLinear)
        ShowCentreWidth();
    SetFactorComboForMode();
    SettingChanged();
}

void CQVWindowLevelDialog::OnRangeChanged()
{
    const int sel = range_list_.GetCurSel();
    if (sel < 0)
        return;
    const auto choice = static_cast<uint32_t>(range_list_.GetItemData(sel));
    if (choice == model_.range_choice())
        return;
    model_.SetRangeChoice(choice);
    SettingChanged();
}

void CQVWindowLevelDialog::OnColorChanged(int id, QVCOLORREF color)
{
    const bool start = id == kStartColorButton;
    if ((start ? model_.start_color() : model_.end_color()) == color)
        return;
    if (start)
        model_.SetStartColor(color);
    else
        model_.SetEndColor(color);
    SettingChanged();
}

void CQVWindowLevelDialog::OnFactorChanged(int32_t factor)
{
    if (factor == model_.factor() || !WindowLevelModel::FactorEditable(model_.carve_mode()))
        return;
    model_.SetFactor(factor);
    SettingChanged();
}

void CQVWindowLevelDialog::SetFactorComboForMode()
{
    const uint32_t mode = model_.carve_mode();
    const bool editable = WindowLevelModel::FactorEditable(mode);
    factor_.EnableWindow(editable);
    if (!editable)
        return;
    factor_.SetFlags(CQVValueCombo::kFlagSilent);
    factor_.SetRange(WindowLevelModel::FactorMin(mode), WindowLevelModel::FactorMax(mode));
    factor_.SetValue(model_.factor());  // a factor the mode refused is 0 already
    factor_.SetFlags(0);
}

// ---- The window boxes, the slider and the right drag ----------------------------------------------

void CQVWindowLevelDialog::EnableWindowBoxes()
{
    // Centre and width can be typed in linear mode only; OnCommand tests the same condition before
    // it acts on EN_CHANGE.
    const bool on = model_.carve_mode() == WindowLevelModel::kCarveLinear;
    centre_.EnableWindow(on);
    width_.EnableWindow(on);
}

void CQVWindowLevelDialog::ShowCentreWidth()
{
    // The writes raise EN_CHANGE before they return; with the flag down OnCommand does not mistake
    // them for typing.
    boxes_live_ = false;
    SetText(centre_.hwnd(), model_.centre());
    SetText(width_.hwnd(), model_.width());
    boxes_live_ = true;
}

void CQVWindowLevelDialog::ShowLevels()
{
    SetText(GetDlgItem(kLowReadout), model_.low());
    SetText(GetDlgItem(kHighReadout), model_.high());
}

void CQVWindowLevelDialog::MoveThumbsToLevels()
{
    // The slider notifies the move, and OnSliderMoved refills and reprocesses; the centre
    // and width were set by the caller and stay as they are.
    const double levels[2] = {static_cast<double>(model_.low()), static_cast<double>(model_.high())};
    // Must be down while SetValues notifies. Otherwise OnSliderMoved would recompute centre and
    // width from the levels and rewrite the box the user is typing in.
    slider_sets_boxes_ = false;
    slider_.SetValues(levels);
    slider_sets_boxes_ = true;
}

void CQVWindowLevelDialog::OnCentreTyped()
{
    const std::optional<int64_t> n = WholeNumber(GetWindowTextString(centre_.hwnd()));
    // An out-of-range number is left in the box without effect, as the user may still be typing;
    // OnBoxLostFocus puts the old centre back if it stays.
    if (!n || *n == model_.centre() || *n < model_.min_value() || *n > model_.max_value())
        return;
    if (!model_.SetCentre(*n))
        return;  // restored when the box loses the focus
    MoveThumbsToLevels();
}

void CQVWindowLevelDialog::OnWidthTyped()
{
    const std::optional<int64_t> n = WholeNumber(GetWindowTextString(width_.hwnd()));
    if (!n || *n == model_.width())
        return;
    // The widest window is the whole range: limits of -1024 and 3071 allow 4095. The subtraction
    // is done in 64 bits so that extreme limits cannot overflow. Unlike the centre, a width
    // outside is replaced at once.
    if (*n < 0 || *n > int64_t{model_.max_value()} - model_.min_value()) {
        boxes_live_ = false;
        SetText(width_.hwnd(), model_.width());
        boxes_live_ = true;
        return;
    }
    // When SetWidth refuses the number, FitWidth gets a try and may change the centre, which is
    // why the centre box is rewritten then. The width box keeps the user's text.
    if (!model_.SetWidth(*n)) {
        if (!model_.FitWidth(*n))
            return;
        boxes_live_ = false;
        SetText(centre_.hwnd(), model_.centre());
        boxes_live_ = true;
    }
    MoveThumbsToLevels();
}

// Puts the model's number back over text that cannot take effect, so that the boxes agree with the
// settings again. A centre must lie in range and also pass CentreValid; a width is tested against
// its range alone.
void CQVWindowLevelDialog::OnBoxLostFocus(int id)
{
    if (id == kCentreBox) {
        const std::optional<int64_t> n = WholeNumber(GetWindowTextString(centre_.hwnd()));
        if (!n || !model_.CentreValid(*n) || *n < model_.min_value() || *n > model_.max_value()) {
            boxes_live_ = false;
            SetText(centre_.hwnd(), model_.centre());
            boxes_live_ = true;
        }
    } else {
        const std::optional<int64_t> n = WholeNumber(GetWindowTextString(width_.hwnd()));
        if (!n || *n < 0 || *n > int64_t{model_.max_value()} - model_.min_value()) {
            boxes_live_ = false;
            SetText(width_.hwnd(), model_.width());
            boxes_live_ = true;
        }
    }
}

void CQVWindowLevelDialog::OnSliderMoved()
{
    double v[2] = {0, 0};
    if (slider_.GetValues(nullptr) != 2)
        return;
    slider_.GetValues(v);
    // Positions the model does not accept as they are lead to a second round: SetValues notifies
    // again, this function runs with the corrected pair, and only that pass updates the settings.
    // LevelsFromThumbs must return its own results unchanged, or the rounds would not end.
    const WindowLevelPair p = model_.LevelsFromThumbs(v[0], v[1]);
    if (p.low != v[0] || p.high != v[1]) {
        // Rounded or split: the thumbs move to the pair (which notifies again).
        const double levels[2] = {static_cast<double>(p.low), static_cast<double>(p.high)};
        slider_.SetValues(levels);
        return;
    }
    ShowLevels();
    // A move that began in the boxes or with a right drag has set centre and width already; moves
    // from outside MoveThumbsToLevels are turned back into them here.
    if (slider_sets_boxes_ && model_.carve_mode() == WindowLevelModel::kCarveLinear) {
        model_.RecomputeCentreWidth();
        ShowCentreWidth();
    }
    SettingChanged();
}

void CQVWindowLevelDialog::OnViewerNotify(unsigned code, intptr_t value, const void* data)
{
    if (!data)
        return;
    const auto* pt = static_cast<const POINT*>(data);
    if (code == CQVWindowLevelDlgViewerCtrl::kRightPress && value == 0) {
        model_.BeginDrag(pt->x, pt->y, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return;
    }
    if (code != CQVImageViewer::kPointer || value != CQVWindowLevelDlgViewerCtrl::kRightButton)
        return;
    if (!model_.DragTo(pt->x, pt->y))
        return;
    if (model_.carve_mode() == WindowLevelModel::kCarveLinear)
        ShowCentreWidth();
    MoveThumbsToLevels();
}

// ---- Zoom and tool tips ------------------------------------------------------------------------

void CQVWindowLevelDialog::SetZoomChecks(bool actual)
{
    toolbar_.CheckButton(kCmdActualSize, actual);
    toolbar_.CheckButton(kCmdFit, !actual);
}

// The toolbar path (from_button) finds the checks set by OnCommand, scrolls back to saved_scroll_
// and leaves the view alone while a step runs. The other path serves set-up and F6 and sets the
// checks itself.
void CQVWindowLevelDialog::ActualSize(bool from_button)
{
    if (from_button) {
        if (toolbar_.hwnd())
            SetFocus(toolbar_.hwnd());
        if (viewer_.HasNoBitmap() || viewer_.zoom() == 100 || computing())
            return;
        viewer_.SetFitMode(false);
        viewer_.SetZoom(100, CQVScrollWnd::kAnchorCentre, true);
        viewer_.ScrollTo(saved_scroll_, CQVScrollWnd::kAnchorCentre);
        viewer_.Invalidate(false);
        zoom_choice_ = 0;
        return;
    }
    if (!viewer_.hwnd() || !toolbar_.hwnd())
        return;
    if (viewer_.zoom() != 100 || viewer_.fit_mode()) {
        viewer_.SetFitMode(false);
        viewer_.SetZoom(100, CQVScrollWnd::kAnchorCentre, true);
    }
    SetZoomChecks(true);
    zoom_choice_ = 0;
}

void CQVWindowLevelDialog::Fit(bool from_button)
{
    if (from_button) {
        if (toolbar_.hwnd())
            SetFocus(toolbar_.hwnd());
        // Fit starts only from 100 percent outside fit mode, which keeps a second call from
        // overwriting saved_scroll_ with a position of the fitted view.
        if (viewer_.HasNoBitmap() || viewer_.zoom() != 100 || viewer_.fit_mode() || computing())
            return;
    } else if (!viewer_.hwnd() || !toolbar_.hwnd() || viewer_.zoom() != 100 || viewer_.fit_mode()) {
        return;
    }
    saved_scroll_ = viewer_.AnchorPosition(CQVScrollWnd::kAnchorCentre);
    viewer_.SetFitMode(true);
    viewer_.Fit(false);
    viewer_.Invalidate(false);
    UpdateWindow(viewer_.hwnd());
    if (!from_button)
        SetZoomChecks(false);
    zoom_choice_ = 1;
}

bool CQVWindowLevelDialog::OnToolTip(NMHDR* hdr)
{
    return AnswerToolTip(hdr, [](int id) {
        return id == static_cast<int>(kCmdActualSize) ? text::kTipActualSize
               : id == static_cast<int>(kCmdFit)      ? text::kTipFit
                                                      : -1;
    });
}

bool CQVWindowLevelDialog::PreTranslateMessage(MSG& msg)
{
    // Acts on key-up, so a held F6, which repeats only key-down messages, toggles once. The
    // message still goes on to the base class.
    if (msg.message == WM_KEYUP && msg.wParam == static_cast<WPARAM>(VK_F6) && toolbar_shown_) {
        if (toolbar_.IsButtonChecked(kCmdActualSize))
            Fit(false);
        else
            ActualSize(false);
    }
    return CQVBaseDialog::PreTranslateMessage(msg);
}

// ---- OK, Cancel and messages -------------------------------------------------------------------------

void CQVWindowLevelDialog::OnOK()
{
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // A step lies further up the stack, and ending the dialog now would take its bitmaps away from
    // under it. So the command is noted, and OnStatus stops the step and posts it again.
    if (computing()) {
        deferred_command_ = IDOK;
        restart_ = true;  // the callback posts OK again once the step has stopped
        return;
    }
    // Asked before hiding, because hiding the window can move the activation elsewhere.
    const bool active = GetActiveWindow() == hwnd();
    SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (active && GetParent())
        SetActiveWindow(GetParent());
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The host's bitmap is converted here, with the apply flag set and no preview step running.
    // The result goes to processing_result_, which WriteRecord returns.
    if ((model_.flags() & QVDLG_FLAG_APPLY) && host_) {
        const int32_t rc = qvdsp_apply_wl_table(host_, model_.low_bit(), model_.high_bit(), model_.table(),
                                                model_.table_length(), QV_WL_CONVERT);
        processing_result_ = rc == QV_SUCCESS ? 1 : rc;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    CQVBaseDialog::OnOK();
}

void CQVWindowLevelDialog::OnCancel()
{
    // Waits for a running step as OnOK does. Nothing needs undoing, since the steps worked on
    // copies of the host's bitmap.
    if (computing()) {
        deferred_command_ = IDCANCEL;
        restart_ = true;
        return;
    }
    EndDialog(IDCANCEL);
}

LRESULT CQVWindowLevelDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == kReprocessMessage) {
        Reprocess();
        return 0;
    }
    return CQVBaseDialog::WindowProc(msg, wp, lp);
}

bool CQVWindowLevelDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp), code = HIWORD(wp);
    if (id == static_cast<int>(kCmdActualSize)) {
        SetZoomChecks(true);
        ActualSize(true);
        return true;
    }
    if (id == static_cast<int>(kCmdFit)) {
        SetZoomChecks(false);
        Fit(true);
        return true;
    }
    if (code == CBN_SELCHANGE && id == kModeList) {
        OnCarveModeChanged();
        return true;
    }
    if (code == CBN_SELCHANGE && id == kRangeList) {
        OnRangeChanged();
        return true;
    }
    if (code == EN_CHANGE && (id == kCentreBox || id == kWidthBox)) {
        // The handlers switch the change handling off around their own writes only: a
        // reprocessing step they start pumps the keys typed meanwhile, which must count.
        if (boxes_live_ && model_.carve_mode() == WindowLevelModel::kCarveLinear) {
            if (id == kCentreBox)
                OnCentreTyped();
            else
                OnWidthTyped();
        }
        return true;
    }
    return CQVBaseDialog::OnCommand(wp, lp);
}

bool CQVWindowLevelDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr->code == TTN_NEEDTEXTA || hdr->code == TTN_NEEDTEXTW) {
        if (OnToolTip(hdr)) {
            *result = 0;
            return true;
        }
    }
    const int from = static_cast<int>(hdr->idFrom);
    if (from == kViewer && hdr->hwndFrom == viewer_.hwnd()) {
        const auto* n = reinterpret_cast<const QVVIEWERNOTIFY*>(lp);
        OnViewerNotify(hdr->code, n->value, n->data);
        *result = 0;
        return true;
    }
    if (from == kLevelSlider && hdr->code == CQVMultiThumbSlider::kNotifyThumbMoved) {
        OnSliderMoved();
        *result = 0;
        return true;
    }
    if (from == kFactorCombo && hdr->code == CQVValueCombo::kNotifyValueChanged) {
        OnFactorChanged(reinterpret_cast<const NMVALUECOMBO*>(lp)->value);
        *result = 0;
        return true;
    }
    if ((from == kStartColorButton || from == kEndColorButton) && hdr->code == CQVColorPickerCtrl::kNotifyColorChanged) {
        OnColorChanged(from, reinterpret_cast<const CQVColorPickerCtrl::NMCOLORPICKER*>(lp)->color);
        *result = 0;
        return true;
    }
    if ((from == kCentreBox || from == kWidthBox) && hdr->code == CQVEditCtrl::kNotifyKillFocus) {
        OnBoxLostFocus(from);
        *result = 0;
        return true;
    }
    return CQVBaseDialog::OnNotify(wp, lp, result);
}

void CQVWindowLevelDialog::OnShowWindow(bool show, UINT status)
{
    CQVBaseDialog::OnShowWindow(show, status);
    if (show && !shown_) {
        shown_ = true;
        PostMessage(kReprocessMessage);  // the first full-size view, once the dialog is on screen
    }
}

void CQVWindowLevelDialog::OnDestroy()
{
    // Done while the child windows still exist, before the base class handles the destruction.
    viewer_.ReleaseBitmap(nullptr, false);
    CQVBaseDialog::OnDestroy();
}

}  // namespace qvdlg
