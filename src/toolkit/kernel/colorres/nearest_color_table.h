// Exact nearest palette colour (as NearestColor finds it) in one table load per pixel: a
// lookup table over all 2^24 colours, filled a cell of 8 x 8 x 8 colours at a time on the
// cell's first use, all 512 colours at once from the cell's candidates. For pixels mapped
// independently of each other (no error diffusion), where the loads overlap; a diffusing
// loop waits on each load and is better served by NearestColor's cache-sized map. The table
// (16 MiB) comes from the kernel's pool of pixel blocks, so that a conversion soon after
// another finds it mapped already.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/kernel/block_pool.h"
#include "toolkit/kernel/colorres/color_table.h"
#include "toolkit/kernel/colorres/cell_candidates.h"

namespace qvt {

class NearestColorTable {
public:
    explicit NearestColorTable(const ColorTable& table);
    ~NearestColorTable();
    NearestColorTable(const NearestColorTable&) = delete;
    NearestColorTable& operator=(const NearestColorTable&) = delete;

    // r, g, b in 0 .. 255.
    uint8_t find(int32_t r, int32_t g, int32_t b)
    {
        const uint32_t cell = static_cast<uint32_t>(r >> 3) << 10 | static_cast<uint32_t>(g >> 3) << 5 | static_cast<uint32_t>(b >> 3);
        if (!filled_[cell])
            fill_cell(cell);
        return lookup_[cell << 9 | static_cast<uint32_t>(r & 7) << 6 | static_cast<uint32_t>(g & 7) << 3 | static_cast<uint32_t>(b & 7)];
    }

    // A row of width pixels of r, g, b (b, g, r when blue_first), each channel moved by
    // offsets[x & 7] and clamped to 0 .. 255 first (an ordered dither's thresholds; all 0 for none).
    void find_row(const uint8_t* rgb, int32_t width, const int32_t offsets[8], bool blue_first, uint8_t* indexes);

private:
    void fill_cell(uint32_t cell);

    CellCandidates candidates_;
    std::unique_ptr<bool[]> filled_;  // per cell
    PixelBlock block_;                // holds lookup_
    uint8_t* lookup_;                 // per colour, cell-major; untouched until its cell fills
};

}  // namespace qvt
