#include "toolkit/process/halftone_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/threshold_rows.h"
#include "toolkit/process/vectorize.h"

namespace qvt::process {

namespace {

constexpr int32_t kTexture = 1 << kTextureBits;  // samples per side of a rotated cell

QV_ROW_BODY uint16_t Limit(float threshold) { return static_cast<uint16_t>(threshold * 65280.0f); }

// A position in cells as the fraction of its cell in 32 bits (wrapping is the floor).
uint32_t CellFraction(double cells) { return static_cast<uint32_t>(static_cast<int64_t>(std::floor(std::ldexp(cells - std::floor(cells), 32)))); }
uint32_t CellStep(double cells) { return static_cast<uint32_t>(static_cast<int64_t>(std::llround(std::ldexp(cells - std::floor(cells), 32)))); }

// Spot value at a cell position (u, v in -0.5 .. 0.5); larger values turn black first.
double spot(int32_t type, double u, double v)
{
    switch (type) {
    case QV_HALFTONE_SQUARE:  // Chebyshev distance, Euclid breaking ties inside a ring
        return -(std::max(std::abs(u), std::abs(v)) + 1e-3 * (u * u + v * v));
    case QV_HALFTONE_ELLIPSE: return -(u * u + 4.0 * v * v);
    case QV_HALFTONE_LINES: return -std::abs(v);
    default: return -(u * u + v * v);  // round dots
    }
}

// Thresholds of an n x n cell from the ranks of the spot function at the sample centres.
std::vector<float> ranked_cell(int32_t type, int32_t n)
{
    const size_t count = static_cast<size_t>(n) * n;
    std::vector<double> value(count);
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i)
            value[static_cast<size_t>(j) * n + i] = spot(type, (i + 0.5) / n - 0.5, (j + 0.5) / n - 0.5);
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    // Highest spot value first: it gets the highest threshold and turns black first.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return value[a] < value[b]; });
    std::vector<float> cell(count);
    for (size_t rank = 0; rank < count; ++rank)
        cell[order[rank]] = static_cast<float>((static_cast<double>(rank) + 0.5) / static_cast<double>(count));
    return cell;
}

// A fixed pseudo-random threshold for a grain (integer hash, "lowbias32" by C. Wellons).
QV_ROW_BODY float random_threshold(uint32_t gx, uint32_t gy)
{
    uint32_t h = gx * 0x9E3779B1u ^ (gy + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return (static_cast<float>(h >> 8) + 0.5f) / 16777216.0f;
}

// Limits of grains 0 .. count - 1 of grain row gy, in a loop the compiler vectorises.
QV_VECTOR_CLONES void random_limits(uint32_t gy, int32_t count, uint16_t* __restrict out)
{
    for (int32_t g = 0; g < count; ++g)
        out[g] = Limit(random_threshold(static_cast<uint32_t>(g), gy));
}

}  // namespace

HalftoneScreen::HalftoneScreen(int32_t type, int32_t angle, int32_t dimension)
    : type_(type), cell_(dimension),
      rotated_(type == QV_HALFTONE_DOTS || type == QV_HALFTONE_DOTS_WIDE ||
               type == QV_HALFTONE_ELLIPSE || type == QV_HALFTONE_LINES),
      texture_size_(dimension)
{
    if (type == QV_HALFTONE_DOTS)
        cell_ = 6;
    else if (type == QV_HALFTONE_DOTS_WIDE)
        cell_ = 12;
    if (type == QV_HALFTONE_RANDOM) {
        cell_ = std::max(1, dimension / 2);
        return;
    }
    if (rotated_) {
        const double radians = angle / 100.0 * std::numbers::pi / 180.0;
        cos_ = std::cos(radians);
        sin_ = std::sin(radians);
        texture_size_ = kTexture;
    }
    texture_ = ranked_cell(type, texture_size_);
    if (!rotated_)
        return;
    for (float t : texture_)
        texture_limits_.push_back(Limit(t));
    const double inv = 1.0 / cell_;
    du_ = CellStep(inv * cos_);
    dv_ = CellStep(inv * sin_);
    texel_pairs_.resize(kTexelPairs);
    make_texel_pairs(texture_limits_.data(), du_, dv_, texel_pairs_.data());
}

void HalftoneScreen::row(int32_t y, int32_t width, float* thresholds) const
{
    if (type_ == QV_HALFTONE_RANDOM) {
        // One hash per grain, spread over its columns.
        const auto gy = static_cast<uint32_t>(y / cell_);
        for (int32_t x0 = 0, gx = 0; x0 < width; x0 += cell_, ++gx) {
            const float t = random_threshold(static_cast<uint32_t>(gx), gy);
            std::fill(thresholds + x0, thresholds + std::min(width, x0 + cell_), t);
        }
        return;
    }
    if (!rotated_) {
        const float* cell_row = texture_.data() + static_cast<size_t>(y % cell_) * cell_;
        for (int32_t x = 0; x < width; ++x)
            thresholds[x] = cell_row[x % cell_];
        return;
    }
    // Screen coordinates turned by the angle (counter-clockwise on the picture, whose y axis
    // points down), in cells; the fraction picks the texture sample.
    const double inv = 1.0 / cell_;
    const double fy = (y + 0.5) * inv;
    for (int32_t x = 0; x < width; ++x) {
        const double fx = (x + 0.5) * inv;
        const double u = fx * cos_ - fy * sin_;
        const double v = fx * sin_ + fy * cos_;
        const auto iu = static_cast<int32_t>((u - std::floor(u)) * texture_size_);
        const auto iv = static_cast<int32_t>((v - std::floor(v)) * texture_size_);
        thresholds[x] = texture_[static_cast<size_t>(std::min(iv, texture_size_ - 1)) * texture_size_ +
                                 std::min(iu, texture_size_ - 1)];
    }
}

void HalftoneScreen::limits(int32_t y, int32_t width, float* scratch, uint16_t* out) const
{
    if (type_ == QV_HALFTONE_RANDOM) {
        // The grains' limits first (at the row's end, where they are read before they are
        // overwritten: grain g lands on columns g * cell_ and on), then spread over their
        // columns.
        const int32_t grains = (width + cell_ - 1) / cell_;
        uint16_t* grain = out + (width - grains);
        random_limits(static_cast<uint32_t>(y / cell_), grains, grain);
        const int32_t whole = width / cell_;  // grains with all their columns in the row
        uint16_t* at = out;
        for (int32_t g = 0; g < whole; ++g) {
            const uint16_t limit = grain[g];
            for (int32_t k = 0; k < cell_; ++k)
                *at++ = limit;
        }
        if (whole < grains) {
            const uint16_t limit = grain[whole];
            while (at < out + width)
                *at++ = limit;
        }
        return;
    }
    if (!rotated_) {
        row(y, width, scratch);
        for (int32_t x = 0; x < width; ++x)
            out[x] = Limit(scratch[x]);
        return;
    }
    walk_limits(walk(y), width, out);
}

TexelWalk HalftoneScreen::walk(int32_t y) const
{
    const double inv = 1.0 / cell_;
    const double fy = (y + 0.5) * inv, fx = 0.5 * inv;
    return {CellFraction(fx * cos_ - fy * sin_), CellFraction(fx * sin_ + fy * cos_), du_, dv_,
            texture_limits_.data(), texel_pairs_.data()};
}

}  // namespace qvt::process
