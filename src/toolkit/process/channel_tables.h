// Per-channel lookup tables over a bitmap's channel space (see pixel_format.h), built once per
// call and applied in place to every pixel format: the point operations (brightness,
// contrast, solarize, posterize, plane gamma, histogram contrast, intensity remap, the
// channel mode of intensity detect) only say what each channel value becomes.
//
// How the tables reach each format:
//   palette: the palette entries go through the tables, the indexes stay;
//   grey: one grey table, the tables' common value where all three agree, else the BT.601
//     luminance of the three (a grey image is a colour image with equal channels, its result
//     stored as grey); 1/2/4 bits through a table of whole bytes, 12/16 bits through a table
//     of raw 16-bit words (signedness folded in);
//   5-6-5: a table of raw 16-bit words composed from the 8-bit tables;
//   24/32 and 48/64 bits: one table per channel in memory order (the fourth channel stays).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "qvtoolkit/qvbitmap.h"
#include "toolkit/process/pixel_format.h"

namespace qvt::process {

enum Channel : int { kRed = 0, kGreen = 1, kBlue = 2 };

class ChannelTables {
public:
    explicit ChannelTables(const ChannelSpace& space);

    const ChannelSpace& space() const { return space_; }
    uint32_t max() const { return space_.max; }

    // max() + 1 entries: entry v is what channel value v becomes. All start as identity.
    uint16_t* table(int channel) { return tables_.data() + static_cast<size_t>(channel) * count_; }
    const uint16_t* table(int channel) const
    {
        return tables_.data() + static_cast<size_t>(channel) * count_;
    }

    // Fills one table with f(value), clamped to 0 .. max(), and copies it to the others.
    template <class F>
    void fill_common(F f)
    {
        uint16_t* t = table(kRed);
        for (uint32_t v = 0; v < count_; ++v) {
            const int64_t out = f(v);
            t[v] = static_cast<uint16_t>(out < 0 ? 0 : (out > max() ? max() : out));
        }
        std::copy(t, t + count_, table(kGreen));
        std::copy(t, t + count_, table(kBlue));
    }

    // Fills every channel's table with f(channel, value), clamped to 0 .. max().
    template <class F>
    void fill(F f)
    {
        for (int c = 0; c < 3; ++c) {
            uint16_t* t = table(c);
            for (uint32_t v = 0; v < count_; ++v) {
                const int64_t out = f(c, v);
                t[v] = static_cast<uint16_t>(out < 0 ? 0 : (out > max() ? max() : out));
            }
        }
    }

    // Runs the tables over the bitmap, reporting progress once per row from first_percent
    // to 100. QV_ERR_USER_ABORT leaves the finished rows mapped and the others as they were.
    [[nodiscard]] int32_t apply(QvBitmap& b, int32_t first_percent = 0) const;

    // The grey table used for grey formats (see above).
    std::vector<uint16_t> grey_table() const;

private:
    ChannelSpace space_;
    uint32_t count_;
    std::vector<uint16_t> tables_;
};

}  // namespace qvt::process
