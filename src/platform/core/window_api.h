// Creating, destroying, arranging and querying windows. Every function answers the
// conventional failure value (null, FALSE, 0) for a handle that names no live window.
//
// Coordinates: a child's position is in its parent's client coordinates, a top-level
// window's in screen coordinates. Window text is UTF-8.
#pragma once

#include <functional>
#include <string>

#include "platform/core/window.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Creation sends WM_GETMINMAXINFO (top-level), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE; then
// WM_SIZE and WM_MOVE; then, with WS_VISIBLE, shows the window (WM_SHOWWINDOW, activation for
// a top-level window). A child's `menuOrId` is its control ID. `parent` of a top-level
// window is its owner. Answers null when the class is unknown, a child has no live parent,
// or WM_NCCREATE/WM_CREATE refuse.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                    HINSTANCE instance, void* param);
inline HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                         int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}
// As CreateWindowEx, with a caller-owned behaviour object instead of the class's factory
// (the class still gives style, cursor and brush). The object must outlive the window;
// its destructor destroys the window if it is still alive.
HWND CreateWindowForObject(Window* object, DWORD exStyle, const char* className, const char* windowName,
                           DWORD style, int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                           void* param);
// A control ID packed as the HMENU argument of a child.
inline HMENU ControlId(int id) { return reinterpret_cast<HMENU>(static_cast<intptr_t>(id)); }

// Hides, then sends WM_DESTROY to the window before its children and WM_NCDESTROY to the
// children before the window; owned top-level windows go first. Safe during the window's own
// messages: the object is released once no handler of it is running.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// The screen's root window (parent of nothing, origin of screen coordinates).
HWND GetDesktopWindow();

// Relations.
HWND GetParent(HWND hwnd);          // parent of a child, owner of a top-level window
HWND SetParent(HWND child, HWND newParent);  // answers the previous parent
HWND GetWindow(HWND hwnd, UINT relation);   // GW_*
HWND GetAncestor(HWND hwnd, UINT flags);    // GA_*
HWND GetTopWindow(HWND parent);             // topmost child; null parent: topmost top-level window
BOOL IsChild(HWND parent, HWND hwnd);       // at any depth
HWND GetDlgItem(HWND parent, int id);       // direct child with that ID
int GetDlgCtrlID(HWND hwnd);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
// Every descendant, depth first, parents before their children, in z-order; stops when
// the callback answers FALSE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp);
BOOL EnumChildWindows(HWND parent, const std::function<BOOL(HWND)>& callback);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lp);  // top-level windows, top of z-order first
// Deepest visible window at a screen point (disabled windows are found too, as usual).
HWND WindowFromPoint(POINT screen);
// The direct child containing a client point of `parent`, `parent` itself when no child
// does, null when the point is outside `parent`.
HWND ChildWindowFromPoint(HWND parent, POINT client);
HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT cwpFlags);

// Styles, IDs, user data and class extra slots (GWL_*, GWLP_*, index >= 0: extra bytes).
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);  // answers the previous value
inline LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }
inline LONG SetWindowLong(HWND hwnd, int index, LONG value) { return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value)); }

// Text (WM_SETTEXT/WM_GETTEXT go through the window's handler).
BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int bufferSize);  // answers the copied length
int GetWindowTextLength(HWND hwnd);
std::string GetWindowTextString(HWND hwnd);

// Geometry.
BOOL GetWindowRect(HWND hwnd, RECT* out);  // screen coordinates, frame included
BOOL GetClientRect(HWND hwnd, RECT* out);  // (0, 0, client width, client height)
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
// Window rectangle for a wanted client rectangle (caption, frame and edges of the styles).
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

// Coordinate mapping. A null window means the screen.
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
// Maps `count` points (2 per RECT) from `from`'s client to `to`'s client coordinates and
// answers MAKELONG(dx, dy) of the offset (0 on failure, as conventional, which can be a real 0).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// Visibility, enabling, activation.
BOOL ShowWindow(HWND hwnd, int command);  // answers whether it was visible before
BOOL IsWindowVisible(HWND hwnd);          // the window and every ancestor have WS_VISIBLE
BOOL EnableWindow(HWND hwnd, BOOL enable);  // sends WM_ENABLE; answers whether it was disabled
BOOL IsWindowEnabled(HWND hwnd);
HWND SetActiveWindow(HWND hwnd);          // top-level windows; answers the previous one
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
BOOL IsIconic(HWND hwnd);                 // always FALSE: windows are never minimised here
BOOL IsZoomed(HWND hwnd);

}  // namespace qvp
QVP_EXPORT_END
