/*
 * Keeps an extra record per pane, holding its progress bar window and whether a percentage is
 * shown, and lays those windows over the panes. Setting up a bar widens its pane if needed, and
 * the pane update that follows places the bars from the part rectangles. Each progress report then
 * moves the bar and rewrites the pane's text, which DisplayText aligns when it is read.
 */
#include "platform/extkit/status_bar.h"

#include <cstdint>
#include <cstdio>

#include "platform/controls/commctrl.h"
#include "platform/controls/progress/progress_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"

namespace qvp::ext {

namespace {
constexpr const char* kWidestPercent = "999%";
constexpr int kBarGap = 4;  // between the bar and its percentage
}  // namespace

const fw::RuntimeClass StatusBar::kClass{"ExtStatusBar", &fw::StatusBar::kClass, fw::Factory<StatusBar>};

StatusBar::~StatusBar()
{
    // The bars are child windows, so the system may already have destroyed them together with the
    // status bar.
    for (Extra& e : extras_)
        if (e.progress && IsWindow(e.progress)) qvp::DestroyWindow(e.progress);
}

// Grows the records to the pane count on demand. Growing can move the vector's storage, so don't
// keep the pointer across calls that may add panes.
StatusBar::Extra* StatusBar::ExtraOf(int index)
{
    if (index < 0 || index >= GetCount()) return nullptr;
    if (extras_.size() < panes_.size()) extras_.resize(panes_.size());
    return &extras_[static_cast<size_t>(index)];
}

const StatusBar::Extra* StatusBar::ExtraOf(int index) const
{
    // Can't grow the vector here, so null also means a valid pane that has no record yet; callers
    // treat it as having no bar.
    if (index < 0 || index >= static_cast<int>(extras_.size())) return nullptr;
    return &extras_[static_cast<size_t>(index)];
}

HWND StatusBar::ProgressWindow(int index) const
{
    const Extra* e = ExtraOf(index);
    return e ? e->progress : nullptr;
}

int StatusBar::PercentWidth() const { return TextWidth(kWidestPercent); }

bool StatusBar::GetPaneRect(int index, RECT* rect, bool raw) const
{
    if (!rect || index < 0 || index >= GetCount()) return false;
    *rect = GetItemRect(index);
    return true;
}

bool StatusBar::SetUpProgressBar(int index, bool showPercent)
{
    Extra* e = ExtraOf(index);
    if (!e || !hwnd()) return false;
    if (!e->progress) {
        RegisterControlClasses();
        e->progress = CreateWindowEx(0, PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 0, 0, 1, 1, hwnd(),
                                     nullptr, nullptr, nullptr);
        if (!e->progress) return false;
        // The percentage changes with every report: its repaint must leave the bar alone
        // (the bar repaints itself when its filled length changes).
        SetWindowLong(hwnd(), GWL_STYLE, GetWindowLong(hwnd(), GWL_STYLE) | WS_CLIPCHILDREN);
    }
    // Set before UpdateAllPanes, because PlaceBars reads it to leave room for the text.
    e->percent = showPercent;
    Pane& pane = panes_[static_cast<size_t>(index)];
    pane.style |= SBPS_EXTENDED;
    pane.width = std::max(pane.width, PercentWidth());
    UpdateAllPanes();
    return SetBarProgress(index, 100, 0);
}

bool StatusBar::SetBarProgress(int index, int max, int pos)
{
    Extra* e = ExtraOf(index);
    if (!e || !e->progress) return false;
    // Range first: the control clips a position to its current range, so 150 of 200 sent while the
    // maximum is still 100 would stop at 100.
    qvp::SendMessage(e->progress, PBM_SETRANGE32, 0, max);
    qvp::SendMessage(e->progress, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
    if (e->percent) {
        // In 64 bits, because pos × 100 overflows an int from about 21.5 million on. The division
        // truncates: 2 of 3 gives 66.
        int percent = max == 0 ? 0 : static_cast<int>(static_cast<int64_t>(pos) * 100 / max);
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", percent);
        fw::StatusBar::SetPaneText(index, text, false);
    }
    return true;
}

bool StatusBar::ResetBar(int index, bool remove)
{
    Extra* e = ExtraOf(index);
    if (!e) return false;
    if (remove) {
        if (e->progress) qvp::DestroyWindow(e->progress);
        e->progress = nullptr;
        fw::StatusBar::SetPaneText(index, "", false);
        return true;
    }
    return SetBarProgress(index, 100, 0);
}

bool StatusBar::SetPaneText(int index, const char* text, COLORREF color, bool update)
{
    if (index < 0 || index >= GetCount()) return false;
    panes_[static_cast<size_t>(index)].style |= SBPS_EXTENDED;
    SendMessage(SB_SETPARTTEXTCOLOR, static_cast<WPARAM>(index), static_cast<LPARAM>(color));
    return fw::StatusBar::SetPaneText(index, text, update);
}

std::string StatusBar::DisplayText(int index) const
{
    const Extra* e = ExtraOf(index);
    std::string text = fw::StatusBar::DisplayText(index);
    // A percentage sits right-aligned beside its bar.
    return e && e->progress && e->percent ? "\t\t" + text : text;
}

void StatusBar::PlaceBars()
{
    for (int i = 0; i < static_cast<int>(extras_.size()) && i < GetCount(); ++i) {
        const Extra& e = extras_[static_cast<size_t>(i)];
        if (!e.progress) continue;
        RECT rc{};
        if (!GetPaneRect(i, &rc, false)) continue;
        // For a pane from 10 to 110 and a percentage 30 wide, the right edge becomes 110 - 34 =
        // 76, leaving a bar 66 wide.
        if (e.percent) rc.right -= PercentWidth() + kBarGap;
        if (rc.right < rc.left) rc.right = rc.left;
        MoveWindow(e.progress, rc.left, rc.top, RectWidth(rc), RectHeight(rc), TRUE);
    }
}

void StatusBar::UpdateAllPanes()
{
    fw::StatusBar::UpdateAllPanes();
    PlaceBars();
}

LRESULT StatusBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // The first pane under the pointer consumes the double click, even without a parent to tell;
    // only clicks outside the panes reach the base class.
    if (msg == WM_LBUTTONDBLCLK) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        for (int i = 0; i < GetCount(); ++i) {
            RECT rc = GetItemRect(i);
            if (PtInRect(&rc, pt)) {
                if (HWND p = GetParent()) qvp::SendMessage(p, WM_STATUSBAR_PANE_DBLCLK, GetItemID(i), i);
                return 0;
            }
        }
    }
    return fw::StatusBar::WindowProc(msg, wp, lp);
}

}  // namespace qvp::ext
