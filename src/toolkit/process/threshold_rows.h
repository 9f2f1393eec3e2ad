// The halftone's 24/32-bit rows: a pixel turns white (all three colour bytes 255) where its
// intensity 77 R + 150 G + 29 B (BT.601 in 1/256 steps) is above the limit of its column,
// black (0) elsewhere; a fourth byte stays as it is. The limits come from a row of them or
// from a walk through a rotated screen's texture; the AVX2 form takes 16 pixels a step
// through byte shuffles, the walk's limits gathered in the same step.
#pragma once

#include <cstdint>

namespace qvt::process {

// Limits of a rotated screen along a row: texel (v >> 27, u >> 27) of a 32 x 32 table at
// column x, with u and v stepping by du and dv (cell fractions in 32 bits).
inline constexpr int32_t kTextureBits = 5;
struct TexelWalk {
    uint32_t u, v, du, dv;
    const uint32_t* texture;  // 1024 limits, 32-bit entries for the vector gathers
};

struct ThresholdLayout {
    int32_t step;    // 3 or 4 bytes a pixel
    bool red_first;  // byte order R, G, B
};

void threshold_bytes(uint8_t* row, int32_t n, ThresholdLayout layout, const uint16_t* limits);
void threshold_bytes(uint8_t* row, int32_t n, ThresholdLayout layout, const TexelWalk& walk);

// The walk's limits of columns 0 .. n - 1 (the plain form of what the AVX2 step gathers).
void walk_limits(TexelWalk walk, int32_t n, uint16_t* out);

}  // namespace qvt::process
