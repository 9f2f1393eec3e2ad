// HSB (hexcone, Smith 1978) and HLS (double hexcone) with degrees and percentages.
//
// Quantisation: rounding each component on its own can put the way back to RGB off by 3
// (brightness and saturation errors add up on the smallest channel, hue errors on the
// middle one). So the components are rounded one after another, each later one chosen
// for the RGB that the earlier, already rounded ones reconstruct: brightness (lightness)
// first, then saturation against it, then the hue placed so that the middle channel lands
// nearest. Greys get saturation 0 and hue 0.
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

// The hue (0..359) that puts the middle channel nearest to its value, given the smallest
// channel `low` and the range `chroma` (> 0) the other, already rounded components give.
int32_t FitHue(Rgb c, double low, double chroma) {
    auto share = [&](int32_t mid) { return std::clamp((mid - low) / chroma, 0.0, 1.0); };
    const int32_t mx = std::max({c.red, c.green, c.blue});
    double hue;
    if (mx == c.red) {
        hue = c.green >= c.blue ? 60.0 * share(c.green) : 360.0 - 60.0 * share(c.blue);
    } else if (mx == c.green) {
        hue = c.blue >= c.red ? 120.0 + 60.0 * share(c.blue) : 120.0 - 60.0 * share(c.red);
    } else {
        hue = c.red >= c.green ? 240.0 + 60.0 * share(c.red) : 240.0 - 60.0 * share(c.green);
    }
    return WrapHue(RoundToInt(hue));
}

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

// Saturation and hue for a lightness already chosen.
Hls HlsAtLightness(Rgb c, int32_t mx, int32_t mn, int32_t lightness) {
    const double l = lightness / 100.0;
    const double widest = (1.0 - std::fabs(2.0 * l - 1.0)) * kFull;  // chroma at saturation 100
    if (mx == mn || widest <= 0.0) return {0, lightness, 0};
    const int32_t saturation = RoundClamp(100.0 * (mx - mn) / widest, 0, 100);
    if (saturation == 0) return {0, lightness, 0};
    const double chroma = widest * saturation / 100.0;
    return {FitHue(c, l * kFull - chroma / 2.0, chroma), lightness, saturation};
}

int32_t RoundTripError(Rgb c, Rgb back) {
    return std::max({std::abs(back.red - c.red), std::abs(back.green - c.green), std::abs(back.blue - c.blue)});
}

}  // namespace

Hsb RgbToHsb(Rgb rgb) {
    const Rgb c = ClampRgb(rgb);
    const int32_t mx = std::max({c.red, c.green, c.blue});
    const int32_t mn = std::min({c.red, c.green, c.blue});
    const int32_t brightness = RoundToInt(mx * 100.0 / kFull);
    if (mx == mn || brightness == 0) return {0, 0, brightness};
    const double high = brightness * kFull / 100.0;
    const int32_t saturation = RoundClamp(100.0 * (1.0 - mn / high), 0, 100);
    if (saturation == 0) return {0, 0, brightness};
    const double chroma = high * saturation / 100.0;
    return {FitHue(c, high - chroma, chroma), saturation, brightness};
}

Rgb HsbToRgb(Hsb hsb) {
    const double high = Clamp(hsb.brightness, 0, 100) * kFull / 100.0;
    const double chroma = high * Clamp(hsb.saturation, 0, 100) / 100.0;
    return FromHue(hsb.hue, high - chroma, chroma);
}

// Lightness limits the chroma near black and white (saturation 100 reaches only 2 L), so
// there the lightness rounded the other way can come back closer: both neighbours of the
// exact lightness are tried and the nearer way back wins, the rounded one on a tie.
Hls RgbToHls(Rgb rgb) {
    const Rgb c = ClampRgb(rgb);
    const int32_t mx = std::max({c.red, c.green, c.blue});
    const int32_t mn = std::min({c.red, c.green, c.blue});
    const double exact = (mx + mn) * 100.0 / (2.0 * kFull);
    const int32_t rounded = RoundToInt(exact);
    const Hls best = HlsAtLightness(c, mx, mn, rounded);
    const int32_t other = exact < rounded ? rounded - 1 : rounded + 1;
    if (mx == mn || other < 0 || other > 100) return best;
    const Hls alternative = HlsAtLightness(c, mx, mn, other);
    return RoundTripError(c, HlsToRgb(alternative)) < RoundTripError(c, HlsToRgb(best)) ? alternative : best;
}

Rgb HlsToRgb(Hls hls) {
    const double l = Clamp(hls.lightness, 0, 100) / 100.0;
    const double chroma = (1.0 - std::fabs(2.0 * l - 1.0)) * kFull * Clamp(hls.saturation, 0, 100) / 100.0;
    return FromHue(hls.hue, l * kFull - chroma / 2.0, chroma);
}

}  // namespace qvdk
