/*
 * Translates between stored DIB rows and 32-bit pixels of the form 0x00RRGGBB. ParseDib comes
 * first: it checks a header and condenses it into a DibFormat with the channel masks, a full-size
 * colour table and the row size. The two readers then convert one row at a time, with fast loops
 * for common depths and PixelAt for the rest, and the writer goes the other way. The row functions
 * trust the format and do no range checks, so callers must keep columns inside the width and
 * supply enough bytes.
 */
#include "platform/gdi/dib_format.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/gdi/dc_object.h"

namespace qvp::gdi {

namespace {

// Counts the zero bits below the mask: 0x07E0 gives 5. The test for m ends the loop at once for a
// zero mask, which gives 0.
int MaskShift(uint32_t m)
{
    int s = 0;
    while (m && !(m & 1)) { m >>= 1; ++s; }
    return s;
}

// Counts the lowest unbroken run of ones, so 0x07E0 gives 6. A mask with gaps is measured only up
// to its first gap.
int MaskBits(uint32_t m)
{
    m >>= MaskShift(m);
    int n = 0;
    while (m & 1) { m >>= 1; ++n; }
    return n;
}

// Expands a channel of `bits` bits to 8 bits.
inline uint32_t Expand(uint32_t v, int bits)
{
    // Wider channels lose their low bits: a 10-bit value is shifted right by 2.
    if (bits >= 8) return v >> (bits - 8);
    // Must precede the loop, which would never end if it added zero bits each time.
    if (bits == 0) return 0;
    uint32_t out = 0;
    int have = 0;
    // Repeats the bit pattern until at least 8 bits are filled, so full intensity maps to 255. The
    // 5-bit value 10000 becomes 1000010000, and dropping the 2 extra bits gives 10000100, or 132.
    while (have < 8) { out = (out << bits) | v; have += bits; }
    return out >> (have - 8);
}

// Isolates each channel, moves it down to bit 0 and widens it to 8 bits. With 5-5-5 masks, 0x7C00
// becomes 0xFF0000.
inline uint32_t FieldPixel(uint32_t v, const uint32_t* masks)
{
    uint32_t r = Expand((v & masks[0]) >> MaskShift(masks[0]), MaskBits(masks[0]));
    uint32_t g = Expand((v & masks[1]) >> MaskShift(masks[1]), MaskBits(masks[1]));
    uint32_t b = Expand((v & masks[2]) >> MaskShift(masks[2]), MaskBits(masks[2]));
    return (r << 16) | (g << 8) | b;
}

inline uint32_t PixelAt(const DibFormat& f, const uint8_t* row, int x)
{
    switch (f.bpp) {
    // The leftmost pixel is in the highest bit: x = 10 reads bit 5 of byte 1. In the 4-bit case
    // even columns use the high half of the byte.
    case 1: return f.colors[(row[x >> 3] >> (7 - (x & 7))) & 1];
    case 4: return f.colors[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
    case 8: return f.colors[row[x]];
    case 16: {
        // Built from single bytes, so neither alignment nor the host's byte order matters.
        uint32_t v = row[2 * x] | (uint32_t(row[2 * x + 1]) << 8);
        return FieldPixel(v, f.masks);
    }
    case 24: return (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
    case 32: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return f.bitfields ? FieldPixel(v, f.masks) : (v & 0xFFFFFF);
    }
    }
    return 0;
}

// Reads four bytes to get three, so the caller must make sure a fourth byte exists after the
// pixel.
inline uint32_t Load24(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v) >> 8;
    return v & 0xFFFFFF;
}

// Finds the entry with the smallest squared RGB distance. The largest possible distance, 3 * 255 *
// 255 = 195075, is below the starting value, so any non-empty table gives a real match. Ties go to
// the lower index, an exact match ends the search, and an empty table gives 0.
int NearestColorIndex(const std::vector<uint32_t>& colors, uint32_t px)
{
    int best = 0;
    long bestD = 1L << 30;
    for (size_t i = 0; i < colors.size(); ++i) {
        long dr = long((px >> 16) & 0xFF) - long((colors[i] >> 16) & 0xFF);
        long dg = long((px >> 8) & 0xFF) - long((colors[i] >> 8) & 0xFF);
        long db = long(px & 0xFF) - long(colors[i] & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        if (d < bestD) { bestD = d; best = static_cast<int>(i); if (!d) break; }
    }
    return best;
}

}  // namespace

// On failure out may be partly filled, so it must not be used. The context may be null;
// palette-index tables then come out black.
bool ParseDib(const BITMAPINFO* info, UINT usage, DcObj* dc, DibFormat* out)
{
    if (!info || !out) return false;
    DWORD size;
    // The first field of each header kind is its size, which decides how the rest is laid out, so
    // it is read alone first.
    std::memcpy(&size, info, 4);
    const uint8_t* table;
    int entryBytes;
    DWORD clrUsed = 0, compression = BI_RGB;
    if (size == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER h;
        std::memcpy(&h, info, sizeof h);
        out->width = h.bcWidth;
        out->height = h.bcHeight;
        out->topDown = false;
        out->bpp = h.bcBitCount;
        if (h.bcPlanes != 1) return false;
        table = reinterpret_cast<const uint8_t*>(info) + size;
        // Core headers are followed by three-byte colours, the larger ones by four-byte colours.
        entryBytes = 3;
    } else if (size >= sizeof(BITMAPINFOHEADER) && size <= 124) {
        const BITMAPINFOHEADER& h = info->bmiHeader;
        out->width = h.biWidth;
        // A negative height marks top-down storage; the sign is kept in topDown and height becomes
        // positive.
        out->topDown = h.biHeight < 0;
        out->height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
        out->bpp = h.biBitCount;
        clrUsed = h.biClrUsed;
        compression = h.biCompression;
        table = reinterpret_cast<const uint8_t*>(info) + size;
        entryBytes = 4;
        if (h.biPlanes != 1) return false;
    } else {
        return false;
    }
    // These limits keep later int arithmetic in range: the widest row, 1 << 20 pixels at 32 bits,
    // takes 4 MB.
    if (out->width <= 0 || out->height <= 0 || out->width > (1 << 20) || out->height > (1 << 20)) return false;
    if (out->bpp != 1 && out->bpp != 4 && out->bpp != 8 && out->bpp != 16 && out->bpp != 24 && out->bpp != 32) return false;
    out->bitfields = false;
    if (compression == BI_BITFIELDS && (out->bpp == 16 || out->bpp == 32)) {
        // Masks follow a 40-byte header; larger headers hold them inside.
        const uint8_t* m = size == sizeof(BITMAPINFOHEADER) ? table : reinterpret_cast<const uint8_t*>(info) + 40;
        std::memcpy(out->masks, m, 12);
        // An empty mask would make its channel always 0, so such a format is refused.
        if (!out->masks[0] || !out->masks[1] || !out->masks[2]) return false;
        if (size == sizeof(BITMAPINFOHEADER)) table += 12;
        out->bitfields = true;
    } else if (compression != BI_RGB) {
        return false;
    } else if (out->bpp == 16) {
        // Assigned again despite the defaults in DibFormat, because out may still hold masks from
        // an earlier parse.
        out->masks[0] = 0x7C00; out->masks[1] = 0x03E0; out->masks[2] = 0x001F;
    }
    out->colors.clear();
    if (out->bpp <= 8) {
        // Zero means a full table, and larger counts are cut to what the depth can address. An
        // 8-bit DIB declaring 16 colours has 16 entries read and 240 left black.
        size_t n = clrUsed ? clrUsed : (1u << out->bpp);
        if (n > (1u << out->bpp)) n = 1u << out->bpp;
        // Sized for every possible index, whatever the header declares, because pixel lookups
        // index this table unchecked.
        out->colors.assign(1u << out->bpp, 0);  // unused indexes draw black
        PaletteObj* pal = dc ? dc->palette() : nullptr;
        for (size_t i = 0; i < n; ++i) {
            // In this mode the table holds 16-bit palette indexes instead of colours; an index
            // outside the palette stays black.
            if (usage == DIB_PAL_COLORS) {
                uint16_t idx;
                std::memcpy(&idx, table + 2 * i, 2);
                if (pal && idx < pal->entries.size()) {
                    const PALETTEENTRY& e = pal->entries[idx];
                    out->colors[i] = (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
                }
            } else {
                // Both entry sizes store blue, green, red in that order, so only the step between
                // entries differs.
                const uint8_t* e = table + entryBytes * i;
                out->colors[i] = (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
            }
        }
    }
    out->rowBytes = DibRowBytes(out->width, out->bpp);
    return true;
}

// x0 + count must not exceed f.width; the fast loops and PixelAt rely on it.
void ReadDibRow(const DibFormat& f, const uint8_t* row, int x0, int count, uint32_t* out)
{
    switch (f.bpp) {
    case 8:
        for (int i = 0; i < count; ++i) out[i] = f.colors[row[x0 + i]];
        return;
    case 24: {
        // Blue, green, red in memory read as one little-endian word is 0x??RRGGBB: load four
        // bytes and mask, except for a row's last pixel, whose fourth byte may lie past the buffer.
        const uint8_t* p = row + 3 * x0;
        // With width 10, x0 4 and count 6, safe is 5: columns 4 to 8 use the four-byte load and
        // column 9 is read byte by byte.
        int safe = std::min(count, f.width - 1 - x0);
        int i = 0;
        for (; i < safe; ++i, p += 3) out[i] = Load24(p);
        for (; i < count; ++i, p += 3) out[i] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        return;
    }
    case 32:
        // Only the plain layout has a fast path; custom masks fall through to the general loop at
        // the end.
        if (!f.bitfields) {
            const uint8_t* p = row + 4 * x0;
            for (int i = 0; i < count; ++i, p += 4) out[i] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            return;
        }
        break;
    default: break;
    }
    for (int i = 0; i < count; ++i) out[i] = PixelAt(f, row, x0 + i);
}

// Columns may repeat, skip or run backwards, so nothing can be carried from one pixel to the next.
void ReadDibRowMapped(const DibFormat& f, const uint8_t* row, const int* x_of, int count, uint32_t* out)
{
    switch (f.bpp) {
    case 8:
        for (int i = 0; i < count; ++i) out[i] = f.colors[row[x_of[i]]];
        return;
    case 24: {
        const int last = f.width - 1;
        for (int i = 0; i < count; ++i) {
            const uint8_t* p = row + 3 * x_of[i];
            // The last column can turn up anywhere in the table, so the check is made per pixel,
            // not once for the end of the run.
            out[i] = x_of[i] < last ? Load24(p) : (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
        return;
    }
    case 32:
        if (!f.bitfields) {
            for (int i = 0; i < count; ++i) {
                const uint8_t* p = row + 4 * x_of[i];
                out[i] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            }
            return;
        }
        break;
    default: break;
    }
    for (int i = 0; i < count; ++i) out[i] = PixelAt(f, row, x_of[i]);
}

void WriteDibRow(const DibFormat& f, const uint32_t* in, int count, uint8_t* row)
{
    switch (f.bpp) {
    case 1: case 4: case 8: {
        // Clearing is required because 1-bit and 4-bit pixels are combined into their bytes with
        // OR. It also zeroes the padding, which the deeper formats leave untouched.
        std::memset(row, 0, static_cast<size_t>(f.rowBytes));
        uint32_t lastPx = 0xFFFFFFFF;
        int lastIdx = 0;
        for (int x = 0; x < count; ++x) {
            // Remembers the previous pixel, so a run of one colour searches the table only once.
            if (in[x] != lastPx) { lastPx = in[x]; lastIdx = NearestColorIndex(f.colors, in[x] & 0xFFFFFF); }
            if (f.bpp == 8) row[x] = static_cast<uint8_t>(lastIdx);
            else if (f.bpp == 4) row[x >> 1] |= static_cast<uint8_t>(lastIdx << ((x & 1) ? 0 : 4));
            else row[x >> 3] |= static_cast<uint8_t>((lastIdx & 1) << (7 - (x & 7)));
        }
        return;
    }
    case 16:
        for (int x = 0; x < count; ++x) {
            uint32_t p = in[x];
            uint16_t v;
            // Only two 16-bit layouts are produced, 5-6-5 when the green mask says so and 5-5-5
            // otherwise. Pixel 0xFF8040 becomes 0xFC08 in the first and 0x7E08 in the second; low
            // bits are cut, not rounded.
            if (f.bitfields && f.masks[1] == 0x07E0)
                v = static_cast<uint16_t>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x1F));
            else
                v = static_cast<uint16_t>(((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x1F));
            row[2 * x] = static_cast<uint8_t>(v);
            row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
        }
        return;
    case 24:
        for (int x = 0; x < count; ++x) {
            row[3 * x] = static_cast<uint8_t>(in[x]);
            row[3 * x + 1] = static_cast<uint8_t>(in[x] >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(in[x] >> 16);
        }
        return;
    case 32:
        for (int x = 0; x < count; ++x) {
            // Clears the top byte, so the unused fourth byte is stored as 0.
            uint32_t v = in[x] & 0xFFFFFF;
            std::memcpy(row + 4 * x, &v, 4);
        }
        return;
    }
}

}  // namespace qvp::gdi
