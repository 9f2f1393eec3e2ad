/*
 * Keeps the table of window classes by name and answers the class queries of the window API.
 * Register stores its own copy of the description in a shared entry, and a window's record leads
 * to such an entry through cls. Class names differing only in case are the same class.
 */
#include "platform/core/class_registry.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/core/window_internal.h"

namespace qvp {

namespace detail {

bool Caseless::operator()(const std::string& a, const std::string& b) const
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

ATOM ClassRegistry::Register(const WNDCLASS& wc)
{
    if (!wc.lpszClassName || !*wc.lpszClassName) return 0;
    std::string name = wc.lpszClassName;
    auto it = classes_.find(name);
    if (it != classes_.end()) return 0;
    auto entry = std::make_shared<WindowClassEntry>();
    entry->wc = wc;
    entry->name = std::move(name);
    // Points at the entry's own string, which lives as long as the entry, rather than at the
    // caller's buffer.
    entry->wc.lpszClassName = entry->name.c_str();
    entry->wc.lpszMenuName = nullptr;  // not kept: the caller's string may not live
    entry->atom = nextAtom_++;
    // Zero means failure to callers, so a counter that wraps past 0xFFFF goes back to 0xC000.
    if (nextAtom_ == 0) nextAtom_ = 0xC000;
    classes_.emplace(entry->name, entry);
    return entry->atom;
}

bool ClassRegistry::Unregister(const std::string& name)
{
    auto it = classes_.find(name);
    // A class with live windows stays registered.
    if (it == classes_.end() || it->second->liveWindows > 0) return false;
    // Marked before the erase, because the iterator dies with it while other holders of the shared
    // entry can still see the flag.
    it->second->unregistered = true;
    classes_.erase(it);
    return true;
}

std::shared_ptr<WindowClassEntry> ClassRegistry::Find(const std::string& name) const
{
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

}  // namespace detail

ATOM RegisterClass(const WNDCLASS* wc) { return wc ? Core().classes.Register(*wc) : 0; }

BOOL UnregisterClass(const char* className, HINSTANCE)
{
    return className && Core().classes.Unregister(className) ? TRUE : FALSE;
}

// The copy's lpszClassName still points into the registry's entry, so it must not be used after
// that entry is gone. The menu name is always null.
BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out)
{
    if (!className || !out) return FALSE;
    auto entry = Core().classes.Find(className);
    if (!entry) return FALSE;
    *out = entry->wc;
    return TRUE;
}

int GetClassName(HWND hwnd, char* buffer, int bufferSize)
{
    detail::WindowRecord* r = detail::Rec(hwnd);
    if (!r || !buffer || bufferSize <= 0) return 0;
    const std::string& name = r->cls->name;
    // Leaves room for the terminator, which the answer does not count: "msctls_updown32" in a
    // buffer of 8 gives "msctls_" and 7.
    const int n = std::min<int>(static_cast<int>(name.size()), bufferSize - 1);
    std::memcpy(buffer, name.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

uintptr_t GetClassLongPtr(HWND hwnd, int index)
{
    detail::WindowRecord* r = detail::Rec(hwnd);
    if (!r) return 0;
    switch (index) {
    case GCL_STYLE: return r->cls->wc.style;
    case GCLP_HCURSOR: return reinterpret_cast<uintptr_t>(r->cls->wc.hCursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<uintptr_t>(r->cls->wc.hbrBackground);
    default: return 0;
    }
}

// Changes the class entry itself, so other windows sharing it are affected too. An unsupported
// index changes nothing and answers 0, which can also be a genuine previous value.
uintptr_t SetClassLongPtr(HWND hwnd, int index, uintptr_t value)
{
    detail::WindowRecord* r = detail::Rec(hwnd);
    if (!r) return 0;
    WNDCLASS& wc = r->cls->wc;
    const uintptr_t previous = GetClassLongPtr(hwnd, index);
    switch (index) {
    case GCL_STYLE: wc.style = static_cast<UINT>(value); break;
    case GCLP_HCURSOR: wc.hCursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HBRBACKGROUND: wc.hbrBackground = reinterpret_cast<HBRUSH>(value); break;
    default: return 0;
    }
    return previous;
}

}  // namespace qvp
