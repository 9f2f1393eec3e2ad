/*
 * Equalises an image through a grid of windows, each with its own contrast-limited cumulative
 * mapping, blended between window centres so that no window edges show. The axes cut overlapping
 * extended windows into disjoint cells, so a pixel is counted once per plane and window histograms
 * are sums of cells. The order is fixed: count_row for the rows, then build_mappings, then map_row
 * or map_levels8. The mapping calls are const but write shared scratch rows, so they must not
 * overlap on one object.
 */
#include "toolkit/process/local_histo_windows.h"

#include <algorithm>
#include <cmath>

#include "toolkit/process/vectorize.h"

namespace qvt::process {

namespace {

// Per pixel: the bin of q in the blended mappings of the windows left and right of it
// (pairs of base and slope per bin, kLocalBins pairs per window), blended by the weight.
QV_VECTOR_CLONES
void blend_columns(float* __restrict q, int32_t n, const float* __restrict blend,
                   const int32_t* __restrict lower, const int32_t* __restrict upper,
                   const float* __restrict weight, float bin_scale, int32_t last_bin, float top)
{
    for (int32_t x = 0; x < n; ++x) {
        const float pos = (q[x] + 0.5f) * bin_scale;
        int32_t b = static_cast<int32_t>(pos);
        b = b < 0 ? 0 : (b > last_bin ? last_bin : b);
        // The position inside the bin, which selects a point on that bin's straight segment.
        const float f = pos - static_cast<float>(b);
        // Base sits at the even index and slope right after it, hence the factor 2.
        const int32_t l = 2 * (lower[x] * kLocalBins + b), r = 2 * (upper[x] * kLocalBins + b);
        const float left = blend[l] + f * blend[l + 1], right = blend[r] + f * blend[r + 1];
        const float out = left + (right - left) * weight[x] - 0.5f;  // back from the middle of the level
        q[x] = out > top ? top : (out < 0.f ? 0.f : out);
    }
}

// blend_columns for 8-bit levels in 256 bins: a level v sits at v + 0.5, in bin v, half-way
// across it, so each window's mapping of v is one entry of `levels` (kLocalBins per window).
// The result is rounded and clamped as a stored row is.
QV_VECTOR_CLONES
void blend_level_columns(uint8_t* __restrict p, int32_t n, const float* __restrict levels,
                         const int32_t* __restrict lower, const int32_t* __restrict upper,
                         const float* __restrict weight, float top)
{
    for (int32_t x = 0; x < n; ++x) {
        const int32_t v = p[x];
        // The level itself is the bin index here, so the table needs an entry for every value a
        // byte can take.
        const float left = levels[lower[x] * kLocalBins + v], right = levels[upper[x] * kLocalBins + v];
        const float out = left + (right - left) * weight[x] - 0.5f;
        const float q = out > top ? top : (out < 0.f ? 0.f : out);
        p[x] = static_cast<uint8_t>(static_cast<int32_t>(q + 0.5f));
    }
}

}  // namespace

void WindowAxis::build(int32_t size, int32_t window_size, int32_t extension)
{
    window = window_size;
    // Rounds up, so a shorter last window covers the rest: size 100 with window 30 gives 4
    // windows, the last one 10 wide.
    count = (size + window - 1) / window;
    // Works in 64 bits because adding a large extension to a window's end could overflow 32.
    const auto clip = [size](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, size)); };
    // Every window start and extended edge becomes a cut. Size 100, window 50 and extension 10
    // give cuts 0, 40, 50, 60, 100, hence four cells.
    cut = {0, size};
    for (int32_t i = 0; i < count; ++i) {
        const int64_t start = int64_t{i} * window;
        const int64_t end = std::min<int64_t>(start + window, size);
        cut.push_back(clip(start));
        cut.push_back(clip(start - extension));
        cut.push_back(clip(end + extension));
    }
    std::sort(cut.begin(), cut.end());
    // Duplicates must go, or empty cells would appear and the searches below would not match cell
    // numbers.
    cut.erase(std::unique(cut.begin(), cut.end()), cut.end());
    cell_of.assign(static_cast<size_t>(size), 0);
    for (int32_t c = 0; c + 1 < static_cast<int32_t>(cut.size()); ++c)
        std::fill(cell_of.begin() + cut[c], cell_of.begin() + cut[c + 1], static_cast<uint16_t>(c));
    first_cell.resize(static_cast<size_t>(count));
    last_cell.resize(static_cast<size_t>(count));
    std::vector<float> centre(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int64_t start = int64_t{i} * window;
        const int64_t end = std::min<int64_t>(start + window, size);
        // The edge was inserted as a cut, so the search finds it exactly. The range is half-open:
        // in the example above window 0 owns cells 0 .. 2 and window 1 cells 1 .. 3.
        first_cell[i] = static_cast<int32_t>(std::lower_bound(cut.begin(), cut.end(), clip(start - extension)) - cut.begin());
        last_cell[i] = static_cast<int32_t>(std::lower_bound(cut.begin(), cut.end(), clip(end + extension)) - cut.begin());
        // The extension does not move the centre, and a shortened last window has its centre in
        // its actual extent.
        centre[i] = static_cast<float>(start + end) / 2.0f;
    }
    lower.resize(static_cast<size_t>(size));
    upper.resize(static_cast<size_t>(size));
    weight.resize(static_cast<size_t>(size));
    int32_t w = 0;
    for (int32_t p = 0; p < size; ++p) {
        const float at = static_cast<float>(p) + 0.5f;
        // Pixel positions only increase, so w never has to step back and the pass stays linear.
        while (w + 1 < count && centre[w + 1] <= at)
            ++w;
        lower[p] = w;
        // Before the first centre and beyond the last there is no second window to blend with.
        // Between centres 25 and 75, pixel 50 sits at 50.5 and gets weight 0.51.
        if (at <= centre[w] || w + 1 >= count) {
            upper[p] = w;
            weight[p] = 0.f;
        } else {
            upper[p] = w + 1;
            weight[p] = (at - centre[w]) / (centre[w + 1] - centre[w]);
        }
    }
}

LocalWindows::LocalWindows(int32_t width, int32_t height, int32_t window_width,
                           int32_t window_height, int32_t x_extension, int32_t y_extension,
                           int32_t planes, float max)
    : width_(width), planes_(planes),
      bins_(max + 1.0f < kLocalBins ? static_cast<int32_t>(max) + 1 : kLocalBins), max_(max),
      bin_scale_(static_cast<float>(bins_) / (max + 1.0f))
{
    // A depth with fewer levels than kLocalBins gets one bin per level. bin_scale_ is computed
    // from bins_, so bins_ must be declared before it.
    int64_t ww = std::min(window_width, width), wh = std::min(window_height, height);
    // Too many windows: grow both sides by the same factor until they fit.
    while (((width + ww - 1) / ww) * ((height + wh - 1) / wh) > kMaxLocalWindows) {
        // The increment is an eighth rounded up, so it is at least 1 and the loop advances even
        // for tiny windows: 10 becomes 12. Growth stops at the image size.
        ww = std::min<int64_t>(width, ww + (ww + 7) / 8);
        wh = std::min<int64_t>(height, wh + (wh + 7) / 8);
    }
    x_.build(width, static_cast<int32_t>(ww), x_extension);
    y_.build(height, static_cast<int32_t>(wh), y_extension);
    // Counts are ordered by plane, cell row, cell column and bin; count_row and build_mappings
    // index them the same way.
    cell_counts_.assign(static_cast<size_t>(planes) * x_.cells() * y_.cells() * kLocalBins, 0);
}

void LocalWindows::count_row(int32_t y, const uint8_t* const* bins)
{
    const size_t cy = y_.cell_of[y];
    for (int32_t p = 0; p < planes_; ++p) {
        uint32_t* row = cell_counts_.data() + ((static_cast<size_t>(p) * y_.cells() + cy) * x_.cells()) * kLocalBins;
        const uint8_t* b = bins[p];
        for (int32_t c = 0; c < x_.cells(); ++c) {  // a cell's pixels are one run of the row
            uint32_t* cell = row + static_cast<size_t>(c) * kLocalBins;
            for (int32_t x = x_.cut[c]; x < x_.cut[c + 1]; ++x)
                ++cell[b[x]];
        }
    }
}

void LocalWindows::build_mappings(int32_t smooth)
{
    base_.assign(static_cast<size_t>(planes_) * x_.count * y_.count * kLocalBins, 0.f);
    slope_.assign(base_.size(), 0.f);
    std::vector<uint64_t> hist(kLocalBins);
    // Outputs span 0 .. max + 1 because a level is treated as an interval of width 1; the mapping
    // functions later subtract the half that leads back to the level.
    const double out_scale = static_cast<double>(max_) + 1.0;
    for (int32_t p = 0; p < planes_; ++p)
        for (int32_t wy = 0; wy < y_.count; ++wy)
            for (int32_t wx = 0; wx < x_.count; ++wx) {
                std::fill(hist.begin(), hist.end(), 0);
                // Neighbouring windows with an extension share cells, so those pixels contribute
                // to both histograms.
                for (int32_t cy = y_.first_cell[wy]; cy < y_.last_cell[wy]; ++cy)
                    for (int32_t cx = x_.first_cell[wx]; cx < x_.last_cell[wx]; ++cx) {
                        const uint32_t* cell = cell_counts_.data() +
                            ((static_cast<size_t>(p) * y_.cells() + cy) * x_.cells() + cx) * kLocalBins;
                        for (int32_t b = 0; b < bins_; ++b)
                            hist[b] += cell[b];
                    }
                uint64_t total = 0;
                for (const uint64_t h : hist)
                    total += h;
                // Contrast limit, the clipped excess spread evenly over all bins.
                const double limit = std::max(1.0, (10.0 - smooth) * static_cast<double>(total) / bins_);
                // The limit is a multiple of the average bin count: with 2560 pixels in 256 bins,
                // smooth 0 allows 100 per bin and smooth 9 only 10, which flattens the histogram
                // and weakens the effect.
                double excess = 0.0;
                std::vector<double> clipped(kLocalBins);
                for (int32_t b = 0; b < bins_; ++b) {
                    const double h = static_cast<double>(hist[b]);
                    clipped[b] = std::min(h, limit);
                    excess += h - clipped[b];
                }
                // Giving the excess back keeps the sum equal to total, so the mapping still ends
                // at max + 1. A bin may exceed the limit by this share.
                const double share = excess / bins_;
                float* base = base_.data() + window_index(p, wy, wx);
                float* slope = slope_.data() + window_index(p, wy, wx);
                double below = 0.0;
                const double norm = total > 0 ? out_scale / static_cast<double>(total) : 0.0;
                for (int32_t b = 0; b < bins_; ++b) {
                    const double h = clipped[b] + share;
                    // Base is the output where the bin begins and slope the rise across it, so
                    // segments join up. With max 255 and total 100, a bin of 25 rises by 64. An
                    // empty window gets the identity mapping.
                    base[b] = static_cast<float>(total > 0 ? below * norm : b * out_scale / bins_);
                    slope[b] = static_cast<float>(total > 0 ? h * norm : out_scale / bins_);
                    below += h;
                }
            }
}

void LocalWindows::map_row(int32_t y, int32_t plane, float* q) const
{
    // Blend the two window rows around y once for the whole row; each pixel then blends the
    // two windows left and right of it.
    blend_window_row(y, plane);
    // The pairs are read as a flat float array, so a row_blend_ element must consist of just base
    // and slope, in that order.
    blend_columns(q, width_, &row_blend_[0].base, x_.lower.data(), x_.upper.data(), x_.weight.data(),
                  bin_scale_, bins_ - 1, max_);
}

void LocalWindows::map_levels8(int32_t y, uint8_t* levels) const
{
    blend_window_row(y, 0);
    row_levels_.resize(row_blend_.size());
    // Precomputes one output per window and bin, which spares the per-pixel multiplication by the
    // slope.
    for (size_t i = 0; i < row_blend_.size(); ++i)
        row_levels_[i] = row_blend_[i].base + 0.5f * row_blend_[i].slope;  // as blend_columns at f = 0.5
    blend_level_columns(levels, width_, row_levels_.data(), x_.lower.data(), x_.upper.data(), x_.weight.data(),
                        max_);
}

void LocalWindows::blend_window_row(int32_t y, int32_t plane) const
{
    // Near the top and bottom both indices name the same window row and the weight is 0.
    const int32_t y0 = y_.lower[y], y1 = y_.upper[y];
    const float wy = y_.weight[y];
    const size_t span = static_cast<size_t>(x_.count) * kLocalBins;
    row_blend_.resize(span);
    const float* base0 = base_.data() + window_index(plane, y0, 0);
    const float* base1 = base_.data() + window_index(plane, y1, 0);
    const float* slope0 = slope_.data() + window_index(plane, y0, 0);
    const float* slope1 = slope_.data() + window_index(plane, y1, 0);
    // For a fixed bin and offset the mapping is linear in base and slope, so blending these equals
    // blending the two mapped results.
    for (size_t i = 0; i < span; ++i)
        row_blend_[i] = {base0[i] + (base1[i] - base0[i]) * wy, slope0[i] + (slope1[i] - slope0[i]) * wy};
}

}  // namespace qvt::process
