// The window grid of local histogram equalisation: windows of a fixed size tiled over the
// image, each with the histogram of its window grown by the extensions, turned into a
// contrast-limited mapping; and the bilinear blend of the four mappings around a pixel.
//
// Each pixel is counted once: the image is cut into cells at every window edge and every
// grown-window edge, so that every grown window is a block of whole cells and its histogram
// is the sum of its cells' histograms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qvt::process {

inline constexpr int32_t kLocalBins = 256;  // at most; fewer when the depth has fewer levels
inline constexpr int64_t kMaxLocalWindows = 1024;

// One axis of the grid.
struct WindowAxis {
    int32_t window = 1;                // window size along the axis
    int32_t count = 1;                 // number of windows
    std::vector<int32_t> cut;          // cell edges, ascending, 0 .. size
    std::vector<uint16_t> cell_of;     // cell of each pixel position
    std::vector<int32_t> first_cell;   // per window: its grown extent as cells [first, last)
    std::vector<int32_t> last_cell;
    // Per pixel position: the two windows whose centres surround it and the weight of the
    // second.
    std::vector<int32_t> lower, upper;
    std::vector<float> weight;

    void build(int32_t size, int32_t window_size, int32_t extension);
    int32_t cells() const { return static_cast<int32_t>(cut.size()) - 1; }
};

class LocalWindows {
public:
    // width, height: the image; the window sizes are enlarged evenly when more than
    // kMaxLocalWindows windows would be needed. `planes`: equalised quantities (1 or 3).
    LocalWindows(int32_t width, int32_t height, int32_t window_width, int32_t window_height,
                 int32_t x_extension, int32_t y_extension, int32_t planes, float max);

    // Adds one row of bins (per plane, width entries each) to the cell histograms.
    void count_row(int32_t y, const uint8_t* const* bins);

    // Turns the histograms into mappings; clip limit = (10 - smooth) x the mean bin count.
    void build_mappings(int32_t smooth);

    // Maps one row of one plane in place: q (0 .. max) to the blended equalised value.
    void map_row(int32_t y, int32_t plane, float* q) const;
    // The same for a row of 8-bit levels with 256 bins (max 255), rounded as a stored row
    // of map_row's results would be: the levels' mappings are looked up, not computed per
    // pixel.
    void map_levels8(int32_t y, uint8_t* levels) const;

    // Bins per unit of the quantity. A level q stands for q .. q + 1, so its position is
    // (q + 0.5) * bin_scale(): levels sit at the middle of their bins and map to the middle
    // of their share of the cumulated histogram.
    float bin_scale() const { return bin_scale_; }
    int32_t bins() const { return bins_; }

private:
    int32_t width_, planes_, bins_;
    float max_, bin_scale_;
    WindowAxis x_, y_;
    std::vector<uint32_t> cell_counts_;  // [plane][cell y][cell x][bin]
    std::vector<float> base_, slope_;    // [plane][window y][window x][bin]
    struct Blend {
        float base, slope;  // mapping at the start of a bin and its rise across the bin
    };
    mutable std::vector<Blend> row_blend_;  // map_row's scratch: one window row, blended vertically
    mutable std::vector<float> row_levels_;  // map_levels8's: each level's mapping per window

    void blend_window_row(int32_t y, int32_t plane) const;

    size_t window_index(int32_t plane, int32_t wy, int32_t wx) const
    {
        return ((static_cast<size_t>(plane) * y_.count + wy) * x_.count + wx) * kLocalBins;
    }
};

}  // namespace qvt::process
