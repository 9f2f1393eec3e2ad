// Lines, shapes, rectangles and pixels in logical coordinates.
#pragma once

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

BOOL LineTo(HDC dc, int x, int y);                        // the end point is not drawn
BOOL Polyline(HDC dc, const POINT* points, int count);     // the last point is not drawn
BOOL PolylineTo(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);      // filled (ALTERNATE) and outlined
int SetPolyFillMode(HDC dc, int mode);                     // ALTERNATE, WINDING
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);  // right/bottom excluded
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int corner_w, int corner_h);

// These ignore the pen and the raster operation.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);      // brush may be (HBRUSH)(COLOR_x + 1)
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);     // one pixel wide
BOOL InvertRect(HDC dc, const RECT* rect);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);   // colour actually set, or -1 (CLR_INVALID)
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);                   // CLR_INVALID outside the clip or bitmap

// A rectangle framed with a top-left and a bottom-right colour (the 3-D frame helper).
void Draw3dRect(HDC dc, const RECT& rect, COLORREF top_left, COLORREF bottom_right);
// A rectangle filled with one colour through the background colour (ExtTextOut trick), pen ignored.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF color);

}  // namespace qvp
QVP_EXPORT_END
