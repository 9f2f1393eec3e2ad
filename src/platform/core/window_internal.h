// Helpers the window layer's source files share (internal).
#pragma once

#include <vector>

#include "platform/core/core_state.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::detail {

inline WindowRecord* Rec(HWND hwnd) { return Core().windows.Find(hwnd); }

// Calls the window's filters and handler with the record kept alive; 0 when it is gone.
LRESULT CallHandler(WindowRecord* r, UINT msg, WPARAM wp, LPARAM lp);

// Geometry. "Top" coordinates are pixels of the top-level window's surface (its window
// rectangle's top-left corner is (0, 0)).
WindowRecord* TopLevelOf(WindowRecord* r);
POINT WindowOriginOnScreen(const WindowRecord* r);
POINT ClientOriginOnScreen(const WindowRecord* r);
POINT WindowOriginInTop(const WindowRecord* r);
RECT ClientRectOf(const WindowRecord* r);      // (0, 0, w, h)
// The part of the window (client area or whole window) that can show, in top coordinates:
// clipped by every ancestor's client area. Empty when the window or an ancestor is hidden.
RECT VisibleRectInTop(const WindowRecord* r, bool client);
// Rectangles (top coordinates) to exclude from drawing into `r`: visible children when
// `clipChildren`, and siblings above it (of it and of its ancestors) that have
// WS_CLIPSIBLINGS semantics.
std::vector<RECT> ExcludedRectsInTop(const WindowRecord* r, bool clipChildren);
bool IsVisibleChain(const WindowRecord* r);
// Recomputes the client rectangle with WM_NCCALCSIZE (window rect is set already).
void RecalcClient(WindowRecord* r);

// Painting.
void InvalidateClient(WindowRecord* r, const RECT* clientRect, bool erase, bool children);
void InvalidateFrame(WindowRecord* r);
void InvalidateTree(WindowRecord* r);           // frame and client of r and all its children
void ValidateClient(WindowRecord* r, const RECT* clientRect);
void ValidateTree(WindowRecord* r);
bool NeedsPaint(const WindowRecord* r);
HWND FindWindowToPaint(HWND filter);
void PaintNonClient(WindowRecord* r);           // sends WM_NCPAINT when the frame is invalid
void Present(WindowRecord* top, const RECT& dirtyInTop);
// Exposes what a window covered in its top-level window after it hid, moved or shrank.
void ExposeArea(WindowRecord* top, const RECT& rectInTop);

// Non-client layout.
struct FrameLayout {
    RECT client;       // window coordinates
    RECT caption;      // empty without a caption
    RECT closeButton;  // empty without WS_SYSMENU
    RECT helpButton;   // empty without WS_EX_CONTEXTHELP
    RECT vscroll;      // empty without WS_VSCROLL
    RECT hscroll;
    int border;        // outer frame thickness
};
FrameLayout ComputeFrame(DWORD style, DWORD exStyle, int width, int height);
int DefaultHitTest(WindowRecord* r, POINT screen);
void DefaultNcPaint(WindowRecord* r);

// Moves a top-level window with the pointer until the left button is released.
void DragCaption(HWND hwnd, POINT pressScreen);

// Z-order of top-level windows changed: tell the backend.
void RestackTopLevels();
// Activation with WM_NCACTIVATE/WM_ACTIVATE/focus; `how` is WA_ACTIVE or WA_CLICKACTIVE.
HWND Activate(HWND top, WORD how);

// Cleans what input state points at a window that is going away.
void ForgetWindowInput(HWND hwnd);
void ForgetWindowPaint(HWND hwnd);

// Mouse and key input (input_router.cpp): turns a raw event into the routed message;
// false when it produces none (eaten or nowhere to go).
bool RouteInput(const RawInput& in, DWORD time, MSG* out);
void UpdateCursorShape();

}  // namespace qvp::detail
QVP_EXPORT_END
