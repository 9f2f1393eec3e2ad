/*
 * Wraps an X window made by another toolkit in a hidden popup HWND, so that our dialogs can take
 * it as their owner. The wrapper copies the window's size and screen position, and the backend
 * stores its xid instead of creating a window.
 */
#include "platform/backend/x11/native_parent.h"

#include "platform/backend/x11/x11_backend.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"

namespace qvp::x11 {

namespace {

constexpr const char* kWrapperClass = "QvpNativeParent";

}  // namespace

HWND WrapNativeParent(unsigned long xid)
{
    X11Backend* backend = CurrentX11();
    if (!backend || !xid) return nullptr;
    const Connection& conn = backend->connection();
    if (conn.lost()) return nullptr;
    XWindow root = 0, child = 0;
    int x = 0, y = 0, rx = 0, ry = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(conn.display(), xid, &root, &x, &y, &w, &h, &border, &depth)) return nullptr;
    XTranslateCoordinates(conn.display(), xid, root, 0, 0, &rx, &ry, &child);

    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpszClassName = kWrapperClass;
        RegisterClass(&wc);
        return true;
    }();
    (void)registered;
    // Must stay right before CreateWindowEx: the next native window made takes this xid, whichever
    // HWND it is for.
    backend->AdoptNextAsForeign(xid);
    return CreateWindowEx(0, kWrapperClass, "", WS_POPUP, rx, ry, static_cast<int>(w), static_cast<int>(h), nullptr,
                          nullptr, nullptr, nullptr);
}

unsigned long NativeWindowOf(HWND topLevel)
{
    X11Backend* backend = CurrentX11();
    return backend ? backend->NativeWindowOf(topLevel) : 0;
}

}  // namespace qvp::x11
