// Mapping rows of 8-bit colour to palette indexes, with error diffusion (Floyd-Steinberg,
// Stucki, Burkes, Sierra, Stevenson-Arce, Jarvis-Judice-Ninke), an 8x8 ordered (Bayer) or
// clustered-dot threshold matrix, or plain nearest colour.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/kernel/colorres/color_table.h"
#include "toolkit/kernel/colorres/nearest_color.h"
#include "toolkit/kernel/colorres/nearest_color_table.h"

namespace qvt {

enum class DitherMethod : uint8_t { None, Floyd, Stucki, Burkes, Sierra, Stevenson, Jarvis, Ordered, Clustered };

class Ditherer {
public:
    Ditherer(DitherMethod method, const ColorTable& table, int32_t width);

    // Maps row y (rows must come in order 0, 1, 2, ...).
    void map_row(const uint8_t* rgb, int32_t y, uint8_t* indexes);

    // For refining a palette against its dithered result: from now on, every pixel adds the
    // colour it wanted (source plus received error) to the sums of the entry chosen for it.
    struct EntrySums {
        double sum[256][3];
        double count[256];
    };
    void collect_wanted(EntrySums* sums) { sums_ = sums; }

private:
    template <typename Kernel>
    void diffuse(const uint8_t* rgb, uint8_t* indexes);
    template <typename Kernel, bool kCollect>
    void diffuse_row(const uint8_t* rgb, uint8_t* indexes);
    void threshold_row(const uint8_t* rgb, int32_t y, uint8_t* indexes, const uint8_t (*matrix)[8]);

    DitherMethod method_;
    NearestColor nearest_;
    std::unique_ptr<NearestColorTable> lookup_;  // for the methods that map pixels independently
    int32_t width_;
    int32_t spread_;                   // threshold amplitude of the ordered methods
    std::vector<float> errors_;        // 4 rows of (width + 2 * kPad) * 3 accumulated errors
    int32_t first_row_ = 0;            // which of the 4 error rows belongs to the current row
    EntrySums* sums_ = nullptr;
};

}  // namespace qvt
