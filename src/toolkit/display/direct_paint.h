// Painting that needs no colour work of ours: the bitmap's rows already are a 24- or 32-bit
// device-independent bitmap (blue, green, red), shown upright, unadjusted, on a deep
// context. The windowing layer then samples the destination pixels straight from them,
// with the same pixel-under-the-centre rule, in one pass.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

// True when the painting was done this way; false when it needs the general path.
bool paint_directly(QVHDC dc, int32_t device_bits, const QvBitmap& b, const QVRECT* src, const QVRECT* src_clip,
                    const QVRECT& dst, const QVRECT* dst_clip, uint32_t rop, bool only_region, int32_t* result);

}  // namespace qvt
