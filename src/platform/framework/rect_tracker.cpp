/*
 * Tracks a mouse drag in a message loop of its own and keeps the dragged rectangle in rect. The
 * band on screen matches rect between messages: a move draws the old band again to erase it,
 * updates rect and draws the new one. Messages that neither steer nor end the drag are dispatched,
 * so other windows keep working meanwhile.
 */
#include "platform/framework/rect_tracker.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/gdi/frame_draw.h"

namespace qvp::fw {
namespace {

RECT Normalized(const RECT& r)
{
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

}  // namespace

void RubberBandTracker::DrawTrackerRect(HDC dc, const RECT& r)
{
    const RECT n = Normalized(r);
    // An empty rectangle draws nothing, so the first erase, made while rect is still the bare
    // start point, leaves no mark.
    if (!IsRectEmpty(&n)) DrawFocusRect(dc, &n);
}

bool RubberBandTracker::TrackRubberBand(HWND window, POINT start, bool allowInvert)
{
    if (!IsWindow(window)) return false;
    rect = RECT{start.x, start.y, start.x, start.y};
    SetCapture(window);
    HDC dc = GetDC(window);
    bool done = false, accepted = false;
    auto draw = [&] {
        if (dc) DrawTrackerRect(dc, rect);
    };
    while (!done) {
        MSG msg{};
        const int got = GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT is posted again because this loop has swallowed it and the outer loops still
            // have to see it.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;  // WM_QUIT, or no input can ever come: cancel
        }
        if (GetCapture() != window) break;
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            draw();  // erase the old band
            POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            // A move fetched for another window carries that window's client coordinates, so it is
            // converted by way of the screen.
            if (msg.hwnd != window) {
                ClientToScreen(msg.hwnd, &p);
                ScreenToClient(window, &p);
            }
            rect.right = p.x;
            rect.bottom = p.y;
            if (!allowInvert) rect = Normalized(rect);
            draw();
            OnChangedRect(rect);
            break;
        }
        case WM_LBUTTONUP:
            done = true;
            accepted = true;
            break;
        case WM_RBUTTONDOWN:
            done = true;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) done = true;
            break;
        default:
            DispatchMessage(&msg);
            break;
        }
    }
    draw();  // leave the window as it was
    if (dc) ReleaseDC(window, dc);
    if (GetCapture() == window) ReleaseCapture();
    // A drag from (50,50) to (20,80) leaves {50,50,20,80}, which becomes {20,50,50,80} here.
    rect = Normalized(rect);
    return accepted && !IsRectEmpty(&rect);
}

}  // namespace qvp::fw
