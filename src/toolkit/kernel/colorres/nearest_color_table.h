// Exact nearest palette colour (as NearestColor finds it) in two table loads per pixel, for
// pixels mapped independently of each other (no error diffusion), where the loads overlap.
// A coarse table over 4 x 4 x 4 blocks of the colour cube names, per block, 64 bytes that
// hold the nearest entry of each of the block's colours: one of 256 shared blocks (every
// byte the same index) when the whole block has one nearest entry, else a block of its own,
// allocated in order of first use. A typical palette leaves most of a photo's pixels in
// blocks of one entry, and the blocks of their own stay few, so the lookups hit the cache
// rather than a 16 MiB table. Filled an 8 x 8 x 8 cell (eight blocks) at a time on the
// cell's first use, all 512 colours at once from the cell's candidates. The storage comes
// from the kernel's pool of pixel blocks; only the pages of blocks in use are touched.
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
        const uint32_t at = block_of(r, g, b);
        if (coarse_[at] == kUnfilled)
            fill_cell(at >> 3);
        return fine_[coarse_[at] + in_block(r, g, b)];
    }

    // A row of width pixels of r, g, b (b, g, r when blue_first), each channel moved by
    // offsets[x & 7] and clamped to 0 .. 255 first (an ordered dither's thresholds; all 0 for none).
    void find_row(const uint8_t* rgb, int32_t width, const int32_t offsets[8], bool blue_first, uint8_t* indexes);

    // The coarse table's entry: the cell (r >> 3, g >> 3, b >> 3) times 8 plus the block in
    // it; and the colour's place in its block's 64 bytes.
    static uint32_t block_of(int32_t r, int32_t g, int32_t b)
    {
        return static_cast<uint32_t>((r & 0xF8) << 10 | (g & 0xF8) << 5 | (b & 0xF8) | (r & 4) | (g & 4) >> 1 | (b & 4) >> 2);
    }
    static uint32_t in_block(int32_t r, int32_t g, int32_t b) { return static_cast<uint32_t>((r & 3) << 4 | (g & 3) << 2 | (b & 3)); }

    static constexpr uint32_t kUnfilled = UINT32_MAX;

private:
    void fill_cell(uint32_t cell);
    int32_t vector_row(const uint8_t* rgb, int32_t width, const int32_t offsets[8], bool blue_first, uint8_t* indexes);

    CellCandidates candidates_;
    PixelBlock block_;   // holds coarse_, then fine_
    uint32_t* coarse_;   // per 4 x 4 x 4 block: where its 64 bytes start in fine_, or kUnfilled
    uint8_t* fine_;      // 256 blocks of one index each, then the blocks of their own
    uint32_t fine_used_; // bytes of fine_ in use
};

}  // namespace qvt
