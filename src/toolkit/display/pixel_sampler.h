// Turns the sampled stored pixels of one destination row into shown colours: 0x00RRGGBB
// (the byte order of a 32-bit device-independent bitmap), with the display gamma,
// brightness, background rule, window-level table and region applied. Pixels that must
// not be painted carry kSkip.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qvtoolkit/qvbitmap.h"
#include "toolkit/display/paint_geometry.h"
#include "toolkit/kernel/pixel_access.h"

namespace qvt {

struct RegionMask;

inline constexpr uint32_t kSkip = 0x01000000u;

class PixelSampler {
public:
    // `only_region`: pixels outside the bitmap's region are skipped.
    PixelSampler(const QvBitmap& b, const PaintGeometry& g, bool only_region);

    // Destination row `row` (0 = g.area.top) into out[0 .. g.width()).
    void sample_row(int32_t row, uint32_t* out) const;
    // False when no pixel can carry kSkip (no region painting, no transparent background).
    bool may_skip() const { return region_ != nullptr || background_transparent_; }

private:
    uint32_t adjust(uint32_t rgb) const;
    void build_value_table();
    template <typename Fetch>
    void sample_direct(int32_t row, uint32_t* out, Fetch fetch) const;
    void sample_shrunk_bilevel(int32_t row, uint32_t* out) const;
    void mask_outside_region(int32_t row, uint32_t* out) const;
    void sample_deep_gray(int32_t row, uint32_t* out) const;
    template <int Step, bool RedFirst>
    void sample_rgb8(int32_t row, uint32_t* out) const;

    const QvBitmap& bitmap_;
    const PaintGeometry& geometry_;
    PixelKind kind_;
    const RegionMask* region_ = nullptr;
    bool adjusting_ = false;            // gamma or brightness differ from neutral
    bool keep_background_ = false;      // background pixels skip the adjustments
    bool background_transparent_ = false;
    bool favor_dark_ = false;           // shrinking a 1-bit picture with the favour-black rule
    uint32_t dark_value_ = 0;
    uint32_t background_ = 0;           // 0x00RRGGBB
    std::array<uint8_t, 256> level_lut_{};
    std::array<uint8_t, 256> background_lut_{};  // for background pixels spared an adjustment
    std::vector<int32_t> byte_offset_;  // of each sampled stored column in its row (not turned)
    std::vector<uint32_t> values_;      // shown colour per stored value, for formats up to 16 bits
};

}  // namespace qvt
