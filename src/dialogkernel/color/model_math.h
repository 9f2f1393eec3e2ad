// Small numeric helpers shared by the colour models.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qvdk {

// Nearest integer, halves away from zero (deterministic on every platform).
inline int32_t RoundToInt(double v) { return static_cast<int32_t>(std::lround(v)); }

inline int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::clamp(v, lo, hi); }

inline int32_t RoundClamp(double v, int32_t lo, int32_t hi) {
    if (!(v > lo)) return lo;  // also catches NaN
    if (v >= hi) return hi;
    return RoundToInt(v);
}

}  // namespace qvdk
