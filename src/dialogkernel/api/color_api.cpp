// C entry points of the colour conversions and the component limits. Each copies the
// components in and out, so the records' first word is never touched and nothing beyond
// the components is read or written.
#include "dialogkernel/color/color_values.h"
#include "dialogkernel/color/component_limits.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace {

using namespace qvdk;

Rgb In(const QvdkRGB& c) { return {c.red, c.green, c.blue}; }
void Out(Rgb v, QvdkRGB& c) { c.red = v.red, c.green = v.green, c.blue = v.blue; }

Hsb In(const QvdkHSB& c) { return {c.hue, c.saturation, c.brightness}; }
void Out(Hsb v, QvdkHSB& c) { c.hue = v.hue, c.saturation = v.saturation, c.brightness = v.brightness; }

Hls In(const QvdkHLS& c) { return {c.hue, c.lightness, c.saturation}; }
void Out(Hls v, QvdkHLS& c) { c.hue = v.hue, c.lightness = v.lightness, c.saturation = v.saturation; }

Cmy In(const QvdkCMY& c) { return {c.cyan, c.magenta, c.yellow}; }
void Out(Cmy v, QvdkCMY& c) { c.cyan = v.cyan, c.magenta = v.magenta, c.yellow = v.yellow; }

Cmyk In(const QvdkCMYK& c) { return {c.cyan, c.magenta, c.yellow, c.black}; }
void Out(Cmyk v, QvdkCMYK& c) {
    c.cyan = v.cyan, c.magenta = v.magenta, c.yellow = v.yellow, c.black = v.black;
}

// L is an unsigned byte, a and b are signed bytes (read sign-extended).
Lab In(const QvdkLab& c) { return {c.L, c.a, c.b}; }
void Out(Lab v, QvdkLab& c) {
    c.L = static_cast<uint8_t>(v.L);
    c.a = static_cast<int8_t>(v.a);
    c.b = static_cast<int8_t>(v.b);
}

template <typename Src, typename Dst, typename Convert>
int32_t Run(const Src* src, Dst* dst, Convert convert) {
    if (src == nullptr || dst == nullptr) return QV_ERR_INV_PARAMETER;
    Out(convert(In(*src)), *dst);
    return QV_SUCCESS;
}

}  // namespace

extern "C" {

int32_t qvdk_rgb_to_hsb(const QvdkRGB* src, QvdkHSB* dst) { return Run(src, dst, RgbToHsb); }
int32_t qvdk_rgb_to_hls(const QvdkRGB* src, QvdkHLS* dst) { return Run(src, dst, RgbToHls); }
int32_t qvdk_rgb_to_cmy(const QvdkRGB* src, QvdkCMY* dst) { return Run(src, dst, RgbToCmy); }
int32_t qvdk_rgb_to_cmyk(const QvdkRGB* src, QvdkCMYK* dst) { return Run(src, dst, RgbToCmyk); }
int32_t qvdk_rgb_to_lab(const QvdkRGB* src, QvdkLab* dst) { return Run(src, dst, RgbToLab); }
int32_t qvdk_hsb_to_rgb(const QvdkHSB* src, QvdkRGB* dst) { return Run(src, dst, HsbToRgb); }
int32_t qvdk_hls_to_rgb(const QvdkHLS* src, QvdkRGB* dst) { return Run(src, dst, HlsToRgb); }
int32_t qvdk_cmy_to_rgb(const QvdkCMY* src, QvdkRGB* dst) { return Run(src, dst, CmyToRgb); }
int32_t qvdk_cmyk_to_rgb(const QvdkCMYK* src, QvdkRGB* dst) { return Run(src, dst, CmykToRgb); }
int32_t qvdk_lab_to_rgb(const QvdkLab* src, QvdkRGB* dst) { return Run(src, dst, LabToRgb); }

int32_t qvdk_component_limit(int32_t index) { return ComponentLimit(index); }

}  // extern "C"
