// HSB (hexcone, Smith 1978) and HLS (double hexcone) with degrees and percentages.
//
// Each component shown is the exact value rounded to nearest (halves away from zero, a hue
// of 359.5 or more wraps to 0); greys get saturation 0 and hue 0. The way back to RGB is
// whatever those integers give: at worst 3 levels per channel for HSB and 5 for HLS (over
// every 24-bit colour), mostly on dark colours, where a percent step is several levels.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dialogkernel/color/color_values.h"
#include "dialogkernel/color/model_math.h"

namespace qvdk {

namespace {

constexpr double kFull = 255.0;

Rgb ClampRgb(Rgb c) {
    return {Clamp(c.red, 0, 255), Clamp(c.green, 0, 255), Clamp(c.blue, 0, 255)};
}

int32_t WrapHue(int32_t hue) { return ((hue % 360) + 360) % 360; }

// The hexcone hue in degrees (0 <= hue < 360) of a colour with max > min.
double ExactHue(Rgb c, int32_t mx, int32_t mn) {
    const double chroma = mx - mn;
    double sextant;
    if (mx == c.red) {
        sextant = (c.green - c.blue) / chroma;
        if (sextant < 0) sextant += 6.0;
    } else if (mx == c.green) {
        sextant = (c.blue - c.red) / chroma + 2.0;
    } else {
        sextant = (c.red - c.green) / chroma + 4.0;
    }
    return 60.0 * sextant;
}

int32_t RoundHue(double degrees) { return WrapHue(RoundToInt(degrees)); }

// The channels of a hue (degrees) with the smallest value `low` and range `chroma`.
Rgb FromHue(int32_t hue, double low, double chroma) {
    const double h = WrapHue(hue) / 60.0;
    const int sector = static_cast<int>(h);
    const double f = h - sector;
    const double high = low + chroma;
    const double rising = low + chroma * f;
    const double falling = low + chroma * (1.0 - f);
    double r, g, b;
    switch (sector) {
        case 0: r = high, g = rising, b = low; break;
        case 1: r = falling, g = high, b = low; break;
        case 2: r = low, g = high, b = rising; break;
        case 3: r = low, g = falling, b = high; break;
        case 4: r = rising, g = low, b = high; break;
        default: r = high, g = low, b = falling; break;
    }
    return {RoundClamp(r, 0, 255), RoundClamp(g, 0, 255), RoundClamp(b, 0, 255)};
}

}  // namespace

Hsb RgbToHsb(Rgb rgb) {
    const Rgb c = ClampRgb(rgb);
    const int32_t mx = std::max({c.red, c.green, c.blue});
    const int32_t mn = std::min({c.red, c.green, c.blue});
    const int32_t brightness = RoundToInt(mx * 100.0 / kFull);
    if (mx == mn) return {0, 0, brightness};
    return {RoundHue(ExactHue(c, mx, mn)), RoundToInt(100.0 * (mx - mn) / mx), brightness};
}

Rgb HsbToRgb(Hsb hsb) {
    const double high = Clamp(hsb.brightness, 0, 100) * kFull / 100.0;
    const double chroma = high * Clamp(hsb.saturation, 0, 100) / 100.0;
    return FromHue(hsb.hue, high - chroma, chroma);
}

Hls RgbToHls(Rgb rgb) {
    const Rgb c = ClampRgb(rgb);
    const int32_t mx = std::max({c.red, c.green, c.blue});
    const int32_t mn = std::min({c.red, c.green, c.blue});
    const int32_t lightness = RoundToInt((mx + mn) * 100.0 / (2.0 * kFull));
    if (mx == mn) return {0, lightness, 0};
    // Saturation is chroma over the widest chroma this lightness allows, 2 L or 2 (1 - L).
    const int32_t sum = mx + mn;
    const double widest = sum <= 255 ? sum : 2.0 * kFull - sum;
    return {RoundHue(ExactHue(c, mx, mn)), lightness, RoundToInt(100.0 * (mx - mn) / widest)};
}

Rgb HlsToRgb(Hls hls) {
    const double l = Clamp(hls.lightness, 0, 100) / 100.0;
    const double chroma = (1.0 - std::fabs(2.0 * l - 1.0)) * kFull * Clamp(hls.saturation, 0, 100) / 100.0;
    return FromHue(hls.hue, l * kFull - chroma / 2.0, chroma);
}

}  // namespace qvdk
