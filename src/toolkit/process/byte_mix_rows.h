// The 3 x 3 channel mixer on rows of 24/32-bit pixels, in integer fixed point: every output
// channel is (w0 a + w1 b + w2 c + 2^(s-1)) >> s over the pixel's bytes a, b, c in memory
// order, clamped to 0 .. 255 (a 32-bit pixel's fourth byte is kept). The weights are
// 16-bit (Q s, s = 13 .. 15 chosen per matrix so the largest weight fits), which keeps the
// result within 3 * 255 / 2^14 of the exact sum before rounding: an identity and equal
// channels through weights adding up to one stay exact. Matrices with a weight of 4 or more
// use 32-bit Q16 weights instead.
// A grey (all rows equal) whose weights are whole thousandths adding up to at most one is
// computed exactly instead: (w0 a + w1 b + w2 c + 500) / 1000 with the weights in
// thousandths, the division done as a multiply and shift (exact over 0 .. 255500).
#pragma once

#include <cstdint>

#include "toolkit/process/color_matrix.h"

namespace qvt::process {

struct ByteMix {
    int32_t w[9] = {};     // rows: outputs in memory order; columns: inputs in memory order
    int32_t shift = 16;    // fractional bits of w
    bool narrow = false;   // every w fits 16 bits (the block path applies)
    bool grey = false;     // all rows equal: one sum per pixel, written to every channel
    bool thousandths = false;  // grey with w[0..2] whole thousandths: exact rounded division
};

// m in red, green, blue order; red_first: red is the first byte of a pixel.
[[nodiscard]] ByteMix make_byte_mix(const ColorMatrix& m, bool red_first);

// Pixels 0 .. n - 1 of a row of 3-byte (step 3) or 4-byte (step 4) pixels, in place.
void mix_byte_row(uint8_t* row, int32_t n, int32_t step, const ByteMix& mix);

}  // namespace qvt::process
