// The registry of window classes by name. A class gives its windows a style (CS_*), a
// cursor, a background brush and the behaviour object: a factory that makes the Window
// subclass for CreateWindowEx, or a plain window procedure. Names compare without case.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/window.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using WindowFactory = std::function<std::unique_ptr<Window>()>;

struct WNDCLASS {
    UINT style = 0;                 // CS_*: CS_DBLCLKS turns a second click into WM_xBUTTONDBLCLK
    WNDPROC lpfnWndProc = nullptr;  // used when there is no factory; null: plain Window
    WindowFactory factory;          // makes the behaviour object of each new window
    int cbClsExtra = 0;
    int cbWndExtra = 0;             // bytes of Get/SetWindowLongPtr slots from index 0
    HINSTANCE hInstance = nullptr;
    void* hIcon = nullptr;          // kept, never drawn
    HCURSOR hCursor = nullptr;      // WM_SETCURSOR's default in the client area; null: leave as is
    HBRUSH hbrBackground = nullptr; // WM_ERASEBKGND's brush; a system colour index + 1 is accepted
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

// Answers a nonzero atom, or 0 when the name is empty or already registered.
ATOM RegisterClass(const WNDCLASS* wc);
// FALSE when the class is unknown or windows of it still exist.
BOOL UnregisterClass(const char* className, HINSTANCE instance);
// FALSE when the class is unknown; fills *out otherwise.
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
// Copies the window's class name (UTF-8, NUL-terminated); answers its length, 0 on failure.
int GetClassName(HWND hwnd, char* buffer, int bufferSize);
// GCL_STYLE, GCLP_HCURSOR, GCLP_HBRBACKGROUND of the window's class; 0 on failure.
uintptr_t GetClassLongPtr(HWND hwnd, int index);
uintptr_t SetClassLongPtr(HWND hwnd, int index, uintptr_t value);  // answers the previous value

}  // namespace qvp
QVP_EXPORT_END
