// Invalidation-driven painting. Invalidating adds to a window's update region; when the
// queue is empty a WM_PAINT goes to a window that needs painting (parents before children).
// BeginPaint validates the update region, answers a device context clipped to it, erases
// with WM_ERASEBKGND when the invalidation asked for it; EndPaint releases the context.
// Region kinds (ERROR, NULLREGION, SIMPLEREGION, COMPLEXREGION) are gdi's.
//
// Device contexts of windows draw into the top-level window's surface: the origin is the
// window's client (or window) corner, drawing is clipped to the window, its parent chain,
// and, with WS_CLIPCHILDREN/WS_CLIPSIBLINGS, away from visible children/overlapping siblings.
#pragma once

#include "platform/core/styles.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;       // TRUE when WM_ERASEBKGND did not erase (the handler should)
    RECT rcPaint;      // bounds of the update region, client coordinates
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// A null rect means the whole client area. `erase`: send WM_ERASEBKGND at BeginPaint.
// A null window invalidates every top-level window.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
// Bounds of the update region (client coordinates); FALSE when it is empty.
// With `erase` the background is erased now.
BOOL GetUpdateRect(HWND hwnd, RECT* out, BOOL erase);
// Copies the update region into `region` (a gdi region); answers its kind (NULLREGION,
// SIMPLEREGION, COMPLEXREGION) or ERROR.
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
// Sends WM_PAINT now when the window's update region is not empty (not its children).
BOOL UpdateWindow(HWND hwnd);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// Client area DC (null window: the screen's), whole-window DC (frame included).
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
// DCX_* variants of GetDCEx.
constexpr DWORD DCX_WINDOW = 0x00000001;
constexpr DWORD DCX_CACHE = 0x00000002;
constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
constexpr DWORD DCX_PARENTCLIP = 0x00000020;
constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
// Answers 1 when the DC was one of this window's, 0 otherwise.
int ReleaseDC(HWND hwnd, HDC dc);

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;
// Invalidates or validates a rectangle or region (client coordinates) of the window and,
// with RDW_ALLCHILDREN, of its children; RDW_UPDATENOW paints at once.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);

// ScrollWindowEx flags.
constexpr UINT SW_SCROLLCHILDREN = 0x0001;
constexpr UINT SW_INVALIDATE = 0x0002;
constexpr UINT SW_ERASE = 0x0004;
constexpr UINT SW_SMOOTHSCROLL = 0x0010;
// Moves the pixels of `scroll` (null: the client area), clipped to `clip` (null: the client
// area), by (dx, dy) with a blit inside the window's surface; the uncovered part is added to
// `updateRegion`/`updateRect` (when given) and, with SW_INVALIDATE, invalidated.
// SW_SCROLLCHILDREN moves the children as well. The pending update region moves along.
// Answers the kind of the uncovered region (SIMPLEREGION, COMPLEXREGION, NULLREGION), ERROR.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion,
                   RECT* updateRect, UINT flags);
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

}  // namespace qvp
QVP_EXPORT_END
