// The optimised palette of an image: a histogram over a 5-6-5 bit colour space, split into
// boxes by greatest squared error (each cut where it leaves the least error, a variance-based
// median cut), then refined by weighted k-means on the histogram.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/kernel/colorres/color_table.h"

namespace qvt {

class PaletteOptimizer {
public:
    PaletteOptimizer();

    // Counts one row of interleaved 8-bit r, g, b.
    void add_row(const uint8_t* rgb, int32_t width);
    // At most max_colors (1..256) colours for the counted pixels.
    ColorTable palette(uint32_t max_colors) const;

private:
    struct Bin {
        uint64_t count = 0;
        uint64_t sum[3] = {0, 0, 0};
    };
    std::vector<Bin> bins_;  // 65536, indexed by the 5-6-5 code
};

}  // namespace qvt
