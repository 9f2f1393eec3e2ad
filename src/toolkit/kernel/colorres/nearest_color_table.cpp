#include "toolkit/kernel/colorres/nearest_color_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "toolkit/kernel/kernel_state.h"

namespace qvt {

namespace {

constexpr uint32_t kCells = 32768;
constexpr int32_t kCellColors = 512;
constexpr size_t kTableBytes = size_t{kCells} * kCellColors;

}  // namespace

NearestColorTable::NearestColorTable(const ColorTable& table)
    : candidates_(table), filled_(new bool[kCells]()), block_(kernel_state().blocks.acquire(kTableBytes, false))
{
    if (block_.data == nullptr)
        throw std::bad_alloc();
    lookup_ = block_.data;
}

NearestColorTable::~NearestColorTable() { kernel_state().blocks.release(block_); }

void NearestColorTable::find_row(const uint8_t* rgb, int32_t width, const int32_t offsets[8], bool blue_first, uint8_t* indexes)
{
    // Levels -128 .. 383 (a channel plus an offset of at most half the range) clamped by table.
    static const auto clamped = [] {
        std::array<uint8_t, 512> t{};
        for (int32_t v = 0; v < 512; ++v)
            t[static_cast<size_t>(v)] = static_cast<uint8_t>(std::clamp(v - 128, 0, 255));
        return t;
    }();
    const uint8_t* clamp = clamped.data() + 128;
    const int32_t red = blue_first ? 2 : 0, blue = 2 - red;
    for (int32_t x = 0; x < width; ++x, rgb += 3) {
        const int32_t t = offsets[x & 7];
        indexes[x] = find(clamp[rgb[red] + t], clamp[rgb[1] + t], clamp[rgb[blue] + t]);
    }
}

void NearestColorTable::fill_cell(uint32_t cell)
{
    const int32_t lo[3] = {static_cast<int32_t>(cell >> 10) << 3, static_cast<int32_t>(cell >> 5 & 31) << 3,
                           static_cast<int32_t>(cell & 31) << 3};
    uint8_t candidates[256];
    int32_t distances[256];
    const uint32_t n = candidates_.of_cell(cell, candidates, distances);

    uint8_t* out = &lookup_[static_cast<size_t>(cell) * kCellColors];
    if (n == 1) {
        std::memset(out, candidates[0], kCellColors);
    } else {
        // Candidates in rising index order with a strict comparison: equals keep the lowest
        // index. A squared distance is a sum of one part per (r, g) pair of the cell and one
        // per b, so the loop over a pair's eight colours is two adds and selects, vectorised.
        int32_t best[kCellColors], best_index[kCellColors];
        std::fill(best, best + kCellColors, INT32_MAX);
        std::fill(best_index, best_index + kCellColors, int32_t{candidates[0]});
        for (uint32_t k = 0; k < n; ++k) {
            const int32_t index = candidates[k];
            const int32_t dr = lo[0] - candidates_.red()[index], dg = lo[1] - candidates_.green()[index], db = lo[2] - candidates_.blue()[index];
            int32_t blue_part[8];
            for (int32_t b = 0; b < 8; ++b)
                blue_part[b] = (db + b) * (db + b);
            for (int32_t rg = 0; rg < 64; ++rg) {
                const int32_t er = dr + (rg >> 3), eg = dg + (rg & 7);
                const int32_t red_green = er * er + eg * eg;
                int32_t* cell_best = best + 8 * rg;
                int32_t* cell_index = best_index + 8 * rg;
                for (int32_t b = 0; b < 8; ++b) {
                    const int32_t d = red_green + blue_part[b];
                    const bool nearer = d < cell_best[b];
                    cell_best[b] = nearer ? d : cell_best[b];
                    cell_index[b] = nearer ? index : cell_index[b];
                }
            }
        }
        for (int32_t i = 0; i < kCellColors; ++i)
            out[i] = static_cast<uint8_t>(best_index[i]);
    }
    filled_[cell] = true;
}

}  // namespace qvt
