#include "toolkit/kernel/colorres/cell_candidates.h"

#include <algorithm>

namespace qvt {

namespace {

constexpr int32_t kCellSide = 8, kRegionSide = 32;

}  // namespace

CellCandidates::CellCandidates(const ColorTable& table) : region_set_(512, -1)
{
    all_.count = std::max<uint32_t>(table.count, 1);
    for (uint32_t i = 0; i < all_.count; ++i) {
        all_.index[i] = static_cast<uint8_t>(i);
        all_.r[i] = i < table.count ? table.entries[i].rgbRed : 0;
        all_.g[i] = i < table.count ? table.entries[i].rgbGreen : 0;
        all_.b[i] = i < table.count ? table.entries[i].rgbBlue : 0;
    }
}

void CellCandidates::narrow_body(const Set& from, const int32_t lo[3], int32_t side, Set& to, int32_t* distances)
{
    // Per channel: how far outside [lo, lo + side - 1] the entry lies, and how far its farthest end is.
    const int32_t top = side - 1;
    const auto outside = [top](int32_t v, int32_t l) { return std::max(l - v, 0) + std::max(v - l - top, 0); };
    const auto far = [top](int32_t v, int32_t l) { return std::max(v - l, l + top - v); };
    int32_t near_distance[256], far_distance[256];
    const uint32_t count = from.count;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t nr = outside(from.r[i], lo[0]), ng = outside(from.g[i], lo[1]), nb = outside(from.b[i], lo[2]);
        const int32_t fr = far(from.r[i], lo[0]), fg = far(from.g[i], lo[1]), fb = far(from.b[i], lo[2]);
        near_distance[i] = nr * nr + ng * ng + nb * nb;
        far_distance[i] = fr * fr + fg * fg + fb * fb;
    }
    const int32_t threshold = *std::min_element(far_distance, far_distance + count);
    // An entry farther from the whole cube than another entry's farthest point can never win.
    // Nor can an entry that the entry nearest to the cube's centre beats everywhere in the
    // cube (or ties with a lower index): the difference of two squared distances is linear
    // across the cube, so its largest value is at a corner, channel by channel. Every entry
    // that wins somewhere in the cube stays, so a sub-cube's entries can be sought among these.
    uint32_t centre_entry = 0;
    int32_t centre_distance = INT32_MAX;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t dr = 2 * (from.r[i] - lo[0]) - top, dg = 2 * (from.g[i] - lo[1]) - top, db = 2 * (from.b[i] - lo[2]) - top;
        const int32_t d = dr * dr + dg * dg + db * db;
        if (near_distance[i] <= threshold && d < centre_distance)
            centre_distance = d, centre_entry = i;
    }
    const int32_t kr = from.r[centre_entry], kg = from.g[centre_entry], kb = from.b[centre_entry];
    const auto worst_gain = [top](int32_t j, int32_t k, int32_t l) {
        const int32_t a = j - k;  // this channel's part of d(k) - d(j) at the corner that favours j most
        return a * (2 * (a > 0 ? l + top : l) - k - j);
    };
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (near_distance[i] <= threshold) {
            const int32_t most = worst_gain(from.r[i], kr, lo[0]) + worst_gain(from.g[i], kg, lo[1]) + worst_gain(from.b[i], kb, lo[2]);
            if (i != centre_entry && (most < 0 || (most == 0 && from.index[centre_entry] < from.index[i])))
                continue;
            to.index[n] = from.index[i];
            to.r[n] = from.r[i], to.g[n] = from.g[i], to.b[n] = from.b[i];
            if (distances != nullptr)
                distances[n] = near_distance[i];
            ++n;
        }
    to.count = n;
}

void CellCandidates::narrow(const Set& from, const int32_t lo[3], int32_t side, Set& to, int32_t* distances)
{
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        narrow_avx2(from, lo, side, to, distances);
        return;
    }
#endif
    narrow_plain(from, lo, side, to, distances);
}

void CellCandidates::narrow_plain(const Set& from, const int32_t lo[3], int32_t side, Set& to, int32_t* distances)
{
    narrow_body(from, lo, side, to, distances);
}

#if defined(__x86_64__)
void CellCandidates::narrow_avx2(const Set& from, const int32_t lo[3], int32_t side, Set& to, int32_t* distances)
{
    narrow_body(from, lo, side, to, distances);
}
#endif

uint32_t CellCandidates::of_cell(uint32_t cell, uint8_t* indexes, int32_t* distances)
{
    const uint32_t region = (cell >> 12 & 7) << 6 | (cell >> 7 & 7) << 3 | (cell >> 2 & 7);
    if (region_set_[region] < 0) {
        const int32_t lo[3] = {static_cast<int32_t>(region >> 6) * kRegionSide, static_cast<int32_t>(region >> 3 & 7) * kRegionSide,
                               static_cast<int32_t>(region & 7) * kRegionSide};
        auto set = std::make_unique<Set>();
        narrow(all_, lo, kRegionSide, *set, nullptr);
        region_set_[region] = static_cast<int32_t>(regions_.size());
        regions_.push_back(std::move(set));
    }
    const int32_t lo[3] = {static_cast<int32_t>(cell >> 10) * kCellSide, static_cast<int32_t>(cell >> 5 & 31) * kCellSide,
                           static_cast<int32_t>(cell & 31) * kCellSide};
    Set found;
    narrow(*regions_[static_cast<size_t>(region_set_[region])], lo, kCellSide, found, distances);
    std::copy(found.index, found.index + found.count, indexes);
    return found.count;
}

}  // namespace qvt
