/*
 * Converts one bitmap row from its stored pixel kind to interleaved r, g, b of 8 or 16 bits, or to
 * 16-bit grey. The 8-bit reading handles indexed, grey and colour layouts; the two 16-bit readings
 * take deep kinds straight from the stored words and widen the 8-bit reading for the rest. Colour
 * comes out red first whichever way the bitmap stores its channels. No state is kept between
 * calls, so rows can be decoded in any order, into buffers that the caller supplies.
 */
#include "toolkit/kernel/colorres/row_decode.h"

#include <cstring>

#include "toolkit/kernel/pixel_access.h"
#include "toolkit/kernel/pixel_codec.h"

namespace qvt {

namespace {

// Rounds to nearest: 32768 gives 128 and 65535 gives 255. The largest product, 65535 * 255, still
// fits in 32 bits.
inline uint8_t narrow16(uint32_t v) { return static_cast<uint8_t>((v * 255u + 32767u) / 65535u); }

// Sub-byte and 8-bit samples (indexes or grey levels) of one row.
inline uint32_t small_sample(const uint8_t* row, int32_t x, int32_t bits)
{
    if (bits == 8)
        return row[x];
    // The leftmost pixel sits in the high bits of a byte. For 4 bits and x = 3, bit is 12: byte 1,
    // shifted by 8 - 4 - 4 = 0, the low half.
    const int32_t bit = x * bits;
    return (row[bit >> 3] >> (8 - bits - (bit & 7))) & ((1u << bits) - 1);
}

// Grey word of a 12/16-bit row, as an offset from the bitmap's minimum.
inline uint64_t gray_offset(const QvBitmap& b, uint16_t raw)
{
    int64_t v = is_signed(b) ? static_cast<int16_t>(raw) : raw;
    if (v > b.max_value)
        v = b.max_value;
    // The minimum is applied last, so the difference below cannot be negative and wrap when made
    // unsigned.
    if (v < b.min_value)
        v = b.min_value;
    return static_cast<uint64_t>(v - b.min_value);
}

}  // namespace

void decode_rgb8(const QvBitmap& b, int32_t y, uint8_t* rgb)
{
    const PixelKind kind = pixel_kind(b);
    const uint8_t* row = row_ptr(b, y);
    const int32_t w = b.width;
    const bool rf = red_first(b);
    const int32_t bits = storage_bits(kind);
    if (is_indexed(kind)) {
        for (int32_t x = 0; x < w; ++x) {
            const QVRGBQUAD e = palette_entry(b, small_sample(row, x, bits));
            rgb[3 * x] = e.rgbRed, rgb[3 * x + 1] = e.rgbGreen, rgb[3 * x + 2] = e.rgbBlue;
        }
        return;
    }
    if (is_gray(kind) && kind != PixelKind::Gray16) {
        // Stretches the samples to 0 .. 255: a 4-bit 5 becomes 5 * 255 / 15 = 85, and 8-bit
        // samples stay as they are.
        const uint32_t top = (1u << bits) - 1;
        for (int32_t x = 0; x < w; ++x) {
            const auto level = static_cast<uint8_t>(small_sample(row, x, bits) * 255u / top);
            rgb[3 * x] = rgb[3 * x + 1] = rgb[3 * x + 2] = level;
        }
        return;
    }
    switch (kind) {
    case PixelKind::Gray16: {
        const auto* words = reinterpret_cast<const uint16_t*>(row);
        const uint64_t span = value_span(b);
        for (int32_t x = 0; x < w; ++x) {
            // Half the span is added to round to nearest; a span of 0 gives black instead of a
            // division by zero.
            const auto level = static_cast<uint8_t>(span ? (gray_offset(b, words[x]) * 255u + span / 2) / span : 0);
            rgb[3 * x] = rgb[3 * x + 1] = rgb[3 * x + 2] = level;
        }
        return;
    }
    case PixelKind::Rgb565: {
        const auto* words = reinterpret_cast<const uint16_t*>(row);
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t v = words[x];
            // The high bits are repeated below to reach the full range: 31 becomes 248 | 7 = 255
            // and 16 becomes 128 | 4 = 132.
            const auto lo = static_cast<uint8_t>((v & 31) << 3 | (v & 31) >> 2);
            const auto mid = static_cast<uint8_t>((v >> 5 & 63) << 2 | (v >> 5 & 63) >> 4);
            const auto hi = static_cast<uint8_t>((v >> 11) << 3 | (v >> 11) >> 2);
            rgb[3 * x] = rf ? lo : hi, rgb[3 * x + 1] = mid, rgb[3 * x + 2] = rf ? hi : lo;
        }
        return;
    }
    case PixelKind::Rgb24:
    case PixelKind::Rgb32: {
        const int32_t step = kind == PixelKind::Rgb24 ? 3 : 4;
        if (rf && step == 3) {
            std::memcpy(rgb, row, static_cast<size_t>(w) * 3);
            return;
        }
        // With 32-bit pixels the step passes over the fourth byte, which is not read.
        for (int32_t x = 0; x < w; ++x, row += step) {
            rgb[3 * x] = rf ? row[0] : row[2], rgb[3 * x + 1] = row[1], rgb[3 * x + 2] = rf ? row[2] : row[0];
        }
        return;
    }
    case PixelKind::Rgb48:
    case PixelKind::Rgb64: {
        const auto* words = reinterpret_cast<const uint16_t*>(row);
        const int32_t step = kind == PixelKind::Rgb48 ? 3 : 4;
        for (int32_t x = 0; x < w; ++x, words += step) {
            rgb[3 * x] = narrow16(rf ? words[0] : words[2]);
            rgb[3 * x + 1] = narrow16(words[1]);
            rgb[3 * x + 2] = narrow16(rf ? words[2] : words[0]);
        }
        return;
    }
    // Other kinds leave rgb as it was.
    default:
        return;
    }
}

void decode_rgb16(const QvBitmap& b, int32_t y, uint16_t* rgb)
{
    const PixelKind kind = pixel_kind(b);
    const int32_t w = b.width;
    if (kind == PixelKind::Rgb48 || kind == PixelKind::Rgb64) {
        const auto* words = reinterpret_cast<const uint16_t*>(row_ptr(b, y));
        const int32_t step = kind == PixelKind::Rgb48 ? 3 : 4;
        const bool rf = red_first(b);
        for (int32_t x = 0; x < w; ++x, words += step) {
            rgb[3 * x] = rf ? words[0] : words[2], rgb[3 * x + 1] = words[1], rgb[3 * x + 2] = rf ? words[2] : words[0];
        }
        return;
    }
    if (kind == PixelKind::Gray16) {
        // The null scratch row is fine here because the Gray16 branch returns before touching it.
        decode_gray16(b, y, rgb, nullptr);  // into the first third, then spread from the end backwards
        for (int32_t x = w - 1; x >= 0; --x)
            rgb[3 * x] = rgb[3 * x + 1] = rgb[3 * x + 2] = rgb[x];
        return;
    }
    // 8 bits per channel or less: widen the 8-bit reading in place, from the end backwards.
    auto* bytes = reinterpret_cast<uint8_t*>(rgb);
    decode_rgb8(b, y, bytes);
    // Byte i lies at or below word i, so going down overwrites bytes already read; going up, word
    // 0 would destroy byte 1 first. The factor 257 takes 255 to 65535.
    for (int32_t i = 3 * w - 1; i >= 0; --i)
        rgb[i] = static_cast<uint16_t>(bytes[i] * 257u);
}

// scratch_rgb needs 3 * width bytes, except for Gray16, Rgb48 and Rgb64, which do not use it.
void decode_gray16(const QvBitmap& b, int32_t y, uint16_t* gray, uint8_t* scratch_rgb)
{
    const PixelKind kind = pixel_kind(b);
    const int32_t w = b.width;
    if (kind == PixelKind::Gray16) {
        const auto* words = reinterpret_cast<const uint16_t*>(row_ptr(b, y));
        const uint64_t span = value_span(b);
        for (int32_t x = 0; x < w; ++x)
            gray[x] = static_cast<uint16_t>(span ? (gray_offset(b, words[x]) * 65535ull + span / 2) / span : 0);
        return;
    }
    if (kind == PixelKind::Rgb48 || kind == PixelKind::Rgb64) {
        const auto* words = reinterpret_cast<const uint16_t*>(row_ptr(b, y));
        const int32_t step = kind == PixelKind::Rgb48 ? 3 : 4;
        const bool rf = red_first(b);
        for (int32_t x = 0; x < w; ++x, words += step) {
            const uint32_t r = rf ? words[0] : words[2], g = words[1], bl = rf ? words[2] : words[0];
            // The weights add up to 65536, so equal channels keep their value and white stays
            // 65535. 64-bit arithmetic is needed because white plus the rounding term exceeds 32
            // bits.
            gray[x] = static_cast<uint16_t>((r * 19595ull + g * 38470ull + bl * 7471ull + 32768) >> 16);
        }
        return;
    }
    // 8 bits per channel or less: luminance of the 8-bit reading, widened.
    decode_rgb8(b, y, scratch_rgb);
    for (int32_t x = 0; x < w; ++x)
        gray[x] = static_cast<uint16_t>(luminance8(scratch_rgb[3 * x], scratch_rgb[3 * x + 1], scratch_rgb[3 * x + 2]) * 257u);
}

}  // namespace qvt
