// Creating and destroying windows, with the conventional message order:
// create: WM_GETMINMAXINFO (top-level), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
// WM_MOVE, then showing; destroy: owned windows first, hide, WM_DESTROY to the window before
// its children, WM_NCDESTROY to the children before the window.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/core/window_internal.h"
#include "platform/system/metrics.h"

namespace qvp {

namespace {

using detail::WindowRecord;

// The handler of a class registered with a plain window procedure.
class ProcWindow final : public Window {
public:
    explicit ProcWindow(WNDPROC proc) : proc_(proc) {}
    // The procedure gets the handle from hwnd(), so the object must be attached to its window
    // before the first message. CreateImpl does this right after making it.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override { return proc_(hwnd(), msg, wp, lp); }

private:
    WNDPROC proc_;
};

constexpr int kDefaultX = 40, kDefaultY = 30;

void ApplyDefaultPlacement(bool child, int& x, int& y, int& w, int& h)
{
    // x alone decides: when it is CW_USEDEFAULT, y is replaced too, whatever was passed. The width
    // decides for the height in the same way.
    if (x == CW_USEDEFAULT) { x = child ? 0 : kDefaultX; y = child ? 0 : kDefaultY; }
    if (w == CW_USEDEFAULT) {
        const SIZE screen = CurrentBackend().ScreenSize();
        // The position is settled first because the size depends on it. At x = 40 a screen 480
        // wide leaves 440, while one 800 wide leaves 760 and the width stays at 640.
        w = child ? 0 : std::min(640, screen.cx - x);
        h = child ? 0 : std::min(480, screen.cy - y);
    }
    w = std::max(w, 0);
    h = std::max(h, 0);
}

void Link(WindowRecord* r, WindowRecord* parent)
{
    CoreState& core = Core();
    if (parent) {
        parent->children.push_back(r->hwnd);  // new children go to the bottom: GW_CHILD is the first made
        return;
    }
    auto& tops = core.topLevels;
    auto pos = tops.begin();
    // A normal window goes in behind the leading topmost ones and a topmost window goes to the
    // very front, which keeps the two bands that Reorder relies on.
    if (!(r->exStyle & WS_EX_TOPMOST)) {
        while (pos != tops.end()) {
            WindowRecord* t = detail::Rec(*pos);
            if (!t || !(t->exStyle & WS_EX_TOPMOST)) break;
            ++pos;
        }
    }
    tops.insert(pos, r->hwnd);
}

void Unlink(WindowRecord* r)
{
    CoreState& core = Core();
    if (WindowRecord* p = core.windows.FindAny(r->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), r->hwnd), c.end());
    }
    auto& tops = core.topLevels;
    // Only windows in the top-level list were given a native window, so finding the handle here
    // decides whether there is one to destroy.
    if (std::find(tops.begin(), tops.end(), r->hwnd) != tops.end()) {
        tops.erase(std::remove(tops.begin(), tops.end(), r->hwnd), tops.end());
        CurrentBackend().DestroyNativeWindow(r->hwnd);
        detail::RestackTopLevels();
    }
}

// Everything but the record itself goes once WM_NCDESTROY is handled.
void ReleaseResources(WindowRecord* r)
{
    CoreState& core = Core();
    core.timers.KillAllOf(r->hwnd);
    detail::ForgetWindowInput(r->hwnd);
    // Open contexts draw into the surface, so they are destroyed before it is released below.
    detail::ForgetWindowPaint(r->hwnd);
    auto& items = core.queue.items;
    // Raw input has not been routed to a window yet, so it stays in the queue; only finished
    // messages for this window are dropped.
    items.erase(std::remove_if(items.begin(), items.end(), [&](const detail::QueueItem& q) {
                    return !q.raw && q.msg.hwnd == r->hwnd;
                }),
                items.end());
    // Unlinking destroys the native window, which was given a plain pointer to the surface. The
    // surface must therefore outlive this step.
    Unlink(r);
    r->surface.reset();
    // Matches the increment in CreateImpl; a class can't be unregistered while windows of it
    // exist.
    if (r->cls) --r->cls->liveWindows;
}

void SendDestroyDown(HWND hwnd)
{
    WindowRecord* r = detail::Rec(hwnd);
    if (!r) return;
    r->destroying = true;
    detail::CallHandler(r, WM_DESTROY, 0, 0);
    // The WM_DESTROY handler may have finished off the window, so the record is looked up again
    // before its children are read.
    r = detail::Rec(hwnd);
    if (!r) return;
    // A copy is walked because the handlers can destroy or add children and so change the list.
    const std::vector<HWND> children = r->children;
    for (HWND c : children) SendDestroyDown(c);
}

void SendNcDestroyUp(HWND hwnd)
{
    WindowRecord* r = detail::Rec(hwnd);
    if (!r) return;
    r->destroying = true;
    // Children finish first, so the parent's WM_NCDESTROY comes after theirs. The copy is needed
    // because each finished child unlinks itself from this list.
    const std::vector<HWND> children = r->children;
    for (HWND c : children) SendNcDestroyUp(c);
    r = detail::Rec(hwnd);
    if (!r) return;
    BusyGuard keep(r);
    detail::CallHandler(r, WM_NCDESTROY, 0, 0);
    // Set only after the handler has returned, so the window counts as existing while it handles
    // its last message.
    r->destroyed = true;
    ReleaseResources(r);
}

HWND CreateImpl(Window* external, DWORD exStyle, const char* className, const char* windowName, DWORD style,
                int x, int y, int w, int h, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    CoreState& core = Core();
    if (!className) return nullptr;
    auto cls = core.classes.Find(className);
    if (!cls) return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    WindowRecord* parentRec = nullptr;
    HWND owner = nullptr;
    if (child) {
        parentRec = detail::Rec(parent);
        if (!parentRec || parentRec->destroying) return nullptr;
    } else if (parent && parent != core.desktop) {
        WindowRecord* o = detail::Rec(parent);
        if (!o) return nullptr;
        owner = detail::TopLevelOf(o)->hwnd;  // an owner is always a top-level window
    }
    // This and the refusals above come before a record is added, so they have nothing to undo.
    if (external && external->hwnd()) return nullptr;  // one object, one window
    ApplyDefaultPlacement(child, x, y, w, h);

    WindowRecord* r = core.windows.Add();
    if (!r) return nullptr;
    const HWND hwnd = r->hwnd;
    r->cls = cls;
    ++cls->liveWindows;
    // Creation keeps the window hidden whatever was asked. The ShowWindow call at the end sets the
    // bit, so the first show goes through the usual messages and activation.
    r->style = style & ~WS_VISIBLE;
    if (!child) r->style |= WS_CLIPSIBLINGS;  // top-level windows never draw over each other
    r->exStyle = exStyle;
    r->parent = child ? parent : nullptr;
    r->owner = owner;
    r->id = child ? reinterpret_cast<LONG_PTR>(menuOrId) : 0;
    // The byte count is rounded up to whole slots: with 8-byte slots, 12 bytes give (12 + 7) / 8 =
    // 2, and 0 gives none. Negative counts are treated as 0.
    r->extra.assign(static_cast<size_t>(std::max(cls->wc.cbWndExtra, 0) + 7) / sizeof(LONG_PTR), 0);
    r->text = windowName ? windowName : "";
    r->windowRect = RECT{x, y, x + w, y + h};
    if (external) {
        // The caller's object is only pointed to, and owned stays empty. Objects made in the
        // branches below belong to the record.
        r->object = external;
    } else if (cls->wc.factory) {
        r->owned = cls->wc.factory();
        r->object = r->owned.get();
    } else if (cls->wc.lpfnWndProc) {
        r->owned = std::make_unique<ProcWindow>(cls->wc.lpfnWndProc);
        r->object = r->owned.get();
    } else {
        r->owned = std::make_unique<Window>();
        r->object = r->owned.get();
    }
    WindowTable::Attach(r->object, hwnd);
    Link(r, parentRec);
    // Only top-level windows get a surface and a native window; children draw into the surface of
    // their top-level window.
    if (!child) {
        r->surface = std::make_unique<Surface>(w, h);
        CurrentBackend().CreateNativeWindow(hwnd, r->windowRect, r->surface.get(), (exStyle & WS_EX_TOPMOST) != 0);
        CurrentBackend().SetNativeTitle(hwnd, r->text);
        detail::RestackTopLevels();
    }

    // The structure carries the style as requested, including WS_VISIBLE, although the record does
    // not have that bit yet.
    CREATESTRUCT cs{param, instance, menuOrId, parent, h, w, y, x, static_cast<LONG>(style), windowName, className, exStyle};
    BusyGuard keep(r);
    if (!child) {
        MINMAXINFO mmi{};
        mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        detail::CallHandler(r, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    // Any handler may destroy the window, so the flag is tested again after the messages that
    // follow before creation goes on.
    if (r->destroying) return nullptr;
    if (!detail::CallHandler(r, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (!r->destroying) SendNcDestroyUp(hwnd);  // refused before WM_CREATE: only WM_NCDESTROY
        return nullptr;
    }
    if (r->destroying) return nullptr;
    // WM_CREATE handlers often ask for the client size, so it is worked out before that message.
    detail::RecalcClient(r);
    if (detail::CallHandler(r, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        // WM_CREATE has been sent, so failure takes the full path with both WM_DESTROY and
        // WM_NCDESTROY.
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (r->destroying) return nullptr;
    r->created = true;
    const RECT client = detail::ClientRectOf(r);
    detail::CallHandler(r, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (r->destroying) return nullptr;
    const POINT origin{r->windowRect.left + r->clientRect.left, r->windowRect.top + r->clientRect.top};
    detail::CallHandler(r, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (child && !(exStyle & WS_EX_NOPARENTNOTIFY) && detail::Rec(parent))
        SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<int>(r->id)), reinterpret_cast<LPARAM>(hwnd));
    if (r->destroying) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    // Showing runs handlers too, so the handle is looked up once more and null is returned if the
    // window is already gone.
    return detail::Rec(hwnd) ? hwnd : nullptr;
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    return CreateImpl(nullptr, exStyle, className, windowName, style, x, y, width, height, parent, menuOrId,
                      instance, param);
}

HWND CreateWindowForObject(Window* object, DWORD exStyle, const char* className, const char* windowName,
                           DWORD style, int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                           void* param)
{
    // CreateImpl takes a null object as a request to make one from the class, so null must be
    // refused here.
    if (!object) return nullptr;
    return CreateImpl(object, exStyle, className, windowName, style, x, y, width, height, parent, menuOrId,
                      nullptr, param);
}

BOOL DestroyWindow(HWND hwnd)
{
    CoreState& core = Core();
    WindowRecord* r = detail::Rec(hwnd);
    if (!r || hwnd == core.desktop) return FALSE;
    if (r->destroying) return TRUE;  // already on its way (e.g. called again from WM_DESTROY)
    // Set before anything is sent, so a nested call for the same window returns at the check
    // above.
    r->destroying = true;
    BusyGuard keep(r);

    // Owned windows go first, topmost first.
    const std::vector<HWND> tops = core.topLevels;
    // Each destroyed window leaves the real list, so a copy is walked, and each handle is looked
    // up again because an earlier step may have destroyed it.
    for (HWND t : tops) {
        WindowRecord* o = detail::Rec(t);
        if (o && o->owner == hwnd) DestroyWindow(t);
    }
    if (r->style & WS_VISIBLE) {
        // Hiding while the window is still linked repaints what it covered and hands activation
        // on. SWP_NOSENDCHANGING keeps the handler from altering the request.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
    }
    if (r->parent && !(r->exStyle & WS_EX_NOPARENTNOTIFY) && detail::Rec(r->parent))
        SendMessage(r->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<int>(r->id)),
                    reinterpret_cast<LPARAM>(hwnd));
    detail::ForgetWindowInput(hwnd);  // focus, capture and activation leave the window tree now
    // Two full passes: for a parent P with a child C the order is WM_DESTROY to P, then C, then
    // WM_NCDESTROY to C, then P.
    SendDestroyDown(hwnd);
    SendNcDestroyUp(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return detail::Rec(hwnd) ? TRUE : FALSE; }

}  // namespace qvp
