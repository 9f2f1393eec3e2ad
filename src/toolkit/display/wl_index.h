// The window-level table entry of a 12/16-bit grey pixel (see qvdsp_apply_wl_table).
#pragma once

#include <algorithm>
#include <cstdint>

#include "qvtoolkit/qvbitmap.h"
#include "toolkit/kernel/pixel_access.h"

namespace qvt {

inline uint32_t wl_table_index(const QvBitmap& b, uint16_t raw, int32_t low_bit, int32_t high_bit, uint32_t length)
{
    int64_t v = is_signed(b) ? static_cast<int16_t>(raw) - static_cast<int64_t>(b.min_value) : static_cast<int64_t>(raw);
    if (low_bit >= 0 && high_bit >= low_bit && high_bit < 31)
        v = (v >> low_bit) & ((int64_t{1} << (high_bit - low_bit + 1)) - 1);
    return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, static_cast<int64_t>(length) - 1));
}

}  // namespace qvt
