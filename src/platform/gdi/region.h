// Regions as drawing objects, and clipping of device contexts.
#pragma once

#include <vector>

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// Elliptic, rounded and polygonal regions are cut to +-32768 pixels around the origin.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int corner_w, int corner_h);
HRGN CreatePolygonRgn(const POINT* points, int count, int fill_mode);
// The set pixels of a 1-bit mask (rows top to bottom, most significant bit first, `stride`
// bytes apart) placed with its top-left pixel at (x, y).
HRGN CreateRegionFromMask(const uint8_t* mask, int width, int height, int stride, int x, int y);
// From rectangles as GetRegionData writes them (a transform is not supported: pass null).
HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data);

// dst may be one of the sources. Answers NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, RECT* box);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* rect);   // TRUE when any pixel of rect is inside
BOOL EqualRgn(HRGN a, HRGN b);
// RGNDATA with its rectangles; answers the bytes needed when data is null or too small (then nothing is written).
DWORD GetRegionData(HRGN rgn, DWORD size, RGNDATA* data);
// The same read-out for C++ callers.
std::vector<RECT> GetRegionRects(HRGN rgn);

BOOL FillRgn(HDC dc, HRGN rgn, HBRUSH brush);
BOOL FrameRgn(HDC dc, HRGN rgn, HBRUSH brush, int width, int height);
BOOL PaintRgn(HDC dc, HRGN rgn);                 // with the selected brush
BOOL InvertRgn(HDC dc, HRGN rgn);

// ---- Clipping; regions in device units of the context, rectangles in logical units ----
int SelectClipRgn(HDC dc, HRGN rgn);             // a copy is kept; null removes the clip region
int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
int GetClipBox(HDC dc, RECT* box);               // logical units
int GetClipRgn(HDC dc, HRGN rgn);                // 1 with a clip region copied into rgn, 0 without, -1 on error
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

}  // namespace qvp
QVP_EXPORT_END
