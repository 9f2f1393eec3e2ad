// Device contexts over a surface the caller owns: how the window layer paints.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::gdi {

// A device context drawing onto `surface`: logical (0, 0) lies at `origin` on the surface and
// drawing is clipped to `clip` (surface pixels, also clipped to the surface). `owner` is what
// WindowFromDC answers. The surface must outlive the context (or call SetSurfaceDCTarget).
HDC CreateSurfaceDC(Surface* surface, POINT origin, const RECT& clip, HWND owner);
void DestroySurfaceDC(HDC dc);
// Moves an existing surface context (after its window moved or its surface was resized).
bool SetSurfaceDCTarget(HDC dc, Surface* surface, POINT origin, const RECT& clip);
HWND WindowFromDC(HDC dc);
// Cuts a rectangle (surface pixels) out of a surface context's visible area: how window
// contexts leave out children and siblings above. Unlike ExcludeClipRect this is not the
// application's clip region, so SelectClipRgn(dc, nullptr) and GetClipRgn leave it alone.
bool ExcludeSurfaceDCRect(HDC dc, const RECT& surface_rect);

// Bits per pixel the screen reports (24 by default). With 8, screen and compatible contexts
// answer BITSPIXEL 8, RASTERCAPS with RC_PALETTE, SIZEPALETTE 256, NUMCOLORS 20, and every
// colour drawn on them is mapped to the nearest entry of the realised palette.
void SetScreenBitsPerPixel(int bpp);
int ScreenBitsPerPixel();
// Screen size that HORZRES/VERTRES answer (the backend sets it; 1024 x 768 by default).
void SetScreenSize(int width, int height);

}  // namespace qvp::gdi
QVP_EXPORT_END
