// Scrolling a window's contents by moving its pixels inside the top-level surface; only
// the uncovered strip needs painting.
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/core/window_dc.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/region.h"

namespace qvp {

using detail::Rec;
using detail::WindowRecord;

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion,
                   RECT* updateRect, UINT flags)
{
    WindowRecord* r = Rec(hwnd);
    if (!r) return ERROR;
    const RECT client = detail::ClientRectOf(r);
    RECT src = client, bounds = client;
    if (scroll && !IntersectRect(&src, scroll, &client)) SetRectEmpty(&src);
    if (clip && !IntersectRect(&bounds, clip, &client)) SetRectEmpty(&bounds);
    RECT area;  // what the scroll can touch
    if (!IntersectRect(&area, &src, &bounds)) SetRectEmpty(&area);

    // What the moved pixels cover; the rest of `area` is uncovered. With a move along both
    // axes the uncovered L shape is kept as its bounding rectangle.
    RECT moved = src;
    OffsetRect(&moved, dx, dy);
    RECT covered;
    if (!IntersectRect(&covered, &moved, &area)) SetRectEmpty(&covered);
    RECT uncovered = area;
    if (!IsRectEmpty(&covered) && !SubtractRect(&uncovered, &area, &covered)) SetRectEmpty(&uncovered);
    if (IsRectEmpty(&covered)) uncovered = area;

    if ((dx || dy) && !IsRectEmpty(&area) && detail::IsVisibleChain(r)) {
        if (HDC dc = detail::MakeWindowDC(r, true, &bounds, false)) {
            BitBlt(dc, covered.left, covered.top, RectWidth(covered), RectHeight(covered), dc, covered.left - dx,
                   covered.top - dy, SRCCOPY);
            detail::ReleaseWindowDC(hwnd, dc);
        }
    }
    // A pending update moves with the pixels it belongs to.
    if (!IsRectEmpty(&r->update) && (dx || dy)) {
        RECT pending = r->update;
        RECT inside;
        if (IntersectRect(&inside, &pending, &area)) {
            OffsetRect(&pending, dx, dy);
            IntersectRect(&pending, &pending, &client);
            RECT merged;
            UnionRect(&merged, &pending, &inside);
            r->update = merged;
        }
    }
    if (flags & SW_SCROLLCHILDREN) {
        const std::vector<HWND> children = r->children;
        for (HWND c : children) {
            WindowRecord* cr = Rec(c);
            RECT hit;
            if (!cr || (scroll && !IntersectRect(&hit, &cr->windowRect, &src))) continue;
            SetWindowPos(c, nullptr, cr->windowRect.left + dx, cr->windowRect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    if (!(r = Rec(hwnd))) return ERROR;
    if ((flags & SW_INVALIDATE) && !IsRectEmpty(&uncovered))
        detail::InvalidateClient(r, &uncovered, (flags & SW_ERASE) != 0, !(r->style & WS_CLIPCHILDREN));
    if (updateRect) *updateRect = uncovered;
    if (updateRegion) SetRectRgn(updateRegion, uncovered.left, uncovered.top, uncovered.right, uncovered.bottom);
    return IsRectEmpty(&uncovered) ? NULLREGION : SIMPLEREGION;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR ? TRUE : FALSE;
}

}  // namespace qvp
