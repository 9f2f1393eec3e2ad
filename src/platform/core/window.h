// qvp::Window: the C++ object behind a window handle. A window's behaviour is its one
// virtual message handler; the base answers with DefWindowProc. Standard controls are
// subclasses registered under their class names; a control that refines one derives from
// it and calls the base class's WindowProc for what it leaves alone.
#pragma once

#include "platform/core/messages.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class Window {
public:
    Window() = default;
    // Destroying an object whose window still exists destroys the window first, so a
    // caller-owned object (CreateWindowForObject) never leaves a dangling handler behind.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The handle, from WM_NCCREATE on; null before creation and after WM_NCDESTROY.
    HWND hwnd() const { return hwnd_; }

    // The message handler. The base calls DefWindowProc(hwnd(), msg, wp, lp).
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);

    // Called once after WM_NCDESTROY has been handled; the handle no longer names this
    // object. The default does nothing (objects made by a class factory are then deleted
    // by the window table; caller-owned ones stay with their owner).
    virtual void OnFinalMessage() {}

private:
    friend class WindowTable;
    HWND hwnd_ = nullptr;
};

// A message filter placed in front of an existing window's handler (the classic
// "subclassing" of a window made by someone else, e.g. a control from a dialog template).
// Filters run last-installed first; each passes a message on with DefSubclassProc.
class WindowSubclass {
public:
    virtual ~WindowSubclass() = default;
    virtual LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) = 0;
};

// Installs `filter` (not owned; it must outlive the window or be removed). FALSE for a bad
// handle or a filter already installed on this window. Filters are dropped after WM_NCDESTROY.
BOOL SetWindowSubclass(HWND hwnd, WindowSubclass* filter);
BOOL RemoveWindowSubclass(HWND hwnd, WindowSubclass* filter);
// Hands a message to the next filter, or to the window's own handler after the last one.
// Must be called from inside SubclassProc for the same window.
LRESULT DefSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The default behaviour of every message (non-client layout, painting and hit testing,
// WM_CLOSE → DestroyWindow, WM_ERASEBKGND with the class brush, WM_SETCURSOR with the class
// cursor, WM_MOUSEACTIVATE, text, WM_HELP and WM_MOUSEWHEEL passed to the parent, …).
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The object behind a handle; null for a handle that names no live window.
Window* GetWindowObject(HWND hwnd);

}  // namespace qvp
QVP_EXPORT_END
