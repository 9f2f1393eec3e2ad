#include "toolkit/kernel/colorres/nearest_color.h"

#include <algorithm>

namespace qvt {

PaletteChannels::PaletteChannels(const ColorTable& table) : r{}, g{}, b{}, count(std::max<uint32_t>(table.count, 1))
{
    for (uint32_t i = 0; i < table.count; ++i) {
        r[i] = table.entries[i].rgbRed;
        g[i] = table.entries[i].rgbGreen;
        b[i] = table.entries[i].rgbBlue;
    }
}

uint32_t cell_candidates(const PaletteChannels& palette, uint32_t cell, uint8_t* indexes, int32_t* distances)
{
    const int32_t lo_r = static_cast<int32_t>(cell >> 10) << 3, lo_g = static_cast<int32_t>(cell >> 5 & 31) << 3,
                  lo_b = static_cast<int32_t>(cell & 31) << 3;
    // Per channel: how far outside [lo, lo + 7] the entry lies, and how far its farthest end is.
    const auto outside = [](int32_t v, int32_t lo) { return std::max(lo - v, 0) + std::max(v - lo - 7, 0); };
    const auto far = [](int32_t v, int32_t lo) { return std::max(v - lo, lo + 7 - v); };
    int32_t near_distance[256], far_distance[256];
    const uint32_t count = palette.count;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t nr = outside(palette.r[i], lo_r), ng = outside(palette.g[i], lo_g), nb = outside(palette.b[i], lo_b);
        const int32_t fr = far(palette.r[i], lo_r), fg = far(palette.g[i], lo_g), fb = far(palette.b[i], lo_b);
        near_distance[i] = nr * nr + ng * ng + nb * nb;
        far_distance[i] = fr * fr + fg * fg + fb * fb;
    }
    const int32_t threshold = *std::min_element(far_distance, far_distance + count);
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
    : colors_{}, channels_(table), cell_start_(32768, -1)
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
    const uint32_t n = cell_candidates(channels_, cell, indexes, distances);
    Candidate kept[256 + kUnrolled];
    for (uint32_t i = 0; i < n; ++i)
        kept[i] = {static_cast<uint16_t>(std::min(distances[i], 65535)), indexes[i]};
    std::stable_sort(kept, kept + n, [](const Candidate& a, const Candidate& b) { return a.bound < b.bound; });
    const uint32_t stored = std::max(n, kUnrolled);
    std::fill(kept + n, kept + stored, kept[0]);  // repeats change no answer
    const auto start = static_cast<int32_t>(candidates_.size());
    candidates_.push_back({static_cast<uint16_t>(stored), 0});
    candidates_.insert(candidates_.end(), kept, kept + stored);
    cell_start_[cell] = start;
    return start;
}

}  // namespace qvt
