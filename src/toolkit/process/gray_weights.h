// The colour weights of grey scale and coloured grey: thousandths, 0 .. 1000 each, adding up
// to 1000.
#pragma once

#include <cstdint>

namespace qvt::process {

inline bool valid_gray_weights(int32_t red, int32_t green, int32_t blue)
{
    const auto in_range = [](int32_t w) { return w >= 0 && w <= 1000; };
    return in_range(red) && in_range(green) && in_range(blue) && red + green + blue == 1000;
}

}  // namespace qvt::process
