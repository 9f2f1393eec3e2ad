// Plain component triples the conversions work on; the C records wrap them (the C API
// copies components in and out so that the records' first word is never touched).
#pragma once

#include <cstdint>

namespace qvdk {

struct Rgb { int32_t red, green, blue; };                      // 0..255
struct Hsb { int32_t hue, saturation, brightness; };           // 0..359, 0..100, 0..100
struct Hls { int32_t hue, lightness, saturation; };            // 0..359, 0..100, 0..100
struct Cmy { int32_t cyan, magenta, yellow; };                 // 0..255
struct Cmyk { int32_t cyan, magenta, yellow, black; };         // 0..100 each
struct Lab { int32_t L, a, b; };                               // 0..100, -128..127, -128..127

constexpr bool operator==(const Rgb& x, const Rgb& y) {
    return x.red == y.red && x.green == y.green && x.blue == y.blue;
}

// Hue-based models (hue_models.cpp)
Hsb RgbToHsb(Rgb rgb);
Rgb HsbToRgb(Hsb hsb);
Hls RgbToHls(Rgb rgb);
Rgb HlsToRgb(Hls hls);
// Subtractive models (subtractive_models.cpp)
Cmy RgbToCmy(Rgb rgb);
Rgb CmyToRgb(Cmy cmy);
Cmyk RgbToCmyk(Rgb rgb);
Rgb CmykToRgb(Cmyk cmyk);
// CIE L*a*b* (lab_model.cpp)
Lab RgbToLab(Rgb rgb);
Rgb LabToRgb(Lab lab);

}  // namespace qvdk
