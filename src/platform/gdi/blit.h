// Block transfers between contexts and from device-independent bitmaps.
#pragma once

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Pattern (the selected brush) combined with the destination: PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Any ternary raster operation of source, destination and the destination's brush.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
// Negative widths or heights mirror. COLORONCOLOR (and every other mode) samples the nearest pixel.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight, DWORD rop);

// DIBs: 1/4/8 bits with a colour table (40- or 12-byte header), 16 (5-5-5), 24 and 32 bits.
// Answer the number of scan lines drawn, 0 on error.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy,
                      UINT start_scan, UINT scan_lines, const void* bits, const BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int swidth, int sheight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// Read a bitmap's pixels as a DIB of info's format (bits null: fill in the header and colour table only).
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start_scan, UINT scan_lines, void* bits, BITMAPINFO* info, UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start_scan, UINT scan_lines, const void* bits, const BITMAPINFO* info, UINT usage);

// Scrolls a rectangle of the context by blitting; the uncovered part is reported.
BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* update_rect);

}  // namespace qvp
QVP_EXPORT_END
