/*
 * Packs one row of working samples into a bitmap's stored pixels, overwriting what the row held.
 * Each function finds the row from the record and settles its packing once, before the pixel loop.
 * None of them checks that the bitmap has a format it can write, so the caller must pick the
 * function that matches. Formats of 24 bits and more share one channel loop, while 5-6-5 and
 * samples below 8 bits are packed by shifting.
 */
#include "toolkit/kernel/colorres/row_encode.h"

#include <cstring>

#include "toolkit/kernel/pixel_access.h"

namespace qvt {

namespace {

// Interleaved r, g, b into pixels of `step` channels in the stored order (a fourth is zeroed).
template <typename T>
void store_channels(T* out, const T* rgb, int32_t width, int32_t step, bool red_first)
{
    for (int32_t x = 0; x < width; ++x, rgb += 3, out += step) {
        out[0] = red_first ? rgb[0] : rgb[2];
        out[1] = rgb[1];
        out[2] = red_first ? rgb[2] : rgb[0];
        if (step == 4)
            out[3] = 0;
    }
}

}  // namespace

void encode_gray16(const QvBitmap& b, int32_t y, const uint16_t* gray)
{
    auto* words = row_as<uint16_t>(b, y);
    const int64_t lo = b.min_value;
    const uint64_t span = value_span(b);
    for (int32_t x = 0; x < b.width; ++x) {
        // Adding 32767 rounds to nearest: for a range of 0 to 4095, grey 32768 gives 2048. A span
        // of 0 writes the minimum everywhere.
        const int64_t v = lo + static_cast<int64_t>((gray[x] * span + 32767) / 65535);
        words[x] = static_cast<uint16_t>(v);  // two's complement for signed bitmaps
    }
}

void encode_rgb8(const QvBitmap& b, int32_t y, const uint8_t* rgb)
{
    const PixelKind kind = pixel_kind(b);
    const bool rf = red_first(b);
    uint8_t* row = row_ptr(b, y);
    if (kind == PixelKind::Rgb565) {
        auto* words = reinterpret_cast<uint16_t*>(row);
        for (int32_t x = 0; x < b.width; ++x, rgb += 3) {
            // The first channel in stored order takes the low five bits: pure red packs to 0x001F
            // when red is first, else 0xF800.
            const uint32_t lo = rf ? rgb[0] : rgb[2], hi = rf ? rgb[2] : rgb[0];
            words[x] = static_cast<uint16_t>((hi >> 3) << 11 | uint32_t(rgb[1] >> 2) << 5 | (lo >> 3));
        }
        return;
    }
    const int32_t step = kind == PixelKind::Rgb24 ? 3 : 4;
    if (rf && step == 3) {
        std::memcpy(row, rgb, static_cast<size_t>(b.width) * 3);
        return;
    }
    store_channels(row, rgb, b.width, step, rf);
}

void encode_rgb16(const QvBitmap& b, int32_t y, const uint16_t* rgb)
{
    store_channels(row_as<uint16_t>(b, y), rgb, b.width, pixel_kind(b) == PixelKind::Rgb48 ? 3 : 4, red_first(b));
}

void encode_samples(const QvBitmap& b, int32_t y, const uint8_t* samples)
{
    uint8_t* row = row_ptr(b, y);
    const int32_t bits = storage_bits(pixel_kind(b));
    if (bits == 8) {
        std::memcpy(row, samples, static_cast<size_t>(b.width));
        return;
    }
    // The loop below only ORs bits in, so old pixels must be cleared first.
    std::memset(row, 0, static_cast<size_t>(b.stride));
    const int32_t per_byte = 8 / bits;
    // The leftmost pixel takes the highest bits: at 2 bits, x = 5 goes into byte 1, shifted left
    // by 4. Samples are not masked, so a value too large for its width would spill into its
    // neighbour.
    for (int32_t x = 0; x < b.width; ++x)
        row[x / per_byte] |= static_cast<uint8_t>(samples[x] << (8 - bits * (x % per_byte + 1)));
}

}  // namespace qvt
