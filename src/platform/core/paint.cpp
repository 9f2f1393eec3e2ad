// Invalidation, WM_PAINT generation and BeginPaint/EndPaint. A window's update region is
// kept as its bounding rectangle: painting a little more than needed is always correct.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/core/window_dc.h"
#include "platform/gdi/region.h"

namespace qvp {

using detail::Rec;
using detail::WindowRecord;

namespace detail {

namespace {

// Converts a rect in `from`'s client coordinates into `to`'s client coordinates.
RECT ClientToClient(const WindowRecord* from, const WindowRecord* to, RECT rc)
{
    // With origins at x = 100 and x = 130, a rect starting at 50 in `from` starts at 20 in `to`.
    const POINT a = ClientOriginOnScreen(from), b = ClientOriginOnScreen(to);
    OffsetRect(&rc, a.x - b.x, a.y - b.y);
    return rc;
}

// clientRect is in window coordinates, so a window without any non-client part has it at 0, 0 with
// the full window size.
bool HasFrame(const WindowRecord* r)
{
    return r->clientRect.left > 0 || r->clientRect.top > 0 || r->clientRect.right < RectWidth(r->windowRect) ||
           r->clientRect.bottom < RectHeight(r->windowRect);
}

void ExposeInTree(WindowRecord* w, const RECT& rectInTop)
{
    const POINT wo = WindowOriginInTop(w);
    RECT whole{wo.x, wo.y, wo.x + RectWidth(w->windowRect), wo.y + RectHeight(w->windowRect)};
    RECT hit;
    // A window the area misses ends the descent here, so its children are not visited.
    if (!IntersectRect(&hit, &whole, &rectInTop)) return;
    RECT client = w->clientRect;
    OffsetRect(&client, wo.x, wo.y);
    RECT inClient;
    if (IntersectRect(&inClient, &client, &rectInTop)) {
        OffsetRect(&inClient, -client.left, -client.top);
        // UnionRect ignores an empty rectangle, so the first area is taken as it is. Later ones
        // grow the bounds: 0,0,10,10 and 50,50,60,60 give 0,0,60,60.
        UnionRect(&w->update, &w->update, &inClient);
        w->erasePending = true;
    }
    if (HasFrame(w) && !EqualRect(&hit, &inClient)) w->frameInvalid = true;
    const std::vector<HWND> children = w->children;
    for (HWND c : children) {
        if (WindowRecord* cr = Rec(c)) ExposeInTree(cr, rectInTop);
    }
}

// Depth first, testing a window before its children, so parents paint first. A hidden window hides
// its whole subtree. `inside` turns true at the filter window and stays true for everything below
// it.
bool FindInTree(WindowRecord* w, bool inside, HWND filter, HWND* out)
{
    if (!(w->style & WS_VISIBLE)) return false;
    inside = inside || w->hwnd == filter;
    if (inside && NeedsPaint(w)) {
        *out = w->hwnd;
        return true;
    }
    for (HWND c : w->children) {
        WindowRecord* cr = Rec(c);
        if (cr && FindInTree(cr, inside, filter, out)) return true;
    }
    return false;
}

void UpdateTree(HWND hwnd)
{
    UpdateWindow(hwnd);
    // The paint handler may have destroyed the window, so the record is looked up again.
    WindowRecord* r = Rec(hwnd);
    if (!r) return;
    // A copy, because handlers run during the loop and may change the list. A child destroyed
    // meanwhile is dropped by the lookups in the recursive call.
    const std::vector<HWND> children = r->children;
    for (HWND c : children) UpdateTree(c);
}

}  // namespace

void InvalidateClient(WindowRecord* r, const RECT* clientRect, bool erase, bool children)
{
    const RECT client = ClientRectOf(r);
    RECT rc = client;
    if (clientRect && !IntersectRect(&rc, clientRect, &client)) SetRectEmpty(&rc);
    if (!IsRectEmpty(&rc)) {
        UnionRect(&r->update, &r->update, &rc);
        // Only ever set here: a later invalidation without erase must not cancel an erase already
        // asked for.
        if (erase) r->erasePending = true;
    }
    if (!children) return;
    const RECT area = clientRect ? *clientRect : client;
    for (HWND c : r->children) {
        WindowRecord* cr = Rec(c);
        if (!cr) continue;
        RECT inChild = ClientToClient(r, cr, area);
        // The child's whole window in its own client coordinates, so the frame lies at negative
        // positions. With a 3-pixel frame and a width of 100 it runs from -3 to 97.
        const RECT childWhole = RECT{-cr->clientRect.left, -cr->clientRect.top,
                                     RectWidth(cr->windowRect) - cr->clientRect.left,
                                     RectHeight(cr->windowRect) - cr->clientRect.top};
        RECT hit;
        if (!IntersectRect(&hit, &inChild, &childWhole)) continue;
        // The frame has no rectangle of its own, only this flag, so touching any part of the child
        // repaints the entire frame.
        if (HasFrame(cr)) cr->frameInvalid = true;
        InvalidateClient(cr, &inChild, erase, true);
    }
}

// Windows without a frame are left unmarked, so no WM_NCPAINT is sent for nothing.
void InvalidateFrame(WindowRecord* r)
{
    if (HasFrame(r)) r->frameInvalid = true;
}

void InvalidateTree(WindowRecord* r)
{
    InvalidateFrame(r);
    // Children are excluded here because the loop below visits them itself, frames included.
    InvalidateClient(r, nullptr, true, false);
    for (HWND c : r->children) {
        if (WindowRecord* cr = Rec(c)) InvalidateTree(cr);
    }
}

void ValidateClient(WindowRecord* r, const RECT* clientRect)
{
    // Null clears every reason for a WM_PAINT, but not frameInvalid, which belongs to
    // PaintNonClient and ValidateTree.
    if (!clientRect) {
        SetRectEmpty(&r->update);
        r->erasePending = false;
        r->internalPaint = false;
        return;
    }
    RECT rest;
    // SubtractRect can shrink a rectangle only when the cut spans its full width or height. From
    // 0,0,100,100, removing 0,0,100,40 leaves 0,40,100,100, while removing 10,10,20,20 changes
    // nothing. It answers FALSE when nothing remains.
    if (SubtractRect(&rest, &r->update, clientRect)) r->update = rest;
    else SetRectEmpty(&r->update);
    if (IsRectEmpty(&r->update)) r->erasePending = false;
}

void ValidateTree(WindowRecord* r)
{
    ValidateClient(r, nullptr);
    r->frameInvalid = false;
    for (HWND c : r->children) {
        if (WindowRecord* cr = Rec(c)) ValidateTree(cr);
    }
}

// The three reasons are independent: an empty update rectangle still needs painting when the frame
// is invalid or an internal paint was requested. A window being destroyed never does.
bool NeedsPaint(const WindowRecord* r)
{
    return !r->destroying && (!IsRectEmpty(&r->update) || r->frameInvalid || r->internalPaint);
}

HWND FindWindowToPaint(HWND filter)
{
    for (HWND t : Core().topLevels) {  // only read here: no copy
        WindowRecord* r = Rec(t);
        HWND found = nullptr;
        // Without a filter the search starts inside already, so any window qualifies.
        if (r && FindInTree(r, filter == nullptr, filter, &found)) return found;
    }
    return nullptr;
}

void PaintNonClient(WindowRecord* r)
{
    if (!r->frameInvalid) return;
    // Cleared before the handler runs, so an invalidation made by the handler is kept for the next
    // round. The handler may also destroy the window, so callers must look the record up again
    // afterwards.
    r->frameInvalid = false;
    CallHandler(r, WM_NCPAINT, 1, 0);
}

void Present(WindowRecord* top, const RECT& dirtyInTop)
{
    // Only a visible top-level window with a non-empty area reaches the backend; anything else is
    // ignored.
    if (!top || !top->topLevel() || !(top->style & WS_VISIBLE) || IsRectEmpty(&dirtyInTop)) return;
    CurrentBackend().Present(top->hwnd, dirtyInTop);
}

void ExposeArea(WindowRecord* top, const RECT& rectInTop)
{
    if (!top || IsRectEmpty(&rectInTop)) return;
    ExposeInTree(top, rectInTop);
}

}  // namespace detail

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) {
        // `rect` and `erase` play no part here: every window is invalidated whole, with erasing.
        for (HWND t : Core().topLevels) {
            if (WindowRecord* r = Rec(t)) detail::InvalidateTree(r);
        }
        return TRUE;
    }
    WindowRecord* r = Rec(hwnd);
    if (!r) return FALSE;
    // A window with WS_CLIPCHILDREN doesn't draw over its children, so they are left alone.
    detail::InvalidateClient(r, rect, erase != FALSE, !(r->style & WS_CLIPCHILDREN));
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    if (!region) return InvalidateRect(hwnd, nullptr, erase);
    RECT box;
    if (GetRgnBox(region, &box) == ERROR) return FALSE;
    // An empty region invalidates nothing; the answer only tells whether the window exists.
    if (IsRectEmpty(&box)) return Rec(hwnd) ? TRUE : FALSE;
    return InvalidateRect(hwnd, &box, erase);
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    WindowRecord* r = Rec(hwnd);
    if (!r) return FALSE;
    detail::ValidateClient(r, rect);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region)
{
    if (!region) return ValidateRect(hwnd, nullptr);
    RECT box;
    if (GetRgnBox(region, &box) == ERROR) return FALSE;
    return ValidateRect(hwnd, &box);
}

BOOL GetUpdateRect(HWND hwnd, RECT* out, BOOL erase)
{
    WindowRecord* r = Rec(hwnd);
    if (!r) return FALSE;
    // Copied before the erase message, whose handler may change the update rectangle. The return
    // value likewise describes the state before it.
    if (out) *out = r->update;
    const bool any = !IsRectEmpty(&r->update);
    if (any && erase && r->erasePending) {
        // Cleared before sending, so a nested call from the handler doesn't erase again.
        r->erasePending = false;
        if (HDC dc = detail::MakeWindowDC(r, true, &r->update, (r->style & WS_CLIPCHILDREN) != 0)) {
            SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            detail::ReleaseWindowDC(hwnd, dc);
        }
    }
    return any ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    RECT box{};
    if (!Rec(hwnd) || !region) return ERROR;
    const BOOL any = GetUpdateRect(hwnd, &box, erase);
    if (!SetRectRgn(region, box.left, box.top, box.right, box.bottom)) return ERROR;
    // The update area is a single rectangle, so COMPLEXREGION is never answered.
    return any ? SIMPLEREGION : NULLREGION;
}

BOOL UpdateWindow(HWND hwnd)
{
    WindowRecord* r = Rec(hwnd);
    if (!r) return FALSE;
    // A window that is hidden, has a hidden ancestor or needs no paint counts as success, and
    // nothing is sent.
    if (!detail::IsVisibleChain(r) || !detail::NeedsPaint(r)) return TRUE;
    detail::PaintNonClient(r);
    // The frame handler may have destroyed the window or changed its state, so both are checked
    // again before WM_PAINT.
    if ((r = Rec(hwnd)) && (!IsRectEmpty(&r->update) || r->internalPaint)) {
        // BeginPaint raises this counter, so an unchanged value after the message shows that the
        // handler didn't call it.
        const int before = Core().paintsBegun;
        SendMessage(hwnd, WM_PAINT, 0, 0);
        // A handler that paints without BeginPaint would be asked forever: count it as done.
        if ((r = Rec(hwnd)) && Core().paintsBegun == before) detail::ValidateClient(r, nullptr);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || !ps) return nullptr;
    ++Core().paintsBegun;
    detail::PaintNonClient(r);
    if (!(r = Rec(hwnd))) return nullptr;
    *ps = PAINTSTRUCT{};
    const RECT client = detail::ClientRectOf(r);
    // Clipped to the present client area, so rcPaint never reaches beyond it. It is empty when the
    // paint was asked for only by the frame or the internal flag.
    if (!IntersectRect(&ps->rcPaint, &r->update, &client)) SetRectEmpty(&ps->rcPaint);
    // Must be read before the validation below, which resets it.
    const bool erase = r->erasePending;
    // Validated before any drawing, so that whatever is invalidated during erasing or painting
    // stays pending for another WM_PAINT.
    detail::ValidateClient(r, nullptr);
    r->inPaint = true;
    HDC dc = detail::MakeWindowDC(r, true, &ps->rcPaint, (r->style & WS_CLIPCHILDREN) != 0);
    ps->hdc = dc;
    // A non-zero answer means the handler erased, so fErase becomes FALSE. It also stays FALSE
    // when no erase was due.
    if (dc && erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps) return FALSE;
    if (WindowRecord* r = Core().windows.FindAny(hwnd)) r->inPaint = false;
    // hdc is null when BeginPaint could not get a context, and then there is nothing to release.
    if (ps->hdc) detail::ReleaseWindowDC(hwnd, ps->hdc);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    if (!hwnd) {
        // A copy, because immediate updates run handlers that may create or destroy top-level
        // windows.
        const std::vector<HWND> tops = Core().topLevels;
        for (HWND t : tops) RedrawWindow(t, rect, region, flags | RDW_ALLCHILDREN);
        return TRUE;
    }
    WindowRecord* r = Rec(hwnd);
    if (!r) return FALSE;
    RECT box{};
    const RECT* area = rect;
    // A rectangle takes precedence; the region is used only without one, and then as its bounding
    // box.
    if (!area && region) {
        if (GetRgnBox(region, &box) == ERROR) return FALSE;
        area = &box;
    }
    // RDW_ALLCHILDREN wins over RDW_NOCHILDREN; with neither flag, WS_CLIPCHILDREN decides.
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(r->style & WS_CLIPCHILDREN));
    if (flags & RDW_INVALIDATE) {
        detail::InvalidateClient(r, area, (flags & RDW_ERASE) != 0, children);
        if (flags & RDW_FRAME) detail::InvalidateFrame(r);
        if (flags & RDW_INTERNALPAINT) r->internalPaint = true;
    }
    if (flags & RDW_VALIDATE) {
        if (children && !area) detail::ValidateTree(r);
        else detail::ValidateClient(r, area);
        if (flags & RDW_NOFRAME) r->frameInvalid = false;
        if (flags & RDW_NOINTERNALPAINT) r->internalPaint = false;
    }
    // Comes last so that the update sees the invalidation and validation made above.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        if (children) detail::UpdateTree(hwnd);
        else UpdateWindow(hwnd);
    }
    return TRUE;
}

}  // namespace qvp
