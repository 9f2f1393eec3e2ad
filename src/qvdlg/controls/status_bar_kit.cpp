/*
 * Keeps the bar's panes in a vector and mirrors them into a system status bar control, with an
 * optional progress bar window laid over a pane. Whatever changes widths or the window size goes
 * through Relayout, which sends the parts to the control first and then places each progress bar
 * in the rectangle the control reports back. Texts are stored in the pane and sent by ShowText; a
 * progress change rewrites the text only when the pane shows a percentage. Pane indexes exist only
 * once SetIndicators has filled the vector.
 */
#include "qvdlg/controls/status_bar_kit.h"

#include <algorithm>
#include <cstdio>

#include "qvdlg/controls/bar_space.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/progress/progress_defs.h"
#include "platform/controls/statusbar/statusbar_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/resources/resource_module.h"
#include "platform/text/font.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass StatusBarKit::kClass{"StatusBarKit", &fw::ControlBar::kClass, nullptr};

namespace {
constexpr int kTextPadding = 6;  // pixels around a pane's text
constexpr int kMinHeight = 20;   // the bar's height when it has not sized itself yet
}

// The progress bars are child windows of the bar, so they are already gone when the bar's window
// was destroyed first; IsWindow keeps such stale handles from being destroyed again.
StatusBarKit::~StatusBarKit()
{
    for (Pane& p : panes_)
        if (p.progress && IsWindow(p.progress))
            qvp::DestroyWindow(p.progress);
}

// The two CCS_ styles keep the control from aligning and sizing itself in its parent; its place
// comes from the WM_SIZEPARENT pass handled in WindowProc.
bool StatusBarKit::Create(HWND parent, DWORD style, int id)
{
    InitCommonControls();  // the platform's common control classes
    return CreateBar("msctls_statusbar32", parent, style | CCS_NOPARENTALIGN | CCS_NORESIZE, id);
}

// Measures with the font set on the bar, or the stock GUI font when there is none, because a width
// taken with another font would not match the drawn text. The old font goes back into the DC
// before the DC is released.
int StatusBarKit::TextWidth(const std::string& text) const
{
    HDC dc = GetDC(hwnd());
    const HGDIOBJ old = SelectObject(dc, GetFont() ? ToGdiObj(GetFont()) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE s{0, 0};
    GetTextExtentPoint32(dc, text.c_str(), -1, &s);
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    return s.cx;
}

// Stops at the first ID without a string: the panes before it stay in panes_, but no parts or
// texts are sent to the control.
bool StatusBarKit::SetIndicators(const UINT* ids, int count)
{
    panes_.clear();
    for (int i = 0; i < count; ++i) {
        Pane p;
        p.id = ids[i];
        p.text = LoadStringText(LibraryResources(), ids[i]);
        if (p.text.empty())
            return false;  // every indicator needs its string
        // The padding is added once, not per side: a text 40 pixels wide gives a pane of 46.
        p.width = TextWidth(p.text) + kTextPadding;
        panes_.push_back(p);
    }
    // The parts must exist before the texts are sent, since the control takes a text only for a
    // part it has.
    Relayout();
    for (int i = 0; i < count; ++i)
        ShowText(i);
    return true;
}

// With duplicate IDs the first pane wins; an unknown ID gives -1, which the index methods here
// that check their range ignore.
int StatusBarKit::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// Null pointers skip that value; a bad index leaves the caller's variables untouched, so they
// should be initialised.
void StatusBarKit::GetPaneInfo(int index, UINT* id, UINT* style, int* width) const
{
    if (index < 0 || index >= PaneCount())
        return;
    const Pane& p = panes_[static_cast<size_t>(index)];
    if (id) *id = p.id;
    if (style) *style = p.style;
    if (width) *width = p.width;
}

// Text and progress bar stay with the pane. For a stretching pane the width is stored but takes no
// part in the layout.
void StatusBarKit::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= PaneCount())
        return;
    Pane& p = panes_[static_cast<size_t>(index)];
    p.id = id;
    p.style = style;
    p.width = width;
    Relayout();
}

// Fixed panes take their own width and stretching panes share the rest equally. In a bar 500 wide
// with one stretching pane followed by fixed panes of 60 and 40, spare is 400 and the edges are
// 400, 460 and 500, the last then replaced by -1.
void StatusBarKit::Relayout()
{
    if (!hwnd() || panes_.empty())
        return;
    const RECT c = GetClientRect();
    int fixed = 0;
    int stretching = 0;
    for (const Pane& p : panes_) {
        if (p.style & kPaneStretch)
            ++stretching;
        else
            fixed += p.width;
    }
    // When the fixed panes are wider than the window, stretching panes get width 0 instead of a
    // negative one, so the edges never run backwards.
    const int spare = std::max(0, static_cast<int>(c.right) - fixed);
    std::vector<int> edges;
    int x = 0;
    for (const Pane& p : panes_) {
        int w = (p.style & kPaneStretch) ? spare / std::max(1, stretching) : p.width;
        // A pane with a progress bar is at least as wide as the widest percentage, whether or not
        // it shows one.
        if (p.progress)
            w = std::max(w, TextWidth(kWidestPercent) + kTextPadding);
        x += w;
        edges.push_back(x);
    }
    if (stretching)
        edges.back() = -1;  // the last pane runs to the end
    ::qvp::SendMessage(hwnd(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    // Progress bars sit in their panes, left of the percentage text.
    for (int i = 0; i < PaneCount(); ++i) {
        const Pane& p = panes_[static_cast<size_t>(i)];
        if (!p.progress)
            continue;
        RECT r{};
        // Read back after SB_SETPARTS so that it reflects the new edges. The call is virtual: a
        // derived bar that shrinks the rectangle moves the progress bar with it.
        if (!GetPaneRect(i, &r, false))
            continue;
        // Leaves room for the percentage at the right; the max stops a narrow pane from giving the
        // bar a negative width.
        if (p.percent)
            r.right = std::max(r.left, r.right - TextWidth(kWidestPercent) - kTextPadding);
        MoveWindow(p.progress, r.left, r.top, RectWidth(r), RectHeight(r), TRUE);
    }
}

// Calling it again for the same pane keeps the existing window, applies the new percent switch and
// restarts at 0 of 100.
bool StatusBarKit::AddProgressBar(int index, bool show_percent)
{
    if (index < 0 || index >= PaneCount() || !hwnd())
        return false;
    Pane& p = panes_[static_cast<size_t>(index)];
    if (!p.progress) {
        // Created with no size; the Relayout below gives the window its place.
        p.progress = CreateWindowEx(0, "msctls_progress32", "", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 0, 0, 0, 0, hwnd(),
                                    nullptr, nullptr, nullptr);
        if (!p.progress)
            return false;
    }
    p.percent = show_percent;
    Relayout();
    SetProgress(index, 100, 0);
    return true;
}

HWND StatusBarKit::ProgressBar(int index) const
{
    return index >= 0 && index < PaneCount() ? panes_[static_cast<size_t>(index)].progress : nullptr;
}

int StatusBarKit::ProgressPosition(int index) const
{
    return index >= 0 && index < PaneCount() ? panes_[static_cast<size_t>(index)].pos : 0;
}

// The values are stored even when the pane has no bar, so ProgressPosition still answers them.
void StatusBarKit::SetProgress(int index, int max, int pos)
{
    if (index < 0 || index >= PaneCount())
        return;
    Pane& p = panes_[static_cast<size_t>(index)];
    p.max = max;
    p.pos = pos;
    if (p.progress) {
        ::qvp::SendMessage(p.progress, PBM_SETRANGE32, 0, max);
        ::qvp::SendMessage(p.progress, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
    }
    if (p.percent) {
        char text[16];
        // The product is made in 64 bits because pos * 100 passes the int range from about 21.5
        // million. The division cuts off: 3 of 8 shows 37%. A max of 0 shows 0% instead of
        // dividing by zero.
        std::snprintf(text, sizeof text, "%d%%", max == 0 ? 0 : static_cast<int>(int64_t{pos} * 100 / max));
        p.text = text;
        ShowText(index);
    }
}

void StatusBarKit::ResetProgress(int index, bool remove)
{
    if (index < 0 || index >= PaneCount())
        return;
    Pane& p = panes_[static_cast<size_t>(index)];
    // The window handle and the percent switch are cleared before SetProgress runs below; with
    // percent still set it would write "0%" into the text just emptied.
    if (remove) {
        if (p.progress)
            qvp::DestroyWindow(p.progress);
        p.progress = nullptr;
        p.percent = false;
        p.text.clear();
        ShowText(index);
    }
    SetProgress(index, 100, 0);
}

// The colour is accepted but ignored. On a pane with a percentage the next SetProgress replaces
// this text.
void StatusBarKit::SetPaneText(int index, const std::string& text, COLORREF)
{
    if (index < 0 || index >= PaneCount())
        return;
    panes_[static_cast<size_t>(index)].text = text;
    ShowText(index);
}

std::string StatusBarKit::GetPaneText(int index) const
{
    return index >= 0 && index < PaneCount() ? panes_[static_cast<size_t>(index)].text : std::string();
}

// Does not check the index; callers do. In a status bar text, two leading tabs right-align what
// follows. They are added only to the string sent, so GetPaneText still returns the plain text.
void StatusBarKit::ShowText(int index)
{
    if (!hwnd())
        return;
    const Pane& p = panes_[static_cast<size_t>(index)];
    // A progress pane's percentage stands right of its bar.
    const std::string shown = p.progress && p.percent ? "\t\t" + p.text : p.text;
    ::qvp::SendMessage(hwnd(), SB_SETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(shown.c_str()));
}

// The rectangle is zeroed before the query, so a request the control refuses reads as empty and
// answers 0. The last parameter has no effect here.
int StatusBarKit::GetPaneRect(int index, RECT* rect, bool) const
{
    if (!rect || !hwnd())
        return 0;
    *rect = {0, 0, 0, 0};
    ::qvp::SendMessage(hwnd(), SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
    return IsRectEmpty(rect) ? 0 : 1;
}

// Keeps the window's present height but at least kMinHeight. A stretched bar takes the parent's
// client width, which is 0 without a parent; the horizontal flag is not used.
SIZE StatusBarKit::CalcFixedLayout(bool stretch, bool horizontal)
{
    const RECT w = GetWindowRect();
    RECT parent{0, 0, 0, 0};
    if (GetParent())
        ::qvp::GetClientRect(GetParent(), &parent);
    const int height = std::max<int>(RectHeight(w), kMinHeight);
    return {stretch ? RectWidth(parent) : RectWidth(w), height};
}

LRESULT StatusBarKit::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // The parent's layout pass: the bar claims its space through the structure in lp, and the
    // message goes no further.
    if (msg == fw::WM_SIZEPARENT) {
        if (auto* p = reinterpret_cast<fw::SizeParentParams*>(lp))
            TakeBarSpace(*this, *p);
        return 0;
    }
    return fw::ControlBar::WindowProc(msg, wp, lp);
}

void StatusBarKit::OnSize(UINT type, int cx, int cy)
{
    // Stretching panes depend on the client width, so each size change needs new edges and new
    // progress bar positions.
    fw::ControlBar::OnSize(type, cx, cy);
    Relayout();
}

}  // namespace qvdlg
