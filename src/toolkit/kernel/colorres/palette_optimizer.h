// The optimised palette of an image. An image of at most as many distinct colours as asked
// for gets exactly those colours. Otherwise: a histogram over a 5-6-5 bit colour space (each
// cell keeps the sum of its colours, so its mean is exact), split into boxes by greatest
// squared error (each cut where it leaves the least error: a variance-based median cut), then
// refined by weighted k-means on the histogram until a pass gains little.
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
    // At most max_colors (1..256) colours for the counted pixels, no two alike; black when
    // nothing was counted. The same pixels give the same palette.
    ColorTable palette(uint32_t max_colors) const;

private:
    struct Bin {
        uint64_t count = 0;
        uint64_t sum[3] = {0, 0, 0};
    };
    void note_distinct(const uint8_t* rgb, int32_t width);

    std::vector<Bin> bins_;  // 65536, indexed by the 5-6-5 code
    // The distinct colours (0xRRGGBB) while there are at most 256: open addressing, kNoColour
    // marks a free slot. Released once a 257th colour turns up.
    std::vector<uint32_t> distinct_;
    uint32_t distinct_count_ = 0;
    bool many_colours_ = false;
};

}  // namespace qvt
