// Calling a window's handler: subclass filters, the behaviour object, and the guards that
// keep a window's record alive while any of its handlers runs (so a handler may destroy
// its own window, or send to a window being destroyed).
#include <algorithm>

#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/core/window_internal.h"

namespace qvp {

namespace {

LRESULT CallObject(detail::WindowRecord* r, UINT msg, WPARAM wp, LPARAM lp)
{
    if (r->object) return r->object->WindowProc(msg, wp, lp);
    return DefWindowProc(r->hwnd, msg, wp, lp);
}

// Runs the filters below `level` (filters [0, level) remain), then the object.
LRESULT CallChain(detail::WindowRecord* r, size_t level, UINT msg, WPARAM wp, LPARAM lp)
{
    while (level > 0 && (level > r->subclasses.size() || !r->subclasses[level - 1])) --level;
    if (level == 0) return CallObject(r, msg, wp, lp);
    WindowSubclass* filter = r->subclasses[level - 1];
    r->chainLevels.push_back(level - 1);
    const LRESULT result = filter->SubclassProc(r->hwnd, msg, wp, lp);
    r->chainLevels.pop_back();
    return result;
}

void CompactFilters(detail::WindowRecord* r)
{
    if (!r->chainLevels.empty()) return;  // indices are in use by running filters
    r->subclasses.erase(std::remove(r->subclasses.begin(), r->subclasses.end(), nullptr), r->subclasses.end());
}

struct SendDepth {
    SendDepth() { ++Core().input.sendDepth; }
    ~SendDepth() { --Core().input.sendDepth; }
};

}  // namespace

namespace detail {

LRESULT CallHandler(WindowRecord* r, UINT msg, WPARAM wp, LPARAM lp)
{
    if (!r || r->destroyed) return 0;
    BusyGuard guard(r);
    const LRESULT result = r->subclasses.empty() ? CallObject(r, msg, wp, lp)
                                                 : CallChain(r, r->subclasses.size(), msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // The last message: the handle names nothing from here on.
        r->destroyed = true;
        r->subclasses.clear();
        r->chainLevels.clear();
    }
    return result;
}

}  // namespace detail

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (hwnd == HWND_BROADCAST) {
        const std::vector<HWND> tops = Core().topLevels;  // handlers may create or destroy windows
        for (HWND t : tops) SendMessage(t, msg, wp, lp);
        return 1;
    }
    detail::WindowRecord* r = detail::Rec(hwnd);
    if (!r) return 0;
    SendDepth depth;
    return detail::CallHandler(r, msg, wp, lp);
}

void SendMessageToDescendants(HWND parent, UINT msg, WPARAM wp, LPARAM lp, bool deep)
{
    detail::WindowRecord* r = detail::Rec(parent);
    if (!r) return;
    const std::vector<HWND> children = r->children;
    for (HWND c : children) {
        SendMessage(c, msg, wp, lp);
        if (deep) SendMessageToDescendants(c, msg, wp, lp, true);
    }
}

BOOL InSendMessage() { return Core().input.sendDepth > 0 ? TRUE : FALSE; }

BOOL SetWindowSubclass(HWND hwnd, WindowSubclass* filter)
{
    detail::WindowRecord* r = detail::Rec(hwnd);
    if (!r || !filter || r->destroying) return FALSE;
    if (std::find(r->subclasses.begin(), r->subclasses.end(), filter) != r->subclasses.end()) return FALSE;
    CompactFilters(r);
    r->subclasses.push_back(filter);
    return TRUE;
}

BOOL RemoveWindowSubclass(HWND hwnd, WindowSubclass* filter)
{
    detail::WindowRecord* r = Core().windows.FindAny(hwnd);
    if (!r || !filter) return FALSE;
    auto it = std::find(r->subclasses.begin(), r->subclasses.end(), filter);
    if (it == r->subclasses.end()) return FALSE;
    *it = nullptr;
    CompactFilters(r);
    return TRUE;
}

LRESULT DefSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    detail::WindowRecord* r = Core().windows.FindAny(hwnd);
    if (!r) return 0;
    if (r->chainLevels.empty()) return CallObject(r, msg, wp, lp);
    return CallChain(r, r->chainLevels.back(), msg, wp, lp);
}

Window* GetWindowObject(HWND hwnd)
{
    detail::WindowRecord* r = detail::Rec(hwnd);
    return r ? r->object : nullptr;
}

Window::~Window()
{
    if (!hwnd_) return;
    HWND h = hwnd_;
    if (detail::WindowRecord* r = Core().windows.FindAny(h)) {
        // Messages from here on must not reach a half-destroyed object.
        r->object = nullptr;
        if (!r->destroying) DestroyWindow(h);
    }
    hwnd_ = nullptr;
}

LRESULT Window::WindowProc(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd_, msg, wp, lp); }

}  // namespace qvp
