/*
 * Lays out bars along the edges of a parent's client area. RepositionBars sends WM_SIZEPARENT to
 * the bars in turn with one shared SizeParentParams, and each bar cuts its strip from the
 * rectangle the earlier ones left. A query runs the same pass without moving anything, which lets
 * MakeRoomForBars measure first, then shift the children, grow the window and place the bars.
 */
#include "platform/framework/control_bar.h"

#include <vector>

#include "platform/core/message_api.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"

namespace qvp::fw {

const RuntimeClass ControlBar::kClass{"ControlBar", &WindowObject::kClass, nullptr};

bool ControlBar::CreateBar(const char* className, HWND parent, DWORD style, int id, DWORD exStyle)
{
    // The CBRS_* bits overlap ordinary window style bits, so they are kept here and masked out of
    // the style given to CreateEx.
    barStyle_ = style & CBRS_ALL;
    const RECT none{0, 0, 0, 0};
    return CreateEx(exStyle, className, "", (style & ~CBRS_ALL) | WS_CHILD, none, parent, id);
}

SIZE ControlBar::CalcFixedLayout(bool stretch, bool horizontal)
{
    // The base answers the current window size and ignores both flags. CreateBar starts with an
    // empty rectangle, so a bar needs an override or an explicit size to claim room.
    const RECT wr = GetWindowRect();
    return SIZE{RectWidth(wr), RectHeight(wr)};
}

void ControlBar::TakeSpace(SizeParentParams& p)
{
    // The style bit, not visibility on screen: a dialog lays out its bars while it is still
    // hidden, and a bar that will show must get its room then.
    if (!(GetWindowLong(hwnd(), GWL_STYLE) & WS_VISIBLE)) return;
    const bool horizontal = IsHorizontal();
    const SIZE size = CalcFixedLayout(p.stretch, horizontal);
    RECT& r = p.rect;
    RECT bar = r;
    const DWORD align = barStyle_ & CBRS_ALIGN_ANY;
    // Alignment bits are tested in a fixed order, bottom, left, right, then top. A bottom bar 20
    // high in a rectangle from 0 to 200 gets 180 to 200 and leaves 0 to 180 for the next bar.
    if (align & CBRS_ALIGN_BOTTOM) {
        bar.top = r.bottom - size.cy;
        r.bottom = bar.top;
        p.total.cy += size.cy;
    } else if (align & CBRS_ALIGN_LEFT) {
        bar.right = r.left + size.cx;
        r.left = bar.right;
        p.total.cx += size.cx;
    } else if (align & CBRS_ALIGN_RIGHT) {
        bar.left = r.right - size.cx;
        r.right = bar.left;
        p.total.cx += size.cx;
    } else {  // top, and bars without an alignment
        bar.bottom = r.top + size.cy;
        r.top = bar.bottom;
        p.total.cy += size.cy;
    }
    // Without stretch the bar shrinks to its own length, yet the whole strip stays taken from the
    // shared rectangle.
    if (!p.stretch) {
        if (horizontal) bar.right = bar.left + size.cx;
        else bar.bottom = bar.top + size.cy;
    }
    if (p.apply) MoveWindow(hwnd(), bar.left, bar.top, RectWidth(bar), RectHeight(bar), TRUE);
}

LRESULT ControlBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_SIZEPARENT) {
        if (auto* p = reinterpret_cast<SizeParentParams*>(lp)) TakeSpace(*p);
        return 0;
    }
    return WindowObject::WindowProc(msg, wp, lp);
}

namespace {

// Collects the handles in sibling order before any message is sent, so layout work done by a bar
// cannot disturb the walk. That order also decides which bar gets the outer strip.
std::vector<HWND> BarsOf(HWND parent, UINT first, UINT last)
{
    std::vector<HWND> bars;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const auto id = static_cast<UINT>(GetDlgCtrlID(c));
        if (id >= first && id <= last) bars.push_back(c);
    }
    return bars;
}

}  // namespace

void RepositionBars(HWND parent, UINT first, UINT last, UINT leftOverId, Reposition mode, RECT* outRect,
                    const RECT* client, bool stretch)
{
    if (!IsWindow(parent)) return;
    SizeParentParams p;
    p.apply = mode == Reposition::Default;
    p.stretch = stretch;
    if (client) {
        p.rect = *client;
    } else {
        GetClientRect(parent, &p.rect);
    }
    // SendMessage is synchronous, so p can live on the stack and holds the final remainder once
    // the loop ends.
    for (HWND bar : BarsOf(parent, first, last)) SendMessage(bar, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&p));
    if (mode == Reposition::Query) {
        if (outRect) *outRect = p.rect;
        return;
    }
    if (outRect) *outRect = p.rect;
    if (HWND rest = leftOverId ? GetDlgItem(parent, static_cast<int>(leftOverId)) : nullptr) {
        MoveWindow(rest, p.rect.left, p.rect.top, RectWidth(p.rect), RectHeight(p.rect), TRUE);
    }
}

void MakeRoomForBars(HWND window, UINT first, UINT last)
{
    if (!IsWindow(window)) return;
    RECT client{};
    GetClientRect(window, &client);
    RECT left{};
    // The query must precede every move. For a 300 by 200 client with a 30 high top bar and a 20
    // high bottom bar, the remainder runs from 30 to 180: dy is 30 and growY is 200 - 150 = 50.
    RepositionBars(window, first, last, 0, Reposition::Query, &left);
    const int dx = left.left - client.left;
    const int dy = left.top - client.top;
    const int growX = RectWidth(client) - RectWidth(left);
    const int growY = RectHeight(client) - RectHeight(left);
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const auto id = static_cast<UINT>(GetDlgCtrlID(c));
        if (id >= first && id <= last) continue;
        RECT r{};
        GetWindowRect(c, &r);
        // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect
        // answers screen coordinates.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(c, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT wr{};
    GetWindowRect(window, &wr);
    // The growth is added to the outer size, so the frame and caption keep theirs. A repeated call
    // shifts and grows again, because the query starts from the full client area each time.
    SetWindowPos(window, nullptr, 0, 0, RectWidth(wr) + growX, RectHeight(wr) + growY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Placed last, so that bottom and right bars align with the enlarged client area.
    RepositionBars(window, first, last, 0, Reposition::Default);
}

}  // namespace qvp::fw
