// Moving a top-level window by dragging its caption: a small modal loop, as the classic
// system runs, with WM_ENTERSIZEMOVE/WM_EXITSIZEMOVE around it.
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/core/window_internal.h"

namespace qvp::detail {

// Runs its own message loop until the button is released, Escape is pressed, or the window or its
// capture is lost. Other messages are dispatched as usual, so the rest of the program keeps
// working.
void DragCaption(HWND hwnd, POINT pressScreen)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || !r->topLevel()) return;
    const RECT start = r->windowRect;
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hwnd);
    MSG m;
    for (;;) {
        const int got = GetMessage(&m, nullptr, 0, 0);
        if (got <= 0) {
            // The quit message has been consumed here, so it is posted again for the outer loop.
            if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.message == WM_MOUSEMOVE && m.hwnd == hwnd) {
            // Measured from the starting point each time, so errors cannot add up: start 100,
            // press 120 and pointer 150 give 130.
            SetWindowPos(hwnd, nullptr, start.left + m.pt.x - pressScreen.x, start.top + m.pt.y - pressScreen.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (m.message == WM_LBUTTONUP || (m.message == WM_KEYDOWN && m.wParam == static_cast<WPARAM>(VK_ESCAPE))) {
            if (m.message == WM_KEYDOWN) {  // Escape puts the window back
                SetWindowPos(hwnd, nullptr, start.left, start.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            break;
        } else {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        // A dispatched handler may have destroyed the window or taken the capture.
        if (!Rec(hwnd) || GetCapture() != hwnd) break;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    if (Rec(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace qvp::detail
