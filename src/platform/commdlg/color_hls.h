// Hue, luminance and saturation on the colour dialog's integer scale: hue 0 … 239 (a full
// turn is 240, red at 0, green at 80, blue at 160), luminance and saturation 0 … 240.
// The model is the double-hexcone HLS of Foley and van Dam ("Computer Graphics:
// Principles and Practice", 2nd ed., 13.3.5), in integer arithmetic with rounding.
#pragma once

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

constexpr int kHlsMax = 240;    // luminance and saturation range, and the hue period
constexpr int kHueMax = 239;
constexpr int kHueUndefined = 160;  // the hue shown for greys, which have none

struct Hls {
  int hue = 0, lum = 0, sat = 0;
};

Hls RgbToHls(COLORREF color);
COLORREF HlsToRgb(const Hls& hls);  // hue wraps; lum and sat are clamped

}  // namespace qvp
QVP_EXPORT_END
