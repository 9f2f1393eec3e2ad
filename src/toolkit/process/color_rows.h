// Rows of a bitmap as three planes of floats (red, green, blue at the channel scale 0 .. M of
// pixel_format.h), for the operations that need whole colours: hue, saturation, the channel
// mixers, intensity detect, hue remap, local histogram and halftone.
//
// load() decodes one row, store() encodes it back with rounding and clamping: grey formats
// fill all three planes with the level and store the BT.601 luminance of the planes;
// palette formats decode through the palette and store the nearest palette index.
// map_colors() runs a point operation: on palette bitmaps over the palette entries, on all
// other formats row by row with progress.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qvtoolkit/qvbitmap.h"
#include "toolkit/process/pixel_format.h"
#include "toolkit/process/row_loop.h"

namespace qvt::process {

class NearestPaletteIndex;

class ColorRows {
public:
    explicit ColorRows(QvBitmap& b);
    ~ColorRows();
    ColorRows(const ColorRows&) = delete;
    ColorRows& operator=(const ColorRows&) = delete;

    int32_t width() const { return width_; }
    float max() const { return static_cast<float>(space_.max); }
    const ChannelSpace& space() const { return space_; }
    float* red() { return planes_.data(); }
    float* green() { return planes_.data() + width_; }
    float* blue() { return planes_.data() + 2 * static_cast<size_t>(width_); }

    // Pixels x0 .. x0 + count - 1 of row y into plane entries 0 .. count - 1 (count -1: the
    // whole row) and back.
    void load(int32_t y, int32_t x0 = 0, int32_t count = -1);
    void store(int32_t y, int32_t x0 = 0, int32_t count = -1);

    // Palette bitmaps: the planes hold the palette entries (width() becomes their count).
    void load_palette();
    void store_palette();

private:
    QvBitmap& bitmap_;
    ChannelSpace space_;
    int32_t width_;
    std::vector<float> planes_;
    std::unique_ptr<NearestPaletteIndex> nearest_;
};

inline constexpr int32_t kColorSpan = 1024;  // pixels per call of a point operation: the
                                             // planes stay in the first-level cache

// Runs fn(red, green, blue, count, max) over every colour of the bitmap as a point
// operation: once over the palette entries of a palette bitmap, else in spans of each row.
template <class Fn>
[[nodiscard]] int32_t map_colors(QvBitmap& b, Fn fn)
{
    ColorRows rows(b);
    if (is_indexed(rows.space().kind)) {  // all at once: a stop comes before any change
        return for_each_row(1, [&](int32_t) {
            rows.load_palette();
            fn(rows.red(), rows.green(), rows.blue(), rows.width(), rows.max());
            rows.store_palette();
        });
    }
    return for_each_row(b.height, [&](int32_t y) {
        for (int32_t x0 = 0; x0 < rows.width(); x0 += kColorSpan) {
            const int32_t n = rows.width() - x0 < kColorSpan ? rows.width() - x0 : kColorSpan;
            rows.load(y, x0, n);
            fn(rows.red(), rows.green(), rows.blue(), n, rows.max());
            rows.store(y, x0, n);
        }
    });
}

}  // namespace qvt::process
