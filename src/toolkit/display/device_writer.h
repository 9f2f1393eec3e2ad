// Hands sampled rows to the windowing layer: in bands as 32-bit device-independent bitmaps,
// or, on contexts of 8 bits per pixel or fewer, dithered to the context's selected palette as
// 8-bit bitmaps with that palette as colour table. Rows with skipped pixels go as runs.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"
#include "toolkit/display/paint_geometry.h"
#include "toolkit/display/pixel_sampler.h"

namespace qvt {

[[nodiscard]] int32_t write_painting(QVHDC dc, int32_t device_bits, const PaintGeometry& g, const PixelSampler& sampler,
                                     uint32_t rop);

}  // namespace qvt
