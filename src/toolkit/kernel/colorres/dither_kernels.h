// The dithering methods' constants: error-diffusion kernels (taps to the right on this row
// and on the rows below, weights and divisors as published by their authors, see e.g.
// Ulichney, "Digital Halftoning") and the 8 x 8 threshold matrices.
#pragma once

#include <cstdint>

namespace qvt::dither {

struct Tap {
    int8_t dx, dy;
    int16_t weight;
};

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

// Offsets from -spread/2 to +spread/2 around each level, by matrix value.
inline int32_t threshold_offset(uint8_t matrix_value, int32_t spread) { return ((2 * matrix_value + 1) * spread) / 128 - spread / 2; }

}  // namespace qvt::dither
