// One pixel at a time, for fills, pixel writes and reads (not for per-row loops): colour
// references to stored values and back, in every format of qvbitmap.h.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"
#include "toolkit/kernel/pixel_access.h"

namespace qvt {

// Luminance of an 8-bit RGB colour (ITU-R BT.601 weights 0.299, 0.587, 0.114), 0..255.
inline uint8_t luminance8(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint8_t>((r * 19595u + g * 38470u + b * 7471u + 32768u) >> 16);
}

// Index of the palette entry nearest to (r, g, b) in squared RGB distance.
uint32_t nearest_palette_index(const QVRGBQUAD* palette, uint32_t count, uint8_t r, uint8_t g, uint8_t b);

// The stored value that shows `color` (rules of qvk_fill_bitmap).
uint64_t encode_color(const QvBitmap& b, QVCOLORREF color);
// The colour reference a stored value shows.
QVCOLORREF decode_color(const QvBitmap& b, uint64_t raw);

uint64_t load_pixel(const QvBitmap& b, int32_t row, int32_t column);
void store_pixel(const QvBitmap& b, int32_t row, int32_t column, uint64_t raw);

}  // namespace qvt
