#include "toolkit/kernel/colorres/ditherer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace qvt {

namespace {

constexpr int32_t kPad = 3;   // widest reach of a kernel to either side
constexpr int32_t kRows = 4;  // the current row and three below (Stevenson-Arce)

struct Tap {
    int8_t dx, dy;
    int16_t weight;
};

// Error-diffusion kernels: taps to the right on this row and on the rows below.
// Weights and divisors as published by their authors (see e.g. Ulichney, "Digital Halftoning").
struct Floyd {
    static constexpr Tap taps[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
    static constexpr int32_t divisor = 16;
};
struct Stucki {
    static constexpr Tap taps[] = {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4},
                                   {2, 1, 2}, {-2, 2, 1}, {-1, 2, 2}, {0, 2, 4}, {1, 2, 2}, {2, 2, 1}};
    static constexpr int32_t divisor = 42;
};
struct Burkes {
    static constexpr Tap taps[] = {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}};
    static constexpr int32_t divisor = 32;
};
struct Sierra {
    static constexpr Tap taps[] = {{1, 0, 5}, {2, 0, 3}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5}, {1, 1, 4},
                                   {2, 1, 2}, {-1, 2, 2}, {0, 2, 3}, {1, 2, 2}};
    static constexpr int32_t divisor = 32;
};
struct Jarvis {
    static constexpr Tap taps[] = {{1, 0, 7}, {2, 0, 5}, {-2, 1, 3}, {-1, 1, 5}, {0, 1, 7}, {1, 1, 5},
                                   {2, 1, 3}, {-2, 2, 1}, {-1, 2, 3}, {0, 2, 5}, {1, 2, 3}, {2, 2, 1}};
    static constexpr int32_t divisor = 48;
};
struct Stevenson {
    static constexpr Tap taps[] = {{2, 0, 32}, {-3, 1, 12}, {-1, 1, 26}, {1, 1, 30}, {3, 1, 16}, {-2, 2, 12},
                                   {0, 2, 26}, {2, 2, 12}, {-3, 3, 5}, {-1, 3, 12}, {1, 3, 12}, {3, 3, 5}};
    static constexpr int32_t divisor = 200;
};

// 8x8 Bayer matrix (dispersed dots) and a clustered-dot matrix of the same size, 0..63.
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42}, {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41}, {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};
constexpr uint8_t kClustered[8][8] = {
    {24, 10, 12, 26, 35, 47, 49, 37}, {8, 0, 2, 14, 45, 59, 61, 51}, {22, 6, 4, 16, 43, 57, 63, 53},
    {30, 20, 18, 28, 33, 41, 55, 39}, {34, 46, 48, 36, 25, 11, 13, 27}, {44, 58, 60, 50, 9, 1, 3, 15},
    {42, 56, 62, 52, 23, 7, 5, 17}, {32, 40, 54, 38, 31, 21, 19, 29},
};

inline int32_t clamp8(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
inline float clamp_level(float v) { return v < 0.f ? 0.f : (v > 255.f ? 255.f : v); }

// A kernel's weights as fractions of the error.
template <typename Kernel>
struct Shares {
    static constexpr size_t count = std::size(Kernel::taps);
    float of[count];
    constexpr Shares() : of()
    {
        for (size_t i = 0; i < count; ++i)
            of[i] = static_cast<float>(Kernel::taps[i].weight) / static_cast<float>(Kernel::divisor);
    }
};

bool all_gray(const ColorTable& t)
{
    for (uint32_t i = 0; i < t.count; ++i)
        if (t.entries[i].rgbRed != t.entries[i].rgbGreen || t.entries[i].rgbGreen != t.entries[i].rgbBlue)
            return false;
    return true;
}


}  // namespace

Ditherer::Ditherer(DitherMethod method, const ColorTable& table, int32_t width)
    : method_(method), nearest_(table), width_(width)
{
    // Threshold amplitude: the step between neighbouring levels of one channel.
    const uint32_t n = std::max<uint32_t>(table.count, 2);
    const double per_channel = all_gray(table) ? n : std::max(2.0, std::round(std::cbrt(static_cast<double>(n))));
    spread_ = static_cast<int32_t>(255.0 / (per_channel - 1));
    if (method == DitherMethod::None || method == DitherMethod::Ordered || method == DitherMethod::Clustered)
        lookup_ = std::make_unique<NearestColorTable>(table);
    else
        errors_.assign(static_cast<size_t>(kRows) * (width + 2 * kPad) * 3, 0);
}

// The whole error of every pixel goes on, fractions included: the wanted colour is the
// source plus the errors it received, clamped to the channel range; the error is that
// colour minus the palette colour chosen for it. Nothing is rounded away or clipped, so a
// flat area keeps its mean colour (where the palette can reach it).
template <typename Kernel, bool kCollect>
void Ditherer::diffuse_row(const uint8_t* rgb, uint8_t* indexes)
{
    static constexpr Shares<Kernel> shares;
    const size_t row_len = static_cast<size_t>(width_ + 2 * kPad) * 3;
    float* rows[kRows];
    for (int32_t i = 0; i < kRows; ++i)
        rows[i] = errors_.data() + static_cast<size_t>((first_row_ + i) % kRows) * row_len + kPad * 3;
    const float* here = rows[0];
    for (int32_t x = 0; x < width_; ++x, rgb += 3) {
        const float r = clamp_level(rgb[0] + here[3 * x]);
        const float g = clamp_level(rgb[1] + here[3 * x + 1]);
        const float b = clamp_level(rgb[2] + here[3 * x + 2]);
        const uint8_t index = nearest_.find(static_cast<int32_t>(r + 0.5f), static_cast<int32_t>(g + 0.5f),
                                            static_cast<int32_t>(b + 0.5f));
        indexes[x] = index;
        if constexpr (kCollect) {
            double* sum = sums_->sum[index];
            sum[0] += r, sum[1] += g, sum[2] += b;
            sums_->count[index] += 1;
        }
        const int16_t* c = nearest_.color(index);
        const float er = r - c[0], eg = g - c[1], eb = b - c[2];
        for (size_t i = 0; i < shares.count; ++i) {
            const Tap& t = Kernel::taps[i];
            float* cell = rows[t.dy] + 3 * (x + t.dx);
            cell[0] += er * shares.of[i];
            cell[1] += eg * shares.of[i];
            cell[2] += eb * shares.of[i];
        }
    }
    // The current row's errors are used up: clear it and make it the farthest row below.
    std::memset(rows[0] - kPad * 3, 0, row_len * sizeof(float));
    first_row_ = (first_row_ + 1) % kRows;
}

void Ditherer::threshold_row(const uint8_t* rgb, int32_t y, uint8_t* indexes, const uint8_t (*matrix)[8])
{
    const uint8_t* line = matrix[y & 7];
    // One matrix column at a time: pixels sharing an offset are neighbours in colour too, so
    // their lookups mostly hit the same cells of the table while those are in the cache.
    for (int32_t phase = 0; phase < 8 && phase < width_; ++phase) {
        // Offsets from -spread/2 to +spread/2 around each level.
        const int32_t offset = ((2 * line[phase] + 1) * spread_) / 128 - spread_ / 2;
        for (int32_t x = phase; x < width_; x += 8) {
            const uint8_t* p = rgb + 3 * x;
            indexes[x] = lookup_->find(clamp8(p[0] + offset), clamp8(p[1] + offset), clamp8(p[2] + offset));
        }
    }
}

template <typename Kernel>
void Ditherer::diffuse(const uint8_t* rgb, uint8_t* indexes)
{
    if (sums_ != nullptr)
        diffuse_row<Kernel, true>(rgb, indexes);
    else
        diffuse_row<Kernel, false>(rgb, indexes);
}

void Ditherer::map_row(const uint8_t* rgb, int32_t y, uint8_t* indexes)
{
    switch (method_) {
    case DitherMethod::None:
        for (int32_t x = 0; x < width_; ++x)
            indexes[x] = lookup_->find(rgb[3 * x], rgb[3 * x + 1], rgb[3 * x + 2]);
        return;
    case DitherMethod::Floyd: diffuse<Floyd>(rgb, indexes); return;
    case DitherMethod::Stucki: diffuse<Stucki>(rgb, indexes); return;
    case DitherMethod::Burkes: diffuse<Burkes>(rgb, indexes); return;
    case DitherMethod::Sierra: diffuse<Sierra>(rgb, indexes); return;
    case DitherMethod::Stevenson: diffuse<Stevenson>(rgb, indexes); return;
    case DitherMethod::Jarvis: diffuse<Jarvis>(rgb, indexes); return;
    case DitherMethod::Ordered: threshold_row(rgb, y, indexes, kBayer); return;
    case DitherMethod::Clustered: threshold_row(rgb, y, indexes, kClustered); return;
    }
}

}  // namespace qvt
