#include "toolkit/kernel/colorres/nearest_color.h"

#include <algorithm>
#include <cstdlib>

namespace qvt {

uint32_t cell_candidates(const int16_t (*colors)[3], uint32_t count, uint32_t cell, uint8_t* indexes, int32_t* distances)
{
    const int32_t lo[3] = {static_cast<int32_t>(cell >> 10) << 3, static_cast<int32_t>(cell >> 5 & 31) << 3,
                           static_cast<int32_t>(cell & 31) << 3};
    int32_t near_distance[256];
    int32_t threshold = INT32_MAX;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t dmin = 0, dmax = 0;
        for (int c = 0; c < 3; ++c) {
            const int32_t v = colors[i][c], a = lo[c], b = lo[c] + 7;
            const int32_t outside = v < a ? a - v : (v > b ? v - b : 0);
            const int32_t far = std::max(std::abs(v - a), std::abs(v - b));
            dmin += outside * outside;
            dmax += far * far;
        }
        near_distance[i] = dmin;
        threshold = std::min(threshold, dmax);
    }
    // An entry farther from the whole cell than another entry's farthest point can never win.
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (near_distance[i] <= threshold) {
            indexes[n] = static_cast<uint8_t>(i);
            distances[n++] = near_distance[i];
        }
    return n;
}

NearestColor::NearestColor(const ColorTable& table)
    : colors_{}, count_(std::max<uint32_t>(table.count, 1)), cell_start_(32768, -1)
{
    for (uint32_t i = 0; i < table.count; ++i) {
        colors_[i][0] = table.entries[i].rgbRed;
        colors_[i][1] = table.entries[i].rgbGreen;
        colors_[i][2] = table.entries[i].rgbBlue;
    }
    candidates_.reserve(1 << 16);
}

int32_t NearestColor::build_cell(uint32_t cell)
{
    uint8_t indexes[256];
    int32_t distances[256];
    const uint32_t n = cell_candidates(colors_, count_, cell, indexes, distances);
    Candidate kept[256];
    for (uint32_t i = 0; i < n; ++i)
        kept[i] = {static_cast<uint16_t>(std::min(distances[i], 65535)), indexes[i]};
    std::stable_sort(kept, kept + n, [](const Candidate& a, const Candidate& b) { return a.bound < b.bound; });
    const auto start = static_cast<int32_t>(candidates_.size());
    candidates_.push_back({static_cast<uint16_t>(n), 0});
    candidates_.insert(candidates_.end(), kept, kept + n);
    cell_start_[cell] = start;
    return start;
}

}  // namespace qvt
