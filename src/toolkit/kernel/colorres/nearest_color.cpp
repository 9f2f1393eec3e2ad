/*
 * Builds and searches the per-cell candidate lists behind an exact nearest-colour lookup. The
 * first query in a cell runs build_cell, which sorts the cell's candidates by distance bound and
 * packs them in fours, the first four into cells_ and the rest into more_quads_; search_on walks
 * that rest for as long as it could still hold a smaller key.
 */
#include "toolkit/kernel/colorres/nearest_color.h"

#include <algorithm>
#include <climits>

namespace qvt {

NearestColor::NearestColor(const ColorTable& table)
    : levels_{}, packed_{}, colors_{}, candidates_(table), cells_(32768, Quad{0, -1}), more_(32768, -1)
{
    for (uint32_t i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) {
            const QVRGBQUAD& e = table.entries[i];
            colors_[i][c] = i < table.count ? (c == 0 ? e.rgbRed : (c == 1 ? e.rgbGreen : e.rgbBlue)) : 0;
            levels_[i][c] = static_cast<float>(colors_[i][c]);
            packed_[i][c] = colors_[i][c];
        }
        packed_[i][3] = static_cast<int16_t>(i);
    }
}

int32_t NearestColor::search_on(uint32_t cell, int32_t best, __m128i rg, __m128i b0) const
{
    for (const Quad* q = &more_quads_[static_cast<size_t>(more_[cell])];; ++q) {
        best = std::min(best, least_key(q->indexes, rg, b0));
        // A bound equal to the best distance ends the walk only if the best index is 0: distance 5
        // at index 3 is key 1283, a next bound of 5 gives 1280, and a lower index may still tie.
        if (q->next_bound >= best)
            return best;
    }
}

NearestColor::Quad NearestColor::build_cell(uint32_t cell)
{
    uint8_t indexes[256];
    int32_t distances[256];
    const uint32_t n = candidates_.of_cell(cell, indexes, distances);
    struct Kept {
        int32_t bound;
        uint8_t index;
    } kept[256 + 3];
    for (uint32_t i = 0; i < n; ++i)
        kept[i] = {distances[i], indexes[i]};
    // Closest to the cell first; equal bounds keep rising indexes.
    std::stable_sort(kept, kept + n, [](const Kept& a, const Kept& b) { return a.bound < b.bound; });
    const uint32_t stored = (n + 3) / 4 * 4;
    std::fill(kept + n, kept + stored, kept[0]);  // repeats change no answer
    const auto quad = [&](uint32_t i) {
        return Quad{static_cast<uint32_t>(kept[i].index) | static_cast<uint32_t>(kept[i + 1].index) << 8 |
                        static_cast<uint32_t>(kept[i + 2].index) << 16 | static_cast<uint32_t>(kept[i + 3].index) << 24,
                    i + 4 < stored ? kept[i + 4].bound << 8 : INT32_MAX};
    };
    if (stored > 4) {
        // A position rather than a pointer, since more_quads_ may move as it grows.
        more_[cell] = static_cast<int32_t>(more_quads_.size());
        for (uint32_t i = 4; i < stored; i += 4)
            more_quads_.push_back(quad(i));
    }
    cells_[cell] = quad(0);
    return cells_[cell];
}

}  // namespace qvt
