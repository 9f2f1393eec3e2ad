// Exact nearest palette colour (squared RGB distance) at a few compares per pixel: an
// inverse colour map over 32 x 32 x 32 cells, each holding the palette entries that can be
// nearest to some colour inside it. Cells are filled on first use.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/kernel/colorres/color_table.h"

namespace qvt {

class NearestColor {
public:
    explicit NearestColor(const ColorTable& table);

    uint8_t find(int32_t r, int32_t g, int32_t b)
    {
        const uint32_t cell = static_cast<uint32_t>(r >> 3) << 10 | static_cast<uint32_t>(g >> 3) << 5 | static_cast<uint32_t>(b >> 3);
        int32_t start = cell_start_[cell];
        if (start < 0)
            start = build_cell(cell);
        const uint8_t* list = &candidates_[static_cast<size_t>(start)];
        const uint32_t n = list[0] + 1u;
        if (n == 1)
            return list[1];
        uint8_t best = list[1];
        int32_t best_distance = INT32_MAX;
        for (uint32_t i = 1; i <= n; ++i) {
            const int16_t* c = colors_[list[i]];
            const int32_t dr = r - c[0], dg = g - c[1], db = b - c[2];
            const int32_t d = dr * dr + dg * dg + db * db;
            if (d < best_distance) {
                best_distance = d;
                best = list[i];
            }
        }
        return best;
    }

    const int16_t* color(uint8_t index) const { return colors_[index]; }

private:
    int32_t build_cell(uint32_t cell);

    int16_t colors_[256][3];
    uint32_t count_;
    std::vector<int32_t> cell_start_;
    std::vector<uint8_t> candidates_;  // per cell: (count - 1), then the indexes
};

}  // namespace qvt
