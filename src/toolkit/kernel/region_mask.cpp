/*
 * Derives the bounding rectangle of a region mask from its bits and hands ownership of masks to
 * bitmap records.
 */
#include "toolkit/kernel/region_mask.h"

#include <algorithm>
#include <bit>

namespace qvt {

void RegionMask::update_bounds()
{
    int32_t left = width, top = height, right = 0, bottom = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* r = row(y);
        int32_t first = -1, last = -1;
        for (int32_t i = 0; i < stride; ++i) {
            if (r[i] == 0)
                continue;
            if (first < 0)
                first = i * 8 + std::countl_zero(r[i]);
            last = i * 8 + 7 - std::countr_zero(r[i]);
        }
        if (first < 0)
            continue;
        left = std::min(left, first);
        // Right and bottom are exclusive. The clamp drops padding bits: at width 10, a set bit 15
        // would otherwise give 16.
        right = std::max(right, std::min(last + 1, width));
        top = std::min(top, y);
        bottom = y + 1;
    }
    bounds = left < right ? QVRECT{left, top, right, bottom} : QVRECT{0, 0, 0, 0};
}

void attach_region(QvBitmap& b, std::unique_ptr<RegionMask> mask)
{
    delete region_of(b);
    // The record now owns the mask through a plain integer field, so replacing it must go through
    // here.
    b.region = reinterpret_cast<uintptr_t>(mask.release());
}

}  // namespace qvt
