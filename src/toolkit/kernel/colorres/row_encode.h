// Writing one row of the working layouts (see row_decode.h) into a stored format.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

// 12/16-bit grey from grey 0..65535 across the bitmap's value range.
void encode_gray16(const QvBitmap& b, int32_t y, const uint16_t* gray);
// 16 (5-6-5), 24 and 32 bits from interleaved 8-bit r, g, b.
void encode_rgb8(const QvBitmap& b, int32_t y, const uint8_t* rgb);
// 48 and 64 bits from interleaved 16-bit r, g, b.
void encode_rgb16(const QvBitmap& b, int32_t y, const uint16_t* rgb);
// 1, 2, 4 or 8-bit samples (palette indexes or grey levels), one byte each in `samples`.
void encode_samples(const QvBitmap& b, int32_t y, const uint8_t* samples);

}  // namespace qvt
