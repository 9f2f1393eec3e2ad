// Mapping rows of 8-bit colour to palette indexes, with error diffusion (Floyd-Steinberg,
// Stucki, Burkes, Sierra, Stevenson-Arce, Jarvis-Judice-Ninke), an 8x8 ordered (Bayer) or
// clustered-dot threshold matrix, or plain nearest colour.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/kernel/colorres/color_table.h"
#include "toolkit/kernel/colorres/nearest_color.h"
#include "toolkit/kernel/colorres/nearest_color_table.h"

namespace qvt {

struct DiffusionRow;

enum class DitherMethod : uint8_t { None, Floyd, Stucki, Burkes, Sierra, Stevenson, Jarvis, Ordered, Clustered };

class Ditherer {
public:
    // Rows that map_rows takes at once: error diffusion works on them side by side, each a
    // few pixels behind the row above, so that their pixel-to-pixel chains overlap.
    static constexpr int32_t kRowsAtOnce = 8;

    Ditherer(DitherMethod method, const ColorTable& table, int32_t width);

    // Maps row y (rows must come in order 0, 1, 2, ...).
    void map_row(const uint8_t* rgb, int32_t y, uint8_t* indexes);
    // Maps rows y .. y + count - 1 (count at most kRowsAtOnce), row k's 3 * width bytes of
    // r, g, b at rgb + k * rgb_stride (readable one byte further: pixels are read four bytes
    // at a time) and its indexes at indexes + k * index_stride. The result is the one row
    // after row would give.
    void map_rows(const uint8_t* rgb, size_t rgb_stride, int32_t y, int32_t count, uint8_t* indexes, size_t index_stride);

    // No error diffusion: map_rows reads nothing beyond a row's 3 * width bytes.
    bool maps_pixels_independently() const { return lookup_ != nullptr; }

    // Rows come as b, g, r (a blue-first source copied as it is stored) rather than r, g, b.
    void read_blue_first(bool blue_first) { blue_first_ = blue_first; }

    // For refining a palette against its dithered result: from now on, every pixel adds the
    // colour it wanted (source plus received error) to the sums of the entry chosen for it.
    struct EntrySums {
        double sum[256][3];
        double count[256];
    };
    void collect_wanted(EntrySums* sums) { sums_ = sums; }

private:
    template <typename Kernel>
    void diffuse(DiffusionRow* rows, int32_t count);
    void threshold_row(const uint8_t* rgb, int32_t y, uint8_t* indexes, const uint8_t (*matrix)[8]);

    DitherMethod method_;
    NearestColor nearest_;
    std::unique_ptr<NearestColorTable> lookup_;  // for the methods that map pixels independently
    int32_t width_;
    int32_t spread_;                 // threshold amplitude of the ordered methods
    // Four float lanes (r, g, b, 0), stored as such; worked on as __m128.
    struct alignas(16) Lanes {
        float lane[4];
    };
    static __m128* vectors(std::vector<Lanes>& v) { return reinterpret_cast<__m128*>(v.data()); }

    std::vector<Lanes> errors_;  // a ring of rows of accumulated errors
    std::vector<uint8_t> padded_row_;  // map_row's row, with the byte more that map_rows reads
    std::vector<Lanes> wanted_;  // ... and the colours they wanted, while collecting
    EntrySums* sums_ = nullptr;
    bool blue_first_ = false;
};

}  // namespace qvt
