// Device-independent bitmaps onto contexts (SetDIBitsToDevice, StretchDIBits) and between
// DIB rows and bitmaps (GetDIBits, SetDIBits).
#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/gdi/blit.h"
#include "platform/gdi/blit_rows.h"
#include "platform/gdi/dib_format.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/surface_dc.h"

namespace qvp::gdi {

namespace {

// Stored row of picture row `prow` (0 = top), or null when the caller did not pass it.
using RowLookup = std::function<const uint8_t*(int prow)>;

// Shared core of both blits. dRect is in surface pixels with left <= right, sRect in picture
// coordinates with row 0 at the top, and sRect may reach outside the picture. Mirroring is passed
// as flags, not as negative sizes. rowOf supplies the stored bytes for a picture row.
void DibTransfer(DcObj* d, Surface& dst, const RECT& dRect, bool mirrorX, bool mirrorY, const DibFormat& f,
                 const RowLookup& rowOf, const RECT& sRect, uint32_t table)
{
    const int dw = dRect.right - dRect.left, dh = dRect.bottom - dRect.top;
    if (dw <= 0 || dh <= 0) return;
    // Only the part of the destination inside the clip is mapped and transferred.
    RECT vis;
    // Clipping first bounds the mapping tables by the visible area, so a huge stretch with a small
    // clip stays cheap.
    const RECT cb = d->clipBounds();
    if (!IntersectRect(&vis, &dRect, &cb)) return;
    // Entry i of xmap is the source column for surface column vis.left + i; ymap does the same for
    // rows from vis.top.
    std::vector<int> xmap = AxisMap(sRect.left, sRect.right - sRect.left, dw, mirrorX, vis.left - dRect.left, vis.right - vis.left);
    std::vector<int> ymap = AxisMap(sRect.top, sRect.bottom - sRect.top, dh, mirrorY, vis.top - dRect.top, vis.bottom - vis.top);
    int lo, hi;
    // Narrows the drawn area to pixels whose source lies inside the picture, because the row
    // readers do no bounds checks. With vis.left 10, lo 2 and hi 8, columns 12 to 17 are drawn and
    // the others keep their contents.
    ValidRange(xmap, f.width, &lo, &hi);
    RECT valid{vis.left + lo, vis.top, vis.left + hi, vis.bottom};
    ValidRange(ymap, f.height, &lo, &hi);
    valid.top = vis.top + lo;
    valid.bottom = vis.top + hi;
    Fill pattern;
    // The brush is resolved only when the raster operation uses it. A brush that gives no fill is
    // replaced by solid 0, because the call to RopRow below turns a None fill into a null pattern.
    if (RopUsesPattern(table)) {
        pattern = ResolveBrush(d, d->st.brush);
        if (pattern.kind == Fill::Kind::None) pattern = SolidFill(0);
    }
    const bool dstMono = d->monoTarget(), dstPalette = d->paletteDevice();
    // 0xCC is the plain source copy. On a true-colour target it needs no combining or colour
    // reduction, so rows convert straight into the surface.
    const bool direct = table == 0xCC && !dstMono && !dstPalette;
    PaletteObj* pal = dstPalette ? DrawingPalette(d) : nullptr;
    // Scratch row for the other cases, as wide as the whole visible part; each clip rectangle uses
    // only its first n entries.
    std::vector<uint32_t> buf(static_cast<size_t>(vis.right - vis.left));
    // Unscaled columns read the stored row sequentially, without the column table.
    const bool identityX = !mirrorX && sRect.right - sRect.left == dw;
    // Without scaling or mirroring the columns are consecutive, so the first map entry alone gives
    // the start column.
    auto read = [&](const uint8_t* row, const int* xm, int n, uint32_t* out) {
        if (identityX) ReadDibRow(f, row, xm[0], n, out);
        else ReadDibRowMapped(f, row, xm, n, out);
    };
    // The callback gets half-open ranges: rows y0 to y1 - 1 and columns x0 to x1 - 1. A complex
    // clip calls it several times, so xm is offset again for each rectangle.
    d->clip().forEachRectIn(valid, [&](int y0, int y1, int x0, int x1) {
        const int n = x1 - x0;
        const int* xm = xmap.data() + (x0 - vis.left);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* row = rowOf(ymap[y - vis.top]);
            // A row the caller did not supply leaves the destination row as it was.
            if (!row) continue;
            uint32_t* out = dst.row(y) + x0;
            if (direct) {
                read(row, xm, n, out);
                continue;
            }
            read(row, xm, n, buf.data());
            // The source is reduced to black and white before the raster operation. The threshold
            // has to match DcObj::pixelColor, or images and solid colours would split differently
            // on the same bitmap.
            if (dstMono) {
                for (int i = 0; i < n; ++i) {
                    uint32_t p = buf[i];
                    buf[i] = ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) >= 384 ? 0xFFFFFF : 0;
                }
            } else if (dstPalette) {
                MapRowToPalette(pal, buf.data(), n);
            }
            RopRow(out, buf.data(), n, table, pattern.kind == Fill::Kind::None ? nullptr : &pattern, x0, y);
        }
    });
}

}  // namespace

}  // namespace qvp::gdi

namespace qvp {

using namespace gdi;

// Draws a source rectangle of a complete DIB, stretched to a logical rectangle. Negative widths
// and heights mirror. The result is the source height in rows, whatever the clip lets through, and
// 0 on bad input or an empty rectangle.
int StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    DcObj* d = LookupDC(dc);
    DibFormat f;
    if (!d || !bits || !ParseDib(info, usage, d, &f)) return 0;
    // Both corners are mapped, not one corner and a size, so the mapping mode's scaling and axis
    // direction carry over into the differences taken below.
    POINT d0 = d->toSurface(x, y), d1 = d->toSurface(ClampCoord(int64_t(x) + w), ClampCoord(int64_t(y) + h));
    // Clamping the source values keeps the sums below, such as ssx + swid, within int.
    sx = ClampCoord(sx);
    sy = ClampCoord(sy);
    sw = ClampCoord(sw);
    sh = ClampCoord(sh);
    int dx, dwid, dy, dhei, ssx, swid, ssy, shei;
    bool mxD, myD, mxS, myS;
    // Splits each signed extent into a start, a positive length and a mirror flag.
    Normalise(d0.x, d1.x - d0.x, &dx, &dwid, &mxD);
    Normalise(d0.y, d1.y - d0.y, &dy, &dhei, &myD);
    Normalise(sx, sw, &ssx, &swid, &mxS);
    Normalise(sy, sh, &ssy, &shei, &myS);
    if (dwid == 0 || dhei == 0 || swid == 0 || shei == 0) return 0;
    // The source origin is the lower-left corner for bottom-up DIBs: convert to picture rows.
    int top = f.topDown ? ssy : f.height - ssy - shei;
    // Has to stay in scope until DibTransfer is done, since its destructor writes the result back
    // to a DIB section.
    TargetAccess access(d, true);
    Surface* s = access.surface();
    if (!s) return 0;
    const auto* base = static_cast<const uint8_t*>(bits);
    // All rows are expected to be present in bits. The product is taken in size_t because row
    // index times row size can exceed int for large images.
    RowLookup rowOf = [&](int prow) { return base + size_t(f.storedRow(prow)) * f.rowBytes; };
    // Mirroring source and destination on the same axis cancels out, hence the inequality of the
    // flags.
    DibTransfer(d, *s, RECT{dx, dy, dx + dwid, dy + dhei}, mxD != mxS, myD != myS, f, rowOf,
                RECT{ssx, top, ssx + swid, top + shei}, RopTable(rop));
    return shei;
}

// Draws without scaling, and the caller may pass just a band of the rows. Only the position goes
// through the logical mapping; width and height are device pixels. Returns the number of scan
// lines accepted, capped at the DIB height, even if clipping hides them.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy,
                      UINT start_scan, UINT scan_lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    DcObj* d = LookupDC(dc);
    DibFormat f;
    if (!d || !bits || !ParseDib(info, usage, d, &f)) return 0;
    if (width == 0 || height == 0 || scan_lines == 0 || width > (1u << 20) || height > (1u << 20)) return 0;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    sx = ClampCoord(sx);
    sy = ClampCoord(sy);
    x = ClampCoord(x);
    y = ClampCoord(y);
    TargetAccess access(d, true);
    Surface* s = access.surface();
    if (!s) return 0;
    // The caller passes stored rows start_scan .. start_scan + scan_lines - 1 (counted from the
    // bottom for bottom-up DIBs, from the top for top-down ones).
    const auto* base = static_cast<const uint8_t*>(bits);
    // The cap stops a scan_lines value larger than the image from making rowOf accept rows past
    // its end.
    const int first = static_cast<int>(start_scan), count = static_cast<int>(std::min<UINT>(scan_lines, f.height));
    // Maps a picture row to its place in the band. With height 100, bottom-up, first 20 and count
    // 10, picture row 75 is stored row 24 and so k = 4, while picture row 0 is stored row 99,
    // outside the band, and is skipped.
    RowLookup rowOf = [&](int prow) -> const uint8_t* {
        int stored = f.topDown ? prow : f.height - 1 - prow;   // index from the DIB's first stored row
        int k = stored - first;
        if (k < 0 || k >= count) return nullptr;
        return base + size_t(k) * f.rowBytes;
    };
    // sy also counts from the bottom for bottom-up DIBs: height 100, sy 0 and h 40 give top 60.
    int top = f.topDown ? sy : f.height - sy - h;
    POINT p = d->toSurface(x, y);
    // The size is added after mapping, so source and destination have equal extents and
    // DibTransfer takes its unscaled path.
    DibTransfer(d, *s, RECT{p.x, p.y, ClampCoord(int64_t(p.x) + w), ClampCoord(int64_t(p.y) + h)}, false, false, f, rowOf,
                RECT{sx, top, sx + w, top + h}, RopTable(SRCCOPY));
    return count;
}

namespace {

// The colour table GetDIBits writes for palette formats of a device-dependent bitmap.
std::vector<uint32_t> DeviceColorTable(BitmapObj* b, int bpp)
{
    size_t n = size_t(1) << bpp;
    // A DIB section of the same depth hands out its own table, so its colours find exact entries
    // again when rows are written.
    if (b->dib && b->dibBpp == bpp) return b->dibFormat.colors;
    std::vector<uint32_t> colors(n, 0);
    if (bpp == 1) {
        colors[1] = 0xFFFFFF;
        return colors;
    }
    const auto& def = DefaultPaletteEntries();
    if (bpp == 4) {
        for (size_t i = 0; i < 16; ++i) {
            // The 16-colour table joins the first eight static colours with the last eight: index
            // 8 takes entry 12 and index 15 takes entry 19.
            const PALETTEENTRY& e = def[i < 8 ? i : i + 4];
            colors[i] = (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
        }
        return colors;
    }
    // Static colours sit at both ends of the 256 entries: 0 to 9 stay in place and 10 to 19 move
    // to 246 to 255. The cube below fills 10 to 225, and 226 to 245 remain black.
    for (size_t i = 0; i < 20; ++i) {
        const PALETTEENTRY& e = def[i];
        colors[i < 10 ? i : 236 + i] = (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
    }
    // The middle of an 8-bit table: a 6 x 6 x 6 cube, so true colours keep some detail.
    for (size_t i = 0; i < 216; ++i)
        colors[10 + i] = (uint32_t((i / 36) * 51) << 16) | (uint32_t((i / 6 % 6) * 51) << 8) | uint32_t((i % 6) * 51);
    return colors;
}

}  // namespace

// Works in three modes. A zero biBitCount only describes the bitmap, a null bits pointer fills in
// the header and colour data, and otherwise rows are converted and their number returned. The
// header is updated in place, so info must be writable.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start_scan, UINT scan_lines, void* bits, BITMAPINFO* info, UINT usage)
{
    BitmapObj* b = LookupBitmap(bitmap);
    if (!LookupDC(dc) || !b || !info) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // Fields are accessed as a BITMAPINFOHEADER, so the shorter core header is refused.
    if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    const int w = b->surf.width(), ht = b->surf.height();
    if (h.biBitCount == 0) {
        // Describe the bitmap only.
        h.biWidth = w;
        h.biHeight = ht;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(b->dib ? b->dibBpp : b->mono ? 1 : 32);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(DibRowBytes(w, h.biBitCount) * ht);
        h.biClrUsed = 0;
        // A query has no format to convert to, so passing a buffer along with it counts as
        // failure, although the header is filled in.
        return bits ? 0 : TRUE;
    }
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return 0;
    // The width is forced to the bitmap's own and a zero height is filled in; a different nonzero
    // height is kept, with its sign choosing the row order.
    if (h.biWidth != w || h.biHeight == 0) { h.biWidth = w; if (h.biHeight == 0) h.biHeight = ht; }
    DibFormat f;
    f.width = w;
    f.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    f.topDown = h.biHeight < 0;
    f.bpp = bpp;
    f.rowBytes = DibRowBytes(w, bpp);
    h.biSizeImage = static_cast<DWORD>(f.rowBytes) * static_cast<DWORD>(f.height);
    if (bpp <= 8) {
        f.colors = DeviceColorTable(b, bpp);
        // Writes one RGBQUAD for every index, so the caller needs room for the full table: 256
        // entries, or 1024 bytes, at 8 bits.
        if (usage == DIB_RGB_COLORS) {
            h.biClrUsed = 0;
            for (size_t i = 0; i < f.colors.size(); ++i) {
                uint32_t c = f.colors[i];
                info->bmiColors[i] = RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
            }
        }
    } else if (h.biCompression == BI_BITFIELDS) {
        // 16-bit fields are 5-6-5 here. WriteDibRow recognises that layout by the green mask
        // 0x07E0, so the two places must agree.
        uint32_t masks[3] = {bpp == 16 ? 0xF800u : 0xFF0000u, bpp == 16 ? 0x07E0u : 0x00FF00u, bpp == 16 ? 0x001Fu : 0x0000FFu};
        std::memcpy(info->bmiColors, masks, sizeof masks);
        std::memcpy(f.masks, masks, sizeof masks);
        f.bitfields = true;
    }
    if (!bits) return TRUE;
    // Brings the surface up to date with a DIB section's bits, because the loop reads from the
    // surface.
    b->dibToSurface();
    // Rows start_scan.. counted from the bottom of the bitmap (bottom-up) or the top (top-down).
    int copied = 0;
    auto* out = static_cast<uint8_t*>(bits);
    for (UINT k = 0; k < scan_lines; ++k) {
        int stored = static_cast<int>(start_scan + k);
        // Stops at the shorter of the requested height and the bitmap, so the result can be less
        // than scan_lines.
        if (stored >= f.height || stored >= ht) break;
        int prow = f.topDown ? stored : ht - 1 - stored;
        if (prow < 0) break;
        // The output is indexed by k, not by stored row: the first requested row lands at the
        // start of the buffer.
        WriteDibRow(f, b->surf.row(prow), w, out + size_t(k) * f.rowBytes);
        ++copied;
    }
    return copied;
}

// Replaces rows of a bitmap from DIB data. The context is optional and serves only to resolve
// DIB_PAL_COLORS indexes. Returns the number of rows written, not counting those skipped.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start_scan, UINT scan_lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    BitmapObj* b = LookupBitmap(bitmap);
    DcObj* d = dc ? LookupDC(dc) : nullptr;
    DibFormat f;
    if (!b || !bits || !ParseDib(info, usage, d, &f)) return 0;
    // Copies only the columns both images have; wider bitmaps keep their right-hand part.
    const int w = std::min(f.width, b->surf.width());
    const auto* base = static_cast<const uint8_t*>(bits);
    int copied = 0;
    // Loads the current bits first, because the write-back at the end takes them from the surface
    // and this call may replace only some rows or columns.
    b->dibToSurface();
    std::vector<uint32_t> row(static_cast<size_t>(w));
    for (UINT k = 0; k < scan_lines; ++k) {
        int stored = static_cast<int>(start_scan + k);
        if (stored >= f.height) break;
        int prow = f.topDown ? stored : f.height - 1 - stored;
        // Skips instead of stopping, because a bottom-up DIB taller than the bitmap starts with
        // rows that do not fit. With DIB height 10 and bitmap height 6, stored rows 0 to 3 are
        // skipped and row 4 lands on bitmap row 5.
        if (prow >= b->surf.height()) continue;
        ReadDibRow(f, base + size_t(k) * f.rowBytes, 0, w, row.data());
        if (b->mono)
            for (uint32_t& p : row) p = ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) >= 384 ? 0xFFFFFF : 0;
        std::copy(row.begin(), row.end(), b->surf.row(prow));
        ++copied;
    }
    b->surfaceToDib();
    return copied;
}

// The header supplies only the size, with the height's sign dropped; the bitmap's format follows
// the context, or the screen without one. With CBM_INIT the pixels come from info and bits. A
// failed fill still returns the bitmap, which the caller then owns.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info, UINT usage)
{
    if (!header) return nullptr;
    int w = header->biWidth, h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP bm = dc ? CreateCompatibleBitmap(dc, w, h) : CreateCompatibleBitmap(GetScreenDC(), w, h);
    if (!bm) return nullptr;
    if ((init & CBM_INIT) && bits && info) SetDIBits(dc, bm, 0, static_cast<UINT>(h), bits, info, usage);
    return bm;
}

}  // namespace qvp
