// What the window layer keeps about one window (internal). Reached only through the
// window table, which owns it and frees it once WM_NCDESTROY is handled and no handler of
// the window is still running.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scroll_bar.h"
#include "platform/core/window.h"
#include "platform/gdi/surface.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::detail {

struct WindowClassEntry;

struct WindowRecord {
    HWND hwnd = nullptr;
    Window* object = nullptr;         // the behaviour; null after the caller's object went away
    std::unique_ptr<Window> owned;    // set when the class factory made the object
    std::shared_ptr<WindowClassEntry> cls;

    HWND parent = nullptr;            // children only
    HWND owner = nullptr;             // top-level windows only
    std::vector<HWND> children;       // z-order, topmost first
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<LONG_PTR> extra;      // cbWndExtra slots
    std::string text;

    RECT windowRect{};                // parent client coordinates (screen for top-level windows)
    RECT clientRect{};                // relative to the window rect's top-left corner

    // Painting: the bounds of what needs painting, in client coordinates.
    RECT update{};
    bool erasePending = false;
    bool frameInvalid = false;
    bool internalPaint = false;
    bool inPaint = false;             // between BeginPaint and EndPaint

    SCROLLINFO hscroll{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 0, 0, 0};
    SCROLLINFO vscroll{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 0, 0, 0};

    std::vector<WindowSubclass*> subclasses;  // installation order; null entries are removed ones
    std::vector<size_t> chainLevels;          // filters still to run, per nested call

    std::unique_ptr<Surface> surface;         // top-level windows: what the window shows

    int busy = 0;                     // handlers of this window now running
    bool destroying = false;          // DestroyWindow has begun
    bool destroyed = false;           // WM_NCDESTROY handled: the handle names nothing
    bool created = false;             // WM_CREATE succeeded
    bool topLevel() const { return (style & WS_CHILD) == 0; }
};

}  // namespace qvp::detail
QVP_EXPORT_END
