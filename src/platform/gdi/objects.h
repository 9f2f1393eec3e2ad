// Drawing objects: stock objects, pens, brushes, bitmaps; their read-out and deletion.
#pragma once

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

HGDIOBJ GetStockObject(int index);      // never deleted; 0 for an unknown index
BOOL DeleteObject(HGDIOBJ object);      // FALSE for a bad handle, a stock object or a selected bitmap
DWORD GetObjectType(HGDIOBJ object);    // OBJ_*; 0 for a bad handle
// Writes the object's record (LOGPEN, LOGBRUSH, BITMAP, DIBSECTION, LOGFONT, WORD entry
// count for a palette); answers the bytes written, or the size needed when buffer is null; 0 on error.
int GetObject(HGDIOBJ object, int size, void* buffer);
template <GdiObjectHandle H>
BOOL DeleteObject(H object) { return DeleteObject(ToGdiObj(object)); }
template <GdiObjectHandle H>
DWORD GetObjectType(H object) { return GetObjectType(ToGdiObj(object)); }
template <GdiObjectHandle H>
int GetObject(H object, int size, void* buffer) { return GetObject(ToGdiObj(object), size, buffer); }

// ---- Pens ----
HPEN CreatePen(int style, int width, COLORREF color);   // width 0 counts as 1
HPEN CreatePenIndirect(const LOGPEN* pen);

// ---- Brushes ----
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);     // HS_*; the gaps take the background colour when OPAQUE
HBRUSH CreatePatternBrush(HBITMAP bitmap);              // the bitmap is copied; monochrome ones use text/background colours
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// ---- Bitmaps ----
// Planes * bits must be 1 (monochrome) or match the screen; bits may be null. 0 for 0 x 0 or huge sizes.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Conventional pitfall kept: a memory context holding its initial monochrome bitmap yields
// a monochrome bitmap; pass a window or screen context for a colour one.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A bitmap whose pixels the caller reads and writes at *bits in the DIB's own format
// (1, 4, 8 bits with the colour table of `info`, 24 or 32 bits; bottom-up unless biHeight < 0).
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info, UINT usage);
enum : DWORD { CBM_INIT = 4 };
// Colour table of a palettised DIB section selected into dc; answers the entries handled.
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size);
// Completes pending drawing into DIB sections (ours is immediate; kept for callers).
BOOL GdiFlush();

}  // namespace qvp
QVP_EXPORT_END
