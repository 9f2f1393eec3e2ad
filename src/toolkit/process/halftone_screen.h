// Threshold screens of the halftone types 0-6: for every pixel position a threshold in
// 0 .. 1; a pixel whose intensity (as a fraction of M) is above it becomes white. Within a
// cell the thresholds are the ranks of a spot function, spread evenly over 0 .. 1, so a flat
// grey turns the matching share of every cell white and the dots grow from the cell centre
// as the tone darkens (ties broken by position, so every screen is fixed).
#pragma once

#include <cstdint>
#include <vector>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/threshold_rows.h"

namespace qvt::process {

class HalftoneScreen {
public:
    // type 0 .. 6, angle in hundredths of a degree, dimension 2 .. 100 (see qvprocess.h).
    HalftoneScreen(int32_t type, int32_t angle, int32_t dimension);

    // Rows repeat every period() rows (straight cells), or 0 when they do not (rotated
    // screens, random grains).
    int32_t period() const { return rotated_ || type_ == QV_HALFTONE_RANDOM ? 0 : cell_; }

    // Sampled through the rotated texture (types 0, 1, 4, 6): walk() gives a row's limits.
    bool rotated() const { return rotated_; }

    // Random grains: rows y and y' have the same thresholds when y / grain_rows() equals
    // y' / grain_rows(); 0 for the other types.
    int32_t grain_rows() const { return type_ == QV_HALFTONE_RANDOM ? cell_ : 0; }

    // Thresholds of row y for columns 0 .. width - 1.
    void row(int32_t y, int32_t width, float* thresholds) const;
    // The same as limits in 0 .. 65280 (threshold x 65280, the 8-bit rows' intensity units).
    // Rotated screens step through their texture in fixed point (a cell's fraction in 32
    // bits), which is what makes them fast; the other types convert row()'s thresholds.
    void limits(int32_t y, int32_t width, float* scratch, uint16_t* out) const;
    // Rotated screens: the fixed-point walk through the texture along row y.
    TexelWalk walk(int32_t y) const;

private:
    int32_t type_;
    int32_t cell_;                 // cell size in pixels
    bool rotated_;                 // sampled through the rotated texture
    double cos_ = 1.0, sin_ = 0.0;
    int32_t texture_size_;         // cell_ for straight cells, kTexture for rotated ones
    std::vector<float> texture_;   // texture_size_^2 thresholds
    uint32_t du_ = 0, dv_ = 0;     // rotated screens: the cell fractions' steps per column
    std::vector<uint16_t> texture_limits_;  // the same as limits (rotated screens)
    std::vector<uint32_t> texel_pairs_;     // and in pairs (see make_texel_pairs)
};

}  // namespace qvt::process
