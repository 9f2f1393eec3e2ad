// CMY (the complement of RGB, 0..255) and CMYK in percent with full black generation:
// K = 1 - max(R, G, B), then C, M, Y = 1 - channel / (1 - K), each the exact value rounded
// to nearest. The way back is whatever those integers give: at worst 2 levels per channel.
#include <algorithm>

#include "dialogkernel/color/color_values.h"
#include "dialogkernel/color/model_math.h"

namespace qvdk {

Cmy RgbToCmy(Rgb rgb) {
    return {255 - Clamp(rgb.red, 0, 255), 255 - Clamp(rgb.green, 0, 255),
            255 - Clamp(rgb.blue, 0, 255)};
}

Rgb CmyToRgb(Cmy cmy) {
    return {255 - Clamp(cmy.cyan, 0, 255), 255 - Clamp(cmy.magenta, 0, 255),
            255 - Clamp(cmy.yellow, 0, 255)};
}

Cmyk RgbToCmyk(Rgb rgb) {
    const int32_t r = Clamp(rgb.red, 0, 255), g = Clamp(rgb.green, 0, 255), b = Clamp(rgb.blue, 0, 255);
    const int32_t mx = std::max({r, g, b});
    const int32_t black = RoundToInt((255 - mx) * 100.0 / 255.0);
    if (mx == 0) return {0, 0, 0, black};
    // 1 - channel / (1 - K) with 1 - K = max / 255: the inks against the exact black.
    auto ink = [&](int32_t channel) { return RoundToInt(100.0 * (mx - channel) / mx); };
    return {ink(r), ink(g), ink(b), black};
}

Rgb CmykToRgb(Cmyk cmyk) {
    const double white = 255.0 * (100 - Clamp(cmyk.black, 0, 100)) / 100.0;
    auto channel = [&](int32_t ink) { return RoundClamp(white * (100 - Clamp(ink, 0, 100)) / 100.0, 0, 255); };
    return {channel(cmyk.cyan), channel(cmyk.magenta), channel(cmyk.yellow)};
}

}  // namespace qvdk
