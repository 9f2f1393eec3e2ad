// Client and window device contexts: every window draws into its top-level window's
// surface with its own origin and clip; releasing a context presents what it covered.
#include <algorithm>
#include <vector>

#include "platform/core/paint.h"
#include "platform/core/window_dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface_dc.h"

namespace qvp {

using detail::Rec;
using detail::WindowRecord;

namespace {

// The list lives in the core state. MakeWindowDC adds an entry for each context it makes, and
// ReleaseWindowDC and ForgetWindowPaint take it out again when they destroy the context.
std::vector<detail::OpenDC>& OpenDCs() { return Core().openDCs; }

}  // namespace

namespace detail {

HDC MakeWindowDC(WindowRecord* r, bool client, const RECT* clipLocal, bool clipChildren, bool excludeClient)
{
    WindowRecord* top = TopLevelOf(r);
    if (!top || !top->surface) return nullptr;
    POINT origin = WindowOriginInTop(r);
    if (client) {
        origin.x += r->clientRect.left;
        origin.y += r->clientRect.top;
    }
    // The clip starts from what can show of the window, so a hidden window still gets a context,
    // but one with an empty clip.
    RECT clip = VisibleRectInTop(r, client);
    if (clipLocal) {
        RECT extra = *clipLocal;
        // clipLocal counts from the corner of the requested area, and origin is that corner on the
        // surface, so one shift makes the two rectangles comparable.
        OffsetRect(&extra, origin.x, origin.y);
        if (!IntersectRect(&clip, &clip, &extra)) SetRectEmpty(&clip);
    }
    HDC dc = gdi::CreateSurfaceDC(top->surface.get(), origin, clip, r->hwnd);
    if (!dc) return nullptr;
    // Children and siblings above are cut out; coordinates of the DC are relative to origin.
    // They leave the visible area, not the application's clip region (SelectClipRgn(dc, 0) keeps them out).
    for (RECT ex : ExcludedRectsInTop(r, clipChildren)) gdi::ExcludeSurfaceDCRect(dc, ex);
    // clientRect counts from the window's corner. In a window context origin is still that corner,
    // so the same shift fits here.
    if (excludeClient && !client) {
        RECT c = r->clientRect;
        OffsetRect(&c, origin.x, origin.y);
        gdi::ExcludeSurfaceDCRect(dc, c);
    }
    // The top-level window is kept as a handle and looked up again on release, because it may be
    // gone by then.
    OpenDCs().push_back(OpenDC{dc, r->hwnd, top->hwnd, clip});
    return dc;
}

bool ReleaseWindowDC(HWND hwnd, HDC dc)
{
    auto& list = OpenDCs();
    // A null hwnd matches on the context alone; otherwise the context must have been made for that
    // very window.
    auto it = std::find_if(list.begin(), list.end(), [&](const detail::OpenDC& o) { return o.dc == dc && (!hwnd || o.hwnd == hwnd); });
    if (it == list.end()) return false;
    // The entry is copied first because erase invalidates the iterator, and its top and clip are
    // needed afterwards.
    const OpenDC open = *it;
    list.erase(it);
    gdi::DestroySurfaceDC(dc);
    if (WindowRecord* top = Rec(open.top)) Present(top, open.clipInTop);
    return true;
}

// Drops contexts of the window itself and those of windows drawing into its surface, without
// presenting anything. After an erase the next entry slides into index i, so i advances only when
// nothing was removed.
void ForgetWindowPaint(HWND hwnd)
{
    auto& list = OpenDCs();
    for (size_t i = 0; i < list.size();) {
        if (list[i].hwnd == hwnd || list[i].top == hwnd) {
            gdi::DestroySurfaceDC(list[i].dc);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace detail

HDC GetDC(HWND hwnd)
{
    if (!hwnd || hwnd == Core().desktop) return GetScreenDC();
    WindowRecord* r = Rec(hwnd);
    if (!r) return nullptr;
    return detail::MakeWindowDC(r, true, nullptr, (r->style & WS_CLIPCHILDREN) != 0);
}

HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd || hwnd == Core().desktop) return GetScreenDC();
    WindowRecord* r = Rec(hwnd);
    if (!r) return nullptr;
    return detail::MakeWindowDC(r, false, nullptr, (r->style & WS_CLIPCHILDREN) != 0);
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    if (!hwnd || hwnd == Core().desktop) return GetScreenDC();
    WindowRecord* r = Rec(hwnd);
    if (!r) return nullptr;
    const bool client = !(flags & DCX_WINDOW);
    const bool clipChildren = (flags & DCX_CLIPCHILDREN) || (r->style & WS_CLIPCHILDREN);
    RECT box{};
    // The region counts only together with DCX_INTERSECTRGN or DCX_EXCLUDERGN; with neither flag
    // it is ignored.
    const bool useBox = clip && (flags & DCX_INTERSECTRGN) && GetRgnBox(clip, &box) != ERROR;
    HDC dc = detail::MakeWindowDC(r, client, useBox ? &box : nullptr, clipChildren);
    if (dc && clip && (flags & DCX_EXCLUDERGN)) {
        for (const RECT& ex : GetRegionRects(clip)) ExcludeClipRect(dc, ex.left, ex.top, ex.right, ex.bottom);
    }
    return dc;
}

int ReleaseDC(HWND hwnd, HDC dc)
{
    if (!dc) return 0;
    // The screen context is not in the open list, so there is nothing to destroy or present, only
    // a check that it is the right one.
    if (!hwnd || hwnd == Core().desktop) return dc == GetScreenDC() ? 1 : 0;
    return detail::ReleaseWindowDC(hwnd, dc) ? 1 : 0;
}

}  // namespace qvp
