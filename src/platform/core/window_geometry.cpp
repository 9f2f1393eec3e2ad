// Window and client rectangles, moving and sizing, z-order, showing and enabling, and the
// mapping between client, window and screen coordinates.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/core/window_internal.h"

namespace qvp {

using detail::Rec;
using detail::WindowRecord;

namespace detail {

// Climbs the parent links until a top-level record is reached. If a parent can't be found, the
// last record reached is returned, so the result is null only for a null argument.
WindowRecord* TopLevelOf(WindowRecord* r)
{
    while (r && !r->topLevel()) {
        WindowRecord* p = Core().windows.FindAny(r->parent);
        if (!p) break;
        r = p;
    }
    return r;
}

// A child's windowRect is relative to its parent's client area, so this and ClientOriginOnScreen
// call each other up to the top-level window. With a top-level window at (100, 50), its client
// area at (4, 24) inside it and a child at (10, 10), the child's origin is (114, 84).
POINT WindowOriginOnScreen(const WindowRecord* r)
{
    if (r->topLevel()) return POINT{r->windowRect.left, r->windowRect.top};
    WindowRecord* p = Core().windows.FindAny(r->parent);
    POINT o = p ? ClientOriginOnScreen(p) : POINT{0, 0};
    return POINT{o.x + r->windowRect.left, o.y + r->windowRect.top};
}

POINT ClientOriginOnScreen(const WindowRecord* r)
{
    const POINT o = WindowOriginOnScreen(r);
    return POINT{o.x + r->clientRect.left, o.y + r->clientRect.top};
}

// The same climb as on screen, but it ends at (0, 0) in the top-level window. A child at (10, 10)
// in a client area that starts at (4, 24) gets (14, 34).
POINT WindowOriginInTop(const WindowRecord* r)
{
    if (r->topLevel()) return POINT{0, 0};
    WindowRecord* p = Core().windows.FindAny(r->parent);
    if (!p) return POINT{0, 0};
    const POINT o = WindowOriginInTop(p);
    return POINT{o.x + p->clientRect.left + r->windowRect.left, o.y + p->clientRect.top + r->windowRect.top};
}

RECT ClientRectOf(const WindowRecord* r)
{
    return RECT{0, 0, RectWidth(r->clientRect), RectHeight(r->clientRect)};
}

bool IsVisibleChain(const WindowRecord* r)
{
    while (r) {
        if (!(r->style & WS_VISIBLE)) return false;
        if (r->topLevel()) return true;
        r = Core().windows.FindAny(r->parent);
    }
    // The chain broke before a top-level window was reached, which counts as hidden.
    return false;
}

RECT VisibleRectInTop(const WindowRecord* r, bool client)
{
    RECT out{};
    if (!IsVisibleChain(r)) return out;
    const POINT o = WindowOriginInTop(r);
    // Both choices are relative to the window's own corner, so the shift by the window origin
    // below serves either one.
    out = client ? r->clientRect : RECT{0, 0, RectWidth(r->windowRect), RectHeight(r->windowRect)};
    OffsetRect(&out, o.x, o.y);
    // Each ancestor's client area cuts the rectangle further. If a parent's client area spans x 4
    // to 104 and the child spans 94 to 134, only 94 to 104 is left. Once nothing is left the walk
    // can stop.
    for (const WindowRecord* a = r; !a->topLevel();) {
        const WindowRecord* p = Core().windows.FindAny(a->parent);
        if (!p) break;
        RECT pc = p->clientRect;
        const POINT po = WindowOriginInTop(p);
        OffsetRect(&pc, po.x, po.y);
        if (!IntersectRect(&out, &out, &pc)) return RECT{};
        a = p;
    }
    // The cast is there only because TopLevelOf takes a non-const pointer; the record is not
    // changed.
    const WindowRecord* top = TopLevelOf(const_cast<WindowRecord*>(r));
    const RECT bounds{0, 0, RectWidth(top->windowRect), RectHeight(top->windowRect)};
    IntersectRect(&out, &out, &bounds);
    return out;
}

std::vector<RECT> ExcludedRectsInTop(const WindowRecord* r, bool clipChildren)
{
    std::vector<RECT> out;
    auto add = [&](const WindowRecord* w) {
        if (!(w->style & WS_VISIBLE)) return;
        const POINT o = WindowOriginInTop(w);
        out.push_back(RECT{o.x, o.y, o.x + RectWidth(w->windowRect), o.y + RectHeight(w->windowRect)});
    };
    // Children are needed only when the caller wants them cut out, while the sibling pass below
    // depends on the styles of the window and its ancestors.
    if (clipChildren) {
        for (HWND c : r->children) {
            if (const WindowRecord* cr = Rec(c)) add(cr);
        }
    }
    // A sibling lying above an ancestor covers this window too, so the walk repeats at each level.
    // It stops at the top-level window, because other top-level windows have surfaces of their
    // own.
    for (const WindowRecord* a = r; a && !a->topLevel(); a = Core().windows.FindAny(a->parent)) {
        if (!(a->style & WS_CLIPSIBLINGS)) continue;
        const WindowRecord* p = Core().windows.FindAny(a->parent);
        if (!p) break;
        for (HWND s : p->children) {
            if (s == a->hwnd) break;  // siblings after it are below it
            const WindowRecord* sr = Rec(s);
            if (sr) {
                RECT i;
                // Both rectangles are relative to the same parent's client area and can be
                // compared directly. Only add converts to top coordinates.
                if (IntersectRect(&i, &sr->windowRect, &a->windowRect)) add(sr);
            }
        }
    }
    return out;
}

void RecalcClient(WindowRecord* r)
{
    RECT rc = r->windowRect;
    // The handler receives the window rectangle and shrinks it in place to the client area, in the
    // same coordinates.
    CallHandler(r, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    const RECT& w = r->windowRect;
    // Left and top are limited first, then right and bottom against the limited values, so an
    // answer outside the window gives an empty client area and not a reversed one. For a window
    // spanning x 100 to 300, an answer of 350 to 280 becomes 300 to 300.
    rc.left = std::clamp(rc.left, w.left, w.right);
    rc.right = std::clamp(rc.right, rc.left, w.right);
    rc.top = std::clamp(rc.top, w.top, w.bottom);
    rc.bottom = std::clamp(rc.bottom, rc.top, w.bottom);
    // The stored client rectangle is relative to the window's corner, so moving the window alone
    // does not change it. A window at (100, 50) whose client area starts at (104, 74) stores (4,
    // 24).
    OffsetRect(&rc, -w.left, -w.top);
    r->clientRect = rc;
}

}  // namespace detail

namespace {

void Reorder(WindowRecord* r, HWND insertAfter)
{
    std::vector<HWND>& sib = r->topLevel() ? Core().topLevels : Core().windows.FindAny(r->parent)->children;
    auto it = std::find(sib.begin(), sib.end(), r->hwnd);
    if (it == sib.end()) return;
    // The window leaves the list before its new place is sought, so the positions below refer to
    // its siblings alone.
    sib.erase(it);
    // The topmost bit must be settled before the band check below, which reads it to decide on
    // which side of the border the window belongs.
    if (insertAfter == HWND_TOPMOST) r->exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) r->exStyle &= ~WS_EX_TOPMOST;
    auto pos = sib.begin();
    if (insertAfter == HWND_BOTTOM) {
        pos = sib.end();
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        pos = sib.begin();
    } else {
        auto after = std::find(sib.begin(), sib.end(), insertAfter);
        // A handle that is not among the siblings puts the window at the front.
        pos = after == sib.end() ? sib.begin() : after + 1;
    }
    if (r->topLevel()) {
        // Topmost windows stay above the others whatever was asked.
        auto firstNormal = std::find_if(sib.begin(), sib.end(), [](HWND h) {
            WindowRecord* t = Rec(h);
            return !t || !(t->exStyle & WS_EX_TOPMOST);
        });
        // The number of topmost windows at the front of the list is the border between the two
        // bands. With two topmost and two normal windows, a normal window sent to the top moves
        // from index 0 to 2, and a topmost one sent to the bottom moves from 4 to 2.
        const auto normalIndex = firstNormal - sib.begin();
        auto index = pos - sib.begin();
        if (r->exStyle & WS_EX_TOPMOST) index = std::min(index, normalIndex);
        else index = std::max(index, normalIndex);
        pos = sib.begin() + index;
    }
    sib.insert(pos, r->hwnd);
    if (r->topLevel()) detail::RestackTopLevels();
}

// Prefers the visible, enabled owner, so closing a dialog returns to the window it belongs to.
// Otherwise the first usable window in z-order is taken, and null means that none can be active.
WindowRecord* NextToActivate(WindowRecord* leaving)
{
    if (WindowRecord* o = Rec(leaving->owner); o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return o;
    for (HWND t : Core().topLevels) {
        WindowRecord* c = Rec(t);
        if (c && c != leaving && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && !c->destroying) return c;
    }
    return nullptr;
}

}  // namespace

BOOL GetWindowRect(HWND hwnd, RECT* out)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || !out) return FALSE;
    // windowRect of a child is relative to its parent, so the screen origin is worked out and only
    // the size is taken from the record.
    const POINT o = detail::WindowOriginOnScreen(r);
    *out = RECT{o.x, o.y, o.x + RectWidth(r->windowRect), o.y + RectHeight(r->windowRect)};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* out)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || !out) return FALSE;
    *out = detail::ClientRectOf(r);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || hwnd == Core().desktop) return FALSE;
    // The handlers called below may destroy the window, and the guard keeps the record usable
    // until this function returns.
    BusyGuard keep(r);
    const RECT old = r->windowRect;
    if (flags & SWP_NOMOVE) { x = old.left; y = old.top; }
    if (flags & SWP_NOSIZE) { width = RectWidth(old); height = RectHeight(old); }
    WINDOWPOS pos{hwnd, insertAfter, x, y, std::max(width, 0), std::max(height, 0), flags};
    if (!(flags & SWP_NOSENDCHANGING)) {
        // The handler may edit pos in place. From here on the code reads pos and not the
        // arguments, or those edits would be lost.
        detail::CallHandler(r, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (r->destroyed) return FALSE;
    }
    // Compared after the handler has answered, so that a request which changes nothing is reported
    // as neither a move nor a resize, whatever flags the caller passed.
    const bool moved = pos.x != old.left || pos.y != old.top;
    const bool sized = pos.cx != RectWidth(old) || pos.cy != RectHeight(old);
    if (!moved) pos.flags |= SWP_NOMOVE;
    if (!sized) pos.flags |= SWP_NOSIZE;
    const bool wasVisible = (r->style & WS_VISIBLE) != 0;
    const bool show = (pos.flags & SWP_SHOWWINDOW) && !wasVisible;
    const bool hide = (pos.flags & SWP_HIDEWINDOW) && wasVisible;
    WindowRecord* top = detail::TopLevelOf(r);
    // The old visible area and client size must be read before windowRect and the style change;
    // afterwards there is no way to tell what the window used to cover.
    const RECT before = detail::VisibleRectInTop(r, false);

    const RECT oldClient = detail::ClientRectOf(r);
    r->windowRect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    // The client rectangle is relative to the window, so a plain move can skip the recalculation.
    if (sized || (pos.flags & SWP_FRAMECHANGED)) detail::RecalcClient(r);
    const RECT newClient = detail::ClientRectOf(r);
    if (!EqualRect(&oldClient, &newClient)) pos.flags &= ~SWP_NOSIZE;  // a new frame resizes the client: WM_SIZE
    if (r->topLevel() && r->surface) {
        // The surface takes its new size before the backend is told of the new rectangle.
        if (sized) r->surface->resize(pos.cx, pos.cy);
        if (moved || sized) CurrentBackend().MoveNativeWindow(hwnd, r->windowRect);
    }
    if (!(pos.flags & SWP_NOZORDER)) Reorder(r, pos.hwndInsertAfter);
    if (show) r->style |= WS_VISIBLE;
    if (hide) r->style &= ~WS_VISIBLE;
    if (r->topLevel() && (show || hide)) CurrentBackend().ShowNativeWindow(hwnd, show);

    const bool changed = moved || sized || show || hide || !(pos.flags & SWP_NOZORDER) || (pos.flags & SWP_FRAMECHANGED);
    if (changed && !(pos.flags & SWP_NOREDRAW)) {
        // A child is drawn on its top-level window's surface, so the place it left must be
        // repainted by what lies beneath it.
        if (!r->topLevel()) detail::ExposeArea(top, before);
        if (r->style & WS_VISIBLE) {
            // A top-level window that only moved or changed its z-order still has valid pixels on
            // its own surface, and presenting them is enough. A child's pixels belong at a new
            // place on a shared surface, so it is redrawn.
            if (sized || show || !r->topLevel() || (pos.flags & SWP_FRAMECHANGED)) detail::InvalidateTree(r);
            else if (r->topLevel()) detail::Present(r, RECT{0, 0, RectWidth(r->windowRect), RectHeight(r->windowRect)});
        }
    }
    if (hide) {
        // The style bit is already cleared here, and activation passes on only if the hidden
        // window held it.
        if (Core().input.active == hwnd) {
            WindowRecord* next = NextToActivate(r);
            detail::Activate(next ? next->hwnd : nullptr, WA_ACTIVE);
        }
    } else if (show && r->topLevel() && !(pos.flags & SWP_NOACTIVATE)) {
        detail::Activate(hwnd, WA_ACTIVE);
    }
    // With SWP_NOSENDCHANGING the closing message is still sent when the window moved, changed
    // size, or was shown or hidden.
    if (!(pos.flags & SWP_NOSENDCHANGING) || moved || sized || show || hide)
        detail::CallHandler(r, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // Leaving out SWP_NOACTIVATE does not activate the window here, since SetWindowPos activates
    // only a window it has just shown.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle)
{
    if (!rect) return FALSE;
    // The frame is the same at every size, so a large probe gives its thickness per side.
    constexpr int kProbe = 1000;
    // The scroll bar styles are masked out, so their thickness is not added to the result. If the
    // probe's client area runs from (4, 24) to (996, 996), a wanted client area of (0, 0, 200,
    // 100) grows to (-4, -24, 204, 104).
    const detail::FrameLayout f = detail::ComputeFrame(style & ~(WS_HSCROLL | WS_VSCROLL), exStyle, kProbe, kProbe);
    rect->left -= f.client.left;
    rect->top -= f.client.top;
    rect->right += kProbe - f.client.right;
    rect->bottom += kProbe - f.client.bottom;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || !pt) return FALSE;
    const POINT o = detail::ClientOriginOnScreen(r);
    pt->x += o.x;
    pt->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || !pt) return FALSE;
    const POINT o = detail::ClientOriginOnScreen(r);
    pt->x -= o.x;
    pt->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    // A null or desktop handle leaves its origin at (0, 0), which stands for screen coordinates.
    POINT a{0, 0}, b{0, 0};
    if (from && from != Core().desktop) {
        WindowRecord* r = Rec(from);
        if (!r) return 0;
        a = detail::ClientOriginOnScreen(r);
    }
    if (to && to != Core().desktop) {
        WindowRecord* r = Rec(to);
        if (!r) return 0;
        b = detail::ClientOriginOnScreen(r);
    }
    // One shift serves all points. From a client origin of (104, 74) to one of (114, 84) it is
    // (-10, -10), so the point (15, 15) becomes (5, 5).
    const int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The shift is packed with dx in the low word and dy in the high word, each cut to 16 bits.
    // Zero can mean an unknown window or equal origins.
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// The answer is whether the window's own WS_VISIBLE bit was set before the call, not whether the
// call succeeded.
BOOL ShowWindow(HWND hwnd, int command)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || hwnd == Core().desktop) return FALSE;
    BusyGuard keep(r);
    const bool wasVisible = (r->style & WS_VISIBLE) != 0;
    const bool show = command != SW_HIDE;
    const bool activate = r->topLevel() && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                          command != SW_SHOWMINNOACTIVE && command != SW_HIDE && command != SW_MINIMIZE;
    // Nothing to show or hide, so no WM_SHOWWINDOW is sent; an already visible top-level window
    // may still be activated.
    if (show == wasVisible) {
        if (show && activate && Core().input.active != hwnd) detail::Activate(hwnd, WA_ACTIVE);
        return wasVisible ? TRUE : FALSE;
    }
    detail::CallHandler(r, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (r->destroyed) return wasVisible ? TRUE : FALSE;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    // Without activation the window keeps its place in the z-order. This covers children and
    // hiding as well, so only an activating show brings a window to the top.
    if (!activate) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    WindowRecord* r = Rec(hwnd);
    // The whole chain counts: a child with WS_VISIBLE inside a hidden parent answers FALSE.
    return r && detail::IsVisibleChain(r) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowRecord* r = Rec(hwnd);
    if (!r) return FALSE;
    const bool wasDisabled = (r->style & WS_DISABLED) != 0;
    // Already in the wanted state, so no WM_ENABLE is sent. Enabling an enabled window compares
    // false with !TRUE and returns here.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    BusyGuard keep(r);
    if (enable) {
        r->style &= ~WS_DISABLED;
    } else {
        r->style |= WS_DISABLED;
        HWND focus = Core().input.focus;
        // A disabled window must not keep the keyboard, even when the focus is on a window inside
        // it. Capture is released only if this window itself holds it.
        if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(nullptr);
        if (Core().input.capture == hwnd) ReleaseCapture();
    }
    detail::CallHandler(r, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    WindowRecord* r = Rec(hwnd);
    // Only the window's own bit is read, so a child of a disabled parent can still answer TRUE.
    return r && !(r->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND) { return FALSE; }
BOOL IsZoomed(HWND) { return FALSE; }

}  // namespace qvp
