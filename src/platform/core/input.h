// Mouse capture, keyboard focus and the key state. Input from the backend (real or
// injected through qvp::headless) is routed as usual: to the capture window, else to the
// deepest visible enabled window under the pointer; keys go to the focus window.
#pragma once

#include "platform/core/virtual_keys.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Capture: every mouse message goes to `hwnd` until released. The window that loses the
// capture receives WM_CAPTURECHANGED (lParam: the new capture window). Answers the previous one.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Focus: WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new one; activates the
// new window's top-level window. Answers the previous focus window (null on failure).
// Focus to a disabled or destroyed window fails.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// True while a SetFocus call is delivering WM_KILLFOCUS or WM_SETFOCUS (at any depth). The
// caller of SetFocus (a button taking a press, say) has not finished yet: anything started
// there that pumps messages should be posted instead, so that queued input keeps its order.
bool InFocusChange();

// Key state as of the message being handled: bit 15 set while down, bit 0 toggles with
// each press. Virtual keys VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON
// and any other key seen.
int16_t GetKeyState(int virtualKey);
// The state now (the same source here, since input is delivered in order).
int16_t GetAsyncKeyState(int virtualKey);

// The pointer's last known position, in screen coordinates.
BOOL GetCursorPos(POINT* out);
// Moves the pointer (a real backend warps it); generates no mouse message by itself.
BOOL SetCursorPos(int x, int y);

// Double-click time in milliseconds (default 500): two presses of the same button within it
// and within SM_CXDOUBLECLK × SM_CYDOUBLECLK make a double click in a CS_DBLCLKS class.
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT ms);  // 0 restores the default

}  // namespace qvp
QVP_EXPORT_END
