// What the processing operations need to know about a bitmap's pixels: its layout, the
// largest value of one channel, and how grey results are formed.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"
#include "toolkit/kernel/pixel_access.h"

namespace qvt::process {

// A bitmap's channels as the operations see them.
//   palette (1-8 bits, colour order RGB/BGR): the palette entries, 8 bits per channel;
//   grey 1-8 bits: levels 0 .. 2^bpp - 1; grey 12/16 bits: 0 .. 4095 / 65535, a signed
//   bitmap's values offset by half the range (-32768 -> 0, 32767 -> 65535);
//   5-6-5 colour: worked on at 8 bits per channel (5 and 6 bits widened by bit
//   replication, narrowed back with rounding); 24/32 bits: 255; 48/64 bits: 65535.
struct ChannelSpace {
    PixelKind kind = PixelKind::Invalid;
    uint32_t max = 255;        // largest channel value
    bool is_signed = false;    // grey 12/16 bits only
    bool red_first = false;    // colour formats: red is the first byte / word in memory
};

ChannelSpace channel_space(const QvBitmap& b);

// Number of table entries an operation needs to address every channel value (max + 1).
inline uint32_t value_count(const ChannelSpace& s) { return s.max + 1; }

// The first check of every operation on a bitmap: QV_SUCCESS, or the kernel's code for a
// missing, unallocated or unsupported bitmap.
[[nodiscard]] int32_t validate_target(const QvBitmap* b);

// Grey from colour, ITU-R BT.601 luma weights (0.299, 0.587, 0.114), rounded; the same
// weights the kernel uses when it converts colour to grey.
inline uint32_t luminance(uint32_t r, uint32_t g, uint32_t b)
{
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}
inline float luminance_f(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

// 5 and 6 bit channels of 5-6-5 pixels, widened to 8 bits and narrowed back.
inline uint32_t widen5(uint32_t v) { return (v << 3) | (v >> 2); }
inline uint32_t widen6(uint32_t v) { return (v << 2) | (v >> 4); }
inline uint32_t narrow5(uint32_t v8) { return (v8 * 31 + 127) / 255; }
inline uint32_t narrow6(uint32_t v8) { return (v8 * 63 + 127) / 255; }

// Raw 12/16-bit grey word <-> unsigned channel value (see ChannelSpace).
inline uint32_t grey_word_to_value(uint16_t word, const ChannelSpace& s)
{
    if (s.is_signed) {
        const int32_t half = static_cast<int32_t>(s.max / 2 + 1);
        int32_t v = static_cast<int16_t>(word);
        v = v < -half ? -half : (v > half - 1 ? half - 1 : v);
        return static_cast<uint32_t>(v + half);
    }
    return word > s.max ? s.max : word;
}
inline uint16_t grey_value_to_word(uint32_t value, const ChannelSpace& s)
{
    if (s.is_signed)
        return static_cast<uint16_t>(static_cast<int16_t>(static_cast<int32_t>(value) -
                                                          static_cast<int32_t>(s.max / 2 + 1)));
    return static_cast<uint16_t>(value);
}

}  // namespace qvt::process
