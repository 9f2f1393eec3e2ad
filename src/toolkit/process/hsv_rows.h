// RGB <-> HSV on rows of float planes (hexcone model, A. R. Smith, "Color gamut transform
// pairs", 1978). Hue is in sextants 0 .. 6 (0 red, 1 yellow, 2 green, 3 cyan, 4 blue,
// 5 magenta), saturation 0 .. 1, value 0 .. M like the channels. Grey pixels get hue 0
// and saturation 0. Written branch-free so that the loops vectorise.
#pragma once

#include <cstdint>

namespace qvt::process {

void rgb_to_hsv_row(const float* r, const float* g, const float* b, int32_t n, float* h,
                    float* s, float* v);

// Hue may lie outside 0 .. 6: it is wrapped.
void hsv_to_rgb_row(const float* h, const float* s, const float* v, int32_t n, float* r,
                    float* g, float* b);

}  // namespace qvt::process
