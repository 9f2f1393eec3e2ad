// CIE 1976 L*a*b* of sRGB colours.
//   sRGB companding and the RGB <-> XYZ matrices: IEC 61966-2-1 (D65 primaries);
//   reference white D65 (X 0.95047, Y 1, Z 1.08883);
//   f(t) = cbrt(t) above (6/29)^3, else t / (3 (6/29)^2) + 4/29 (CIE 15).
// Results are rounded to nearest and clamped to L 0..100, a and b -128..127; Lab colours
// outside the sRGB gamut come back with each linear channel clipped to 0..1.
#include <cmath>

#include "dialogkernel/color/color_values.h"
#include "dialogkernel/color/model_math.h"

namespace qvdk {

namespace {

constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;
constexpr double kDelta = 6.0 / 29.0;

double Linearise(int32_t channel) {
    const double c = Clamp(channel, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int32_t Compand(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return RoundClamp(v * 255.0, 0, 255);
}

double F(double t) {
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3.0 * kDelta * kDelta) + 4.0 / 29.0;
}

double FInverse(double t) {
    return t > kDelta ? t * t * t : 3.0 * kDelta * kDelta * (t - 4.0 / 29.0);
}

}  // namespace

Lab RgbToLab(Rgb rgb) {
    const double r = Linearise(rgb.red), g = Linearise(rgb.green), b = Linearise(rgb.blue);
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = F(x / kXn), fy = F(y / kYn), fz = F(z / kZn);
    return {RoundClamp(116.0 * fy - 16.0, 0, 100), RoundClamp(500.0 * (fx - fy), -128, 127),
            RoundClamp(200.0 * (fy - fz), -128, 127)};
}

Rgb LabToRgb(Lab lab) {
    const double fy = (Clamp(lab.L, 0, 100) + 16.0) / 116.0;
    const double fx = fy + Clamp(lab.a, -128, 127) / 500.0;
    const double fz = fy - Clamp(lab.b, -128, 127) / 200.0;
    const double x = kXn * FInverse(fx), y = kYn * FInverse(fy), z = kZn * FInverse(fz);
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return {Compand(r), Compand(g), Compand(b)};
}

}  // namespace qvdk
