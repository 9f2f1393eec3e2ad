// Pens, brushes, device-dependent bitmaps and DIB sections.
#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/dc_object.h"
#include "platform/gdi/surface_dc.h"

namespace qvp::gdi {

namespace {

// Creates pens, brushes and bitmaps as objects in the handle table, and keeps the two pixel forms
// of a DIB section in step. Creators check their arguments, fill a new object and pass ownership
// to AddObject, whose 0 on a full table becomes a null handle. Drawing works on a surface of
// 32-bit pixels whatever depth a bitmap reports. For DIB sections below 32 bits the caller's bits
// are a separate buffer, so dibToSurface must run before the surface is read and surfaceToDib
// after it is drawn on; 32-bit sections share one memory.
constexpr int64_t kMaxPixels = int64_t(1) << 28;  // 1 GiB of 32-bit pixels

// The product is taken in 64 bits, since 65536 x 65536 would overflow an int. 16384 x 16384 is
// exactly the limit and passes.
bool SizeOk(int w, int h) { return w > 0 && h > 0 && int64_t(w) * h <= kMaxPixels; }

}  // namespace

// Decodes every row through the format and its current colour table, so it also serves to recolour
// the surface after a table change.
void BitmapObj::dibToSurface()
{
    // A 32-bit section has a surface that views dibBits, so there is nothing to copy.
    if (!dib || dibViewsBits()) return;
    for (int y = 0; y < surf.height(); ++y)
        ReadDibRow(dibFormat, dibBits.data() + size_t(dibFormat.storedRow(y)) * dibFormat.rowBytes, 0, surf.width(), surf.row(y));
}

// The reverse of dibToSurface: storedRow turns the top-first surface row y into its place in the
// buffer, so both directions agree on the row order.
void BitmapObj::surfaceToDib()
{
    if (!dib || dibViewsBits()) return;
    for (int y = 0; y < surf.height(); ++y)
        WriteDibRow(dibFormat, surf.row(y), surf.width(), dibBits.data() + size_t(dibFormat.storedRow(y)) * dibFormat.rowBytes);
}

}  // namespace qvp::gdi

namespace qvp {

using namespace gdi;

// Bad arguments are corrected rather than refused: an unknown style becomes solid, and a zero or
// negative width becomes 1.
HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
    auto p = std::make_unique<PenObj>();
    p->style = style;
    p->width = width < 1 ? 1 : width;
    p->color = color;
    return HandleOf<HPEN>(AddObject(std::move(p)));
}

// Only the x part of lopnWidth counts; y is ignored.
HPEN CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto b = std::make_unique<BrushObj>();
    b->color = color;
    return HandleOf<HBRUSH>(AddObject(std::move(b)));
}

// Unlike CreatePen, an unknown style is refused here with a null handle.
HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto b = std::make_unique<BrushObj>();
    b->style = BS_HATCHED;
    b->hatch = hatch;
    b->color = color;
    return HandleOf<HBRUSH>(AddObject(std::move(b)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    BitmapObj* bm = LookupBitmap(bitmap);
    if (!bm || bm->surf.empty()) return nullptr;
    // The caller may have written to a DIB section's bits since the last drawing, so the surface
    // is refreshed before the pattern is taken from it.
    bm->dibToSurface();
    auto b = std::make_unique<BrushObj>();
    b->style = BS_PATTERN;
    b->pattern = bm->surf;
    b->monoPattern = bm->mono;
    return HandleOf<HBRUSH>(AddObject(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb) return nullptr;
    switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    // This is the shared stock brush, not a new object; a later DeleteObject on it answers TRUE
    // and leaves it in place.
    case BS_NULL: return reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    // For this style lbHatch carries the bitmap handle instead of a hatch number.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
    }
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits)
{
    // Only the product matters, so 4 planes of 8 bits count as 32. A product of 4 is refused, as
    // is 0.
    UINT depth = planes * bpp;
    if (!SizeOk(width, height) || (depth != 1 && depth != 8 && depth != 16 && depth != 24 && depth != 32)) return nullptr;
    auto b = std::make_unique<BitmapObj>();
    b->surf = Surface(width, height);
    b->mono = depth == 1;
    b->bpp = static_cast<int>(depth);
    if (bits) {
        // Device-dependent rows are padded to 16 bits; monochrome 1 bits are white.
        const int rowBytes = ((width * static_cast<int>(depth) + 15) / 16) * 2;
        const auto* src = static_cast<const uint8_t*>(bits);
        const auto& def = DefaultPaletteEntries();
        for (int y = 0; y < height; ++y) {
            const uint8_t* r = src + size_t(y) * rowBytes;
            uint32_t* out = b->surf.row(y);
            for (int x = 0; x < width; ++x) {
                switch (depth) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
                case 1: out[x] = ((r[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFFFFFF : 0; break;
                case 8: {
                    // The 20 default entries stand for both ends of a 256-colour palette: 0 to 9
                    // map directly and 246 to 255 map to 10 to 19, so 250 gives entry 14, pure
                    // green. Indexes in between become entry 0, black.
                    const PALETTEENTRY& e = def[r[x] < 10 ? r[x] : r[x] >= 246 ? r[x] - 236 : 0];
                    out[x] = (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
                    break;
                }
                case 16: {
                    // Pixels are little-endian 5-5-5 with the top bit ignored.
                    uint32_t v = r[2 * x] | (uint32_t(r[2 * x + 1]) << 8);
                    uint32_t rr = (v >> 10) & 31, gg = (v >> 5) & 31, bb = v & 31;
                    // Copying the top three bits into the low ones stretches 0..31 over the full
                    // 0..255: 31 becomes 255 and 16 becomes 132.
                    out[x] = ((rr << 3 | rr >> 2) << 16) | ((gg << 3 | gg >> 2) << 8) | (bb << 3 | bb >> 2);
                    break;
                }
                case 24: out[x] = (uint32_t(r[3 * x + 2]) << 16) | (uint32_t(r[3 * x + 1]) << 8) | r[3 * x]; break;
                // Bytes are stored blue, green, red; the fourth is dropped so the pixel stays
                // 0x00RRGGBB.
                case 32: out[x] = (uint32_t(r[4 * x + 2]) << 16) | (uint32_t(r[4 * x + 1]) << 8) | r[4 * x]; break;
                }
            }
        }
    }
    return HandleOf<HBITMAP>(AddObject(std::move(b)));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    DcObj* d = LookupDC(dc);
    if (!d || !SizeOk(width, height)) return nullptr;
    if (d->monoTarget()) return CreateBitmap(width, height, 1, 1, nullptr);
    auto b = std::make_unique<BitmapObj>();
    b->surf = Surface(width, height);
    // This is only the depth reported to callers; the surface holds 32-bit pixels either way.
    b->bpp = ScreenBitsPerPixel() == 8 ? 8 : 32;
    return HandleOf<HBITMAP>(AddObject(std::move(b)));
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset)
{
    // Cleared before any check, so every failure leaves the caller with a null pointer.
    if (bits) *bits = nullptr;
    if (section) return nullptr;  // file mappings are not supported
    DcObj* d = dc ? LookupDC(dc) : nullptr;
    auto b = std::make_unique<BitmapObj>();
    if (!ParseDib(info, usage, d, &b->dibFormat)) return nullptr;
    const DibFormat& f = b->dibFormat;
    if (!SizeOk(f.width, f.height)) return nullptr;
    b->dib = true;
    b->dibBpp = f.bpp;
    b->bpp = f.bpp;
    b->topDown = f.topDown;
    if (info->bmiHeader.biSize >= sizeof(BITMAPINFOHEADER)) {
        // Longer headers are cut to the 40-byte part, and biSize is rewritten to match what is
        // kept.
        std::memcpy(&b->dibHeader, info, sizeof(BITMAPINFOHEADER));
        b->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
    } else {  // 12-byte header: described with the 40-byte one
        b->dibHeader = BITMAPINFOHEADER{};
        b->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
        b->dibHeader.biWidth = f.width;
        b->dibHeader.biHeight = f.height;
        b->dibHeader.biPlanes = 1;
        b->dibHeader.biBitCount = static_cast<WORD>(f.bpp);
    }
    b->dibHeader.biSizeImage = static_cast<DWORD>(f.imageBytes());
    // The buffer gets its final size here. Both the pointer handed to the caller and a 32-bit
    // surface view point into it, so it must not be resized while the bitmap lives.
    b->dibBits.assign(f.imageBytes(), 0);
    if (b->dibViewsBits()) {
        // A bottom-up image starts at its last stored row and steps backwards. For 4 x 3 pixels,
        // surface row 0 begins at pixel 8 and row 2 at pixel 0.
        auto* base = reinterpret_cast<uint32_t*>(b->dibBits.data());
        b->surf = f.topDown ? Surface::view(base, f.width, f.height, f.width)
                            : Surface::view(base + size_t(f.height - 1) * f.width, f.width, f.height, -f.width);
    } else {
        b->surf = Surface(f.width, f.height);
        // Zero bits mean colour 0 of the table, which need not be black, so the surface is decoded
        // even from a fresh buffer.
        b->dibToSurface();
    }
    if (bits) *bits = b->dibBits.data();
    return HandleOf<HBITMAP>(AddObject(std::move(b)));
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size)
{
    if (!LookupBitmap(bitmap) || !size) return FALSE;
    *size = SIZE{0, 0};
    return TRUE;
}

namespace {

// The palettised DIB section selected into dc with count cut to its table; null when none.
BitmapObj* ColorTableOf(HDC dc, UINT start, UINT* count, const void* colors)
{
    DcObj* d = LookupDC(dc);
    BitmapObj* b = d ? d->bitmap() : nullptr;
    if (!b || !b->dib || b->dibBpp > 8 || !colors) return nullptr;
    const UINT n = static_cast<UINT>(b->dibFormat.colors.size());
    // Must come before n - start, which is unsigned and would wrap. With 16 colours, start 10 and
    // count 20, the count becomes 6.
    if (start >= n) return nullptr;
    *count = std::min(*count, n - start);
    return b;
}

}  // namespace

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors)
{
    BitmapObj* b = ColorTableOf(dc, start, &count, colors);
    if (!b) return 0;
    for (UINT i = 0; i < count; ++i)
        b->dibFormat.colors[start + i] = (uint32_t(colors[i].rgbRed) << 16) | (uint32_t(colors[i].rgbGreen) << 8) | colors[i].rgbBlue;
    // The stored indexes don't change, but their colours do, so the whole surface is decoded
    // again.
    b->dibToSurface();
    return count;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors)
{
    BitmapObj* b = ColorTableOf(dc, start, &count, colors);
    if (!b) return 0;
    for (UINT i = 0; i < count; ++i) {
        uint32_t c = b->dibFormat.colors[start + i];
        // RGBQUAD lists blue first: 0x112233 gives blue 0x33, green 0x22, red 0x11.
        colors[i] = RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
    }
    return count;
}

}  // namespace qvp
