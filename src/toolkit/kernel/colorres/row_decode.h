// Reading one stored row of any format into a common working layout, for the
// colour-resolution conversion (the format is dispatched once per row).
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

// 8-bit channels, interleaved r, g, b (3 * width bytes).
void decode_rgb8(const QvBitmap& b, int32_t y, uint8_t* rgb);
// 16-bit channels, interleaved r, g, b; 8-bit sources widen by * 257.
void decode_rgb16(const QvBitmap& b, int32_t y, uint16_t* rgb);
// Grey 0..65535 across the bitmap's value range; colour sources give their luminance.
// scratch_rgb (3 * width bytes) is used for sources of 8 bits per channel or less.
void decode_gray16(const QvBitmap& b, int32_t y, uint16_t* gray, uint8_t* scratch_rgb);

}  // namespace qvt
