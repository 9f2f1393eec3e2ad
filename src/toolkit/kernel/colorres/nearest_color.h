// Exact nearest palette colour (squared RGB distance, the lowest index among equals) at a
// few compares per pixel: an inverse colour map over 32 x 32 x 32 cells, each holding the
// palette entries that can be nearest to some colour inside it, closest to the cell first,
// with a lower bound of each one's distance to the cell. The search stops at the first entry
// whose bound exceeds the best distance found. Cells are filled on first use; the map stays
// small (a few hundred KiB) so that it lives in the cache however the colours jump.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolkit/kernel/colorres/color_table.h"

namespace qvt {

// A palette's colours one channel per array, so that a pass over all entries vectorises.
struct PaletteChannels {
    explicit PaletteChannels(const ColorTable& table);
    int32_t r[256], g[256], b[256];
    uint32_t count;  // at least 1 (an empty table is black)
};

// The entries of `palette` that can be nearest to some colour of the 8 x 8 x 8 cell
// (r >> 3 << 10 | g >> 3 << 5 | b >> 3), in rising index order, with the squared distance of
// each to the cell; answers how many.
uint32_t cell_candidates(const PaletteChannels& palette, uint32_t cell, uint8_t* indexes, int32_t* distances);

class NearestColor {
public:
    explicit NearestColor(const ColorTable& table);

    // r, g, b in 0 .. 255.
    uint8_t find(int32_t r, int32_t g, int32_t b)
    {
        const uint32_t cell = static_cast<uint32_t>(r >> 3) << 10 | static_cast<uint32_t>(g >> 3) << 5 | static_cast<uint32_t>(b >> 3);
        int32_t start = cell_start_[cell];
        if (start < 0)
            start = build_cell(cell);
        // Keys of distance and index: the least key is the nearest entry, the lowest index
        // among equals. Every list holds at least kUnrolled entries (padded with repeats), which
        // are compared without a branch; more are visited only while their bound allows.
        const Candidate* list = &candidates_[static_cast<size_t>(start)];
        const uint32_t n = list[0].bound;  // the head holds the count
        int32_t best = INT32_MAX;
        for (uint32_t i = 1; i <= kUnrolled; ++i)
            best = std::min(best, key(r, g, b, list[i].index));
        for (uint32_t i = kUnrolled + 1; i <= n && static_cast<int32_t>(list[i].bound) << 8 < best; ++i)
            best = std::min(best, key(r, g, b, list[i].index));
        return static_cast<uint8_t>(best & 255);
    }

    const int16_t* color(uint8_t index) const { return colors_[index]; }

private:
    struct Candidate {
        uint16_t bound;  // the squared distance to the cell, at most 65535
        uint8_t index;
    };

    static constexpr uint32_t kUnrolled = 4;

    int32_t key(int32_t r, int32_t g, int32_t b, uint8_t index) const
    {
        const int16_t* c = colors_[index];
        const int32_t dr = r - c[0], dg = g - c[1], db = b - c[2];
        return (dr * dr + dg * dg + db * db) << 8 | index;
    }
    int32_t build_cell(uint32_t cell);

    int16_t colors_[256][3];
    PaletteChannels channels_;
    std::vector<int32_t> cell_start_;
    std::vector<Candidate> candidates_;  // per cell: a head holding the count, then the entries
};

}  // namespace qvt
