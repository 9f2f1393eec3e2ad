// The halftone's 24/32-bit rows: a pixel turns white (all three colour bytes 255) where its
// intensity 77 R + 150 G + 29 B (BT.601 in 1/256 steps) is above the limit of its column,
// or where the pattern that intensity chooses lights its column, and black (0) elsewhere; a
// fourth byte stays as it is. The limits come from a row of them or from a walk through a
// rotated screen's texture; the AVX2 form takes 16 pixels a step through byte shuffles, the
// walk's limits gathered in the same step.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qvt::process {

inline constexpr uint32_t kTopIntensity = 65280;  // 255 x 256

// Limits of a rotated screen along a row: texel (v >> 27, u >> 27) of a 32 x 32 table at
// column x, with u and v stepping by du and dv (cell fractions in 32 bits).
inline constexpr int32_t kTextureBits = 5;
inline constexpr size_t kTexelPairs = size_t{4} << (2 * kTextureBits);
struct TexelWalk {
    uint32_t u, v, du, dv;
    const uint16_t* texture;  // 1024 limits
    // kTexelPairs entries (see make_texel_pairs): one vector gather gives two pixels' limits.
    const uint32_t* pairs;
};

// The limits of a texel and of the next column's texel in one 32-bit entry (the first in
// the low half). The next texel is the texel's index stepped by du >> 27 and dv >> 27 plus
// the carries out of the fractions' lower 27 bits, so the entries are indexed by the texel
// and the two carries: carry_v << 11 | carry_u << 10 | texel.
void make_texel_pairs(const uint16_t* texture, uint32_t du, uint32_t dv, uint32_t* pairs);

struct ThresholdLayout {
    int32_t step;    // 3 or 4 bytes a pixel
    bool red_first;  // byte order R, G, B
};

// Patterns chosen by the intensity I, pattern round(I levels / 65280), for lists of at most
// kMaxPatternBits + 1 patterns: the pixel is white where bit k of its column's lit bits is
// set for the chosen pattern k.
inline constexpr int32_t kMaxPatternBits = 31;
struct PatternRow {
    const uint32_t* lit;  // per column: bit k set where pattern k lights the column's cell
    int32_t levels;       // patterns 0 .. levels, levels <= kMaxPatternBits
};

void threshold_bytes(uint8_t* row, int32_t n, ThresholdLayout layout, const uint16_t* limits);
void threshold_bytes(uint8_t* row, int32_t n, ThresholdLayout layout, const TexelWalk& walk);
void pattern_bytes(uint8_t* row, int32_t n, ThresholdLayout layout, const PatternRow& patterns);

// The walk's limits of columns 0 .. n - 1 (the plain form of what the AVX2 step gathers).
void walk_limits(TexelWalk walk, int32_t n, uint16_t* out);

}  // namespace qvt::process
