/*
 * Translates single pixels between colour references and the raw numbers kept in a bitmap. Writing
 * a pixel takes encode_color and then store_pixel; reading one takes load_pixel and then
 * decode_color, so both halves must agree that the channel first in memory sits in the low bits of
 * the raw value. The record's pixel kind selects the branch at every step. No state is kept, and
 * the column is not checked, so callers must pass one inside the row.
 */
#include "toolkit/kernel/pixel_codec.h"

#include <cstring>

namespace qvt {

namespace {

// A top byte of 1 marks a colour reference as a palette index held in its low 16 bits: 0x01000005
// picks entry 5.
constexpr uint32_t kPaletteIndexTag = 0x01000000u;

// Grey level for an 8-bit luminance, in the bitmap's value range.
uint64_t gray_value(const QvBitmap& b, uint8_t level)
{
    const int64_t lo = b.min_value, hi = b.max_value;
    // Adding 127 before dividing by 255 rounds to nearest: in 0..4095, level 128 gives (524160 +
    // 127) / 255 = 2056.
    const int64_t value = lo + (static_cast<int64_t>(level) * (hi - lo) + 127) / 255;
    // Narrowing to 16 bits first keeps the upper bits of the raw value clear, so -1 is returned as
    // 0xFFFF.
    if (is_signed(b))
        return static_cast<uint16_t>(static_cast<int16_t>(value));
    return static_cast<uint64_t>(value);
}

uint8_t gray_level8(const QvBitmap& b, uint64_t raw)
{
    int64_t value = static_cast<int64_t>(raw);
    if (b.bits_per_pixel > 8 && is_signed(b))
        value = static_cast<int16_t>(static_cast<uint16_t>(raw));
    const int64_t lo = b.min_value, hi = b.max_value;
    // An empty range would divide by zero below.
    if (hi <= lo)
        return 0;
    if (value < lo)
        value = lo;
    if (value > hi)
        value = hi;
    // Adding half the span rounds to nearest, and 2056 in 0..4095 comes back as level 128.
    return static_cast<uint8_t>(((value - lo) * 255 + (hi - lo) / 2) / (hi - lo));
}

}  // namespace

uint32_t nearest_palette_index(const QVRGBQUAD* palette, uint32_t count, uint8_t r, uint8_t g, uint8_t b)
{
    uint32_t best = 0, best_distance = UINT32_MAX;
    for (uint32_t i = 0; i < count; ++i) {
        const int dr = palette[i].rgbRed - r, dg = palette[i].rgbGreen - g, db = palette[i].rgbBlue - b;
        const auto distance = static_cast<uint32_t>(dr * dr + dg * dg + db * db);
        // The strict comparison keeps the lowest index among equally near entries; an empty
        // palette leaves index 0.
        if (distance < best_distance) {
            best_distance = distance;
            best = i;
        }
    }
    return best;
}

uint64_t encode_color(const QvBitmap& b, QVCOLORREF color)
{
    const PixelKind kind = pixel_kind(b);
    const uint8_t r = QV_GetRValue(color), g = QV_GetGValue(color), bl = QV_GetBValue(color);
    const bool rgb = red_first(b);
    if (is_indexed(kind)) {
        const uint32_t count = palette_count(b);
        if ((color & 0xFF000000u) == kPaletteIndexTag)
            return (color & 0xFFFFu) < count ? (color & 0xFFFFu) : 0;
        return nearest_palette_index(palette_entries(b), count, r, g, bl);
    }
    if (is_gray(kind))
        return gray_value(b, luminance8(r, g, bl));
    const uint64_t c0 = rgb ? r : bl, c2 = rgb ? bl : r;
    switch (kind) {
    case PixelKind::Rgb565:
        return (c2 >> 3) << 11 | uint64_t(g >> 2) << 5 | (c0 >> 3);
    case PixelKind::Rgb24:
    case PixelKind::Rgb32:
        return c0 | uint64_t(g) << 8 | c2 << 16;
    case PixelKind::Rgb48:
    case PixelKind::Rgb64:
        // Multiplying by 257 repeats the byte, so 0x80 becomes 0x8080 and 255 reaches the full
        // 65535.
        return c0 * 257 | uint64_t(g * 257u) << 16 | (c2 * 257) << 32;
    default:
        return 0;
    }
}

QVCOLORREF decode_color(const QvBitmap& b, uint64_t raw)
{
    const PixelKind kind = pixel_kind(b);
    if (is_indexed(kind)) {
        const QVRGBQUAD e = palette_entry(b, static_cast<uint32_t>(raw));
        return QV_RGB(e.rgbRed, e.rgbGreen, e.rgbBlue);
    }
    if (is_gray(kind)) {
        const uint8_t level = gray_level8(b, raw);
        return QV_RGB(level, level, level);
    }
    uint32_t c0 = 0, g = 0, c2 = 0;
    switch (kind) {
    case PixelKind::Rgb565: {
        // The first channel in the name sits in the low bits: widen 5/6 bits by repetition.
        const auto w = static_cast<uint32_t>(raw);
        // For example, 31 widens to 248 | 7 = 255 and 16 to 128 | 4 = 132.
        c0 = (w & 31) << 3 | (w & 31) >> 2;
        g = (w >> 5 & 63) << 2 | (w >> 5 & 63) >> 4;
        c2 = (w >> 11 & 31) << 3 | (w >> 11 & 31) >> 2;
        break;
    }
    case PixelKind::Rgb24:
    case PixelKind::Rgb32:
        c0 = raw & 0xFF, g = raw >> 8 & 0xFF, c2 = raw >> 16 & 0xFF;
        break;
    case PixelKind::Rgb48:
    case PixelKind::Rgb64:
        c0 = (raw & 0xFFFF) >> 8, g = (raw >> 16 & 0xFFFF) >> 8, c2 = (raw >> 32 & 0xFFFF) >> 8;
        break;
    default:
        break;
    }
    return red_first(b) ? QV_RGB(c0, g, c2) : QV_RGB(c2, g, c0);
}

uint64_t load_pixel(const QvBitmap& b, int32_t row, int32_t column)
{
    const uint8_t* p = row_ptr(b, row);
    const int32_t bits = storage_bits(pixel_kind(b));
    if (bits < 8) {
        const int32_t bit = column * bits;
        // With 4 bits, column 3 starts at bit 12: byte 1, shift 0, the low half.
        return (p[bit >> 3] >> (8 - bits - (bit & 7))) & ((1u << bits) - 1);
    }
    uint64_t value = 0;
    // Copying bytes avoids unaligned reads, as 24-bit pixels start at any address; the bytes not
    // copied stay zero.
    std::memcpy(&value, p + static_cast<int64_t>(column) * (bits / 8), static_cast<size_t>(bits / 8));
    if (bits == 64)
        value &= 0x0000FFFFFFFFFFFFull;  // the fourth word is unused
    if (bits == 32)
        value &= 0x00FFFFFFu;
    return value;
}

void store_pixel(const QvBitmap& b, int32_t row, int32_t column, uint64_t raw)
{
    uint8_t* p = row_ptr(b, row);
    const int32_t bits = storage_bits(pixel_kind(b));
    if (bits < 8) {
        const int32_t bit = column * bits;
        const int32_t shift = 8 - bits - (bit & 7);
        // The mask protects the neighbours sharing the byte: 2 bits at column 1 give shift 4 and
        // mask 0x30.
        const auto mask = static_cast<uint8_t>(((1u << bits) - 1) << shift);
        p[bit >> 3] = static_cast<uint8_t>((p[bit >> 3] & ~mask) | ((raw << shift) & mask));
        return;
    }
    std::memcpy(p + static_cast<int64_t>(column) * (bits / 8), &raw, static_cast<size_t>(bits / 8));
}

}  // namespace qvt
