/*
 * Converts colours between RGB bytes and the integer HLS scale, rounding as it divides. HLS has
 * fewer possible triples than RGB, so a round trip may return a slightly different colour. Neither
 * direction keeps any state.
 */
#include "platform/commdlg/color_hls.h"

#include <algorithm>

namespace qvp {

namespace {

constexpr int kRgbMax = 255;

// One channel of HLS → RGB: the value of the hexcone side at `hue` between n1 and n2,
// on the 0 … kHlsMax scale.
int HueToChannel(int n1, int n2, int hue) {
  // In C++ the remainder keeps the sign, so a hue of -80 needs the extra turn to become 160.
  hue = ((hue % kHlsMax) + kHlsMax) % kHlsMax;
  constexpr int sixth = kHlsMax / 6;
  if (hue < sixth) return n1 + ((n2 - n1) * hue + sixth / 2) / sixth;
  if (hue < kHlsMax / 2) return n2;
  if (hue < kHlsMax * 2 / 3) return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + sixth / 2) / sixth;
  return n1;
}

}  // namespace

Hls RgbToHls(COLORREF color) {
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  const int maxc = std::max({r, g, b}), minc = std::min({r, g, b});
  Hls out;
  out.lum = ((maxc + minc) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  // Greys leave here, which keeps delta and both saturation divisors above zero below.
  if (maxc == minc) {
    out.sat = 0;
    out.hue = kHueUndefined;
    return out;
  }
  const int sum = maxc + minc, delta = maxc - minc;
  if (out.lum <= kHlsMax / 2) out.sat = (delta * kHlsMax + sum / 2) / sum;
  else out.sat = (delta * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
  // Distances of each channel from the maximum, in sixths of a turn.
  const int rd = ((maxc - r) * (kHlsMax / 6) + delta / 2) / delta;
  const int gd = ((maxc - g) * (kHlsMax / 6) + delta / 2) / delta;
  const int bd = ((maxc - b) * (kHlsMax / 6) + delta / 2) / delta;
  // For RGB(255, 128, 0) the distances are 0, 20 and 40, so the hue is 40 - 20 = 20.
  int hue;
  if (r == maxc) hue = bd - gd;
  else if (g == maxc) hue = kHlsMax / 3 + rd - bd;
  else hue = kHlsMax * 2 / 3 + gd - rd;
  out.hue = ((hue % kHlsMax) + kHlsMax) % kHlsMax;
  out.sat = std::clamp(out.sat, 0, kHlsMax);
  return out;
}

COLORREF HlsToRgb(const Hls& hls) {
  const int lum = std::clamp(hls.lum, 0, kHlsMax), sat = std::clamp(hls.sat, 0, kHlsMax);
  if (sat == 0) {
    const int v = (lum * kRgbMax + kHlsMax / 2) / kHlsMax;
    return RGB(v, v, v);
  }
  // m2 is the strongest channel and m1 the weakest, evenly spaced about lum. Luminance 180 at
  // saturation 240 gives 240 and 120, so hue 0 becomes RGB(255, 128, 128).
  const int m2 = lum <= kHlsMax / 2 ? (lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                                    : lum + sat - (lum * sat + kHlsMax / 2) / kHlsMax;
  const int m1 = 2 * lum - m2;
  auto channel = [&](int offset) {
    return std::clamp((HueToChannel(m1, m2, hls.hue + offset) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax);
  };
  return RGB(channel(kHlsMax / 3), channel(0), channel(-kHlsMax / 3));
}

}  // namespace qvp
