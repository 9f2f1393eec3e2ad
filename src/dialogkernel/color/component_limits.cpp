#include "dialogkernel/color/component_limits.h"

#include <array>

#include "qvdlgkernel/qvdlgkernel.h"

namespace qvdk {

namespace {

// Even indexes are maximums, odd ones the minimum of the same component.
constexpr std::array<int32_t, 28> kLimits = {
    255, 0,    // red
    255, 0,    // green
    255, 0,    // blue
    360, 0,    // hue (a full turn; the wheel view adds it to negative angles)
    100, 0,    // saturation
    100, 0,    // brightness (the views scale it as a percentage)
    100, 0,    // lightness
    100, 0,    // cyan (CMYK)
    100, 0,    // magenta (CMYK)
    100, 0,    // yellow (CMYK)
    100, 0,    // black (CMYK)
    100, 0,    // L
    127, -128, // a
    127, -128, // b
};
static_assert(kLimits[QVDK_LIMIT_HUE_MAX] == 360 && kLimits[QVDK_LIMIT_BLACK_MAX] == 100 &&
              kLimits[QVDK_LIMIT_L_MIN] == 0 && kLimits[QVDK_LIMIT_B_MIN] == -128);

}  // namespace

int32_t ComponentLimit(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(kLimits.size())) return 0;
    return kLimits[static_cast<size_t>(index)];
}

}  // namespace qvdk
