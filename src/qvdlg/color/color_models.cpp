/*
 * Answers table lookups for views and display models, brings components into range and converts
 * colours by calling the dialog kernel through function pointers. The clamps get their limits from
 * the caller, in the form KernelLimits returns. ColorConverter passes records on exactly as given,
 * so clamping comes first; it holds only a pointer to its conversion table, which must outlive it.
 */
#include "qvdlg/color/color_models.h"

#include <algorithm>

namespace qvdlg::color {

namespace {

struct ViewName {
    int32_t kind;
    const char* name;
};
constexpr ViewName kViewNames[] = {
    {kViewHsbHue, "HSB Hue ClassName"}, {kViewHsbBrightness, "HSB Brightness ClassName"},
    {kViewHsbWheel, "HSB Wheel ClassName"}, {kViewRgb, "RGB ClassName"},
    {kViewCmyk, "CMYK ClassName"}, {kViewLab, "LAB ClassName"}, {kViewCmy, "CMY ClassName"},
};

// Searched by number, not indexed: the numbering skips 6, so Lab is model 7 but sits at index 5.
constexpr DisplayModelInfo kDisplayModels[] = {
    {kDisplayRgb, 3, {"&R:", "&G:", "&B:", ""}},
    {kDisplayCmy, 3, {"&C:", "&M:", "&Y:", ""}},
    {kDisplayCmyk, 4, {"&C:", "&M:", "&Y:", "&K:"}},
    {kDisplayHsb, 3, {"&H:", "&S:", "&B:", ""}},
    {kDisplayHls, 3, {"&H:", "&L:", "&S:", ""}},
    {kDisplayLab, 3, {"&L:", "&a:", "&b:", ""}},
};

int32_t Byte(int32_t v) { return std::clamp(v, 0, 255); }
// A negative maximum counts as 0, because std::clamp needs its lower bound not above the upper
// one; Upto(40, -1) gives 0.
int32_t Upto(int32_t v, int32_t max) { return std::clamp(v, 0, std::max(0, max)); }

}  // namespace

const char* ViewClassName(int32_t kind)
{
    for (const ViewName& v : kViewNames)
        if (v.kind == kind)
            return v.name;
    return nullptr;
}

const DisplayModelInfo* FindDisplayModel(int32_t model)
{
    for (const DisplayModelInfo& m : kDisplayModels)
        if (m.model == model)
            return &m;
    return nullptr;
}

ComponentLimits KernelLimits()
{
    // The order must follow the fields of ComponentLimits, maximum before minimum for Lab; every
    // field is an int32_t, so a swapped pair would still compile.
    return {qvdk_component_limit(QVDK_LIMIT_HUE_MAX),     qvdk_component_limit(QVDK_LIMIT_SATURATION_MAX),
            qvdk_component_limit(QVDK_LIMIT_BRIGHTNESS_MAX), qvdk_component_limit(QVDK_LIMIT_LIGHTNESS_MAX),
            qvdk_component_limit(QVDK_LIMIT_CYAN_MAX),    qvdk_component_limit(QVDK_LIMIT_MAGENTA_MAX),
            qvdk_component_limit(QVDK_LIMIT_YELLOW_MAX),  qvdk_component_limit(QVDK_LIMIT_BLACK_MAX),
            qvdk_component_limit(QVDK_LIMIT_L_MAX),       qvdk_component_limit(QVDK_LIMIT_L_MIN),
            qvdk_component_limit(QVDK_LIMIT_A_MAX),       qvdk_component_limit(QVDK_LIMIT_A_MIN),
            qvdk_component_limit(QVDK_LIMIT_B_MAX),       qvdk_component_limit(QVDK_LIMIT_B_MIN)};
}

int32_t ClampHue(int32_t hue, int32_t hue_max)
{
    // With a hue_max of 360, 360 becomes 0, 359 stays, and 400 is held at 359 rather than wrapped
    // to 40. Negative hues, and any hue when the limit is not positive, become 0.
    if (hue_max <= 0 || hue <= 0 || hue == hue_max)
        return 0;
    return std::min(hue, hue_max - 1);
}

QvdkRGB ClampRecord(const QvdkRGB& c) { return {c.reserved, Byte(c.red), Byte(c.green), Byte(c.blue)}; }
QvdkCMY ClampRecord(const QvdkCMY& c) { return {c.reserved, Byte(c.cyan), Byte(c.magenta), Byte(c.yellow)}; }

QvdkHSB ClampRecord(const QvdkHSB& c, const ComponentLimits& l)
{
    return {c.reserved, ClampHue(c.hue, l.hue_max), Upto(c.saturation, l.saturation_max),
            Upto(c.brightness, l.brightness_max)};
}

QvdkHLS ClampRecord(const QvdkHLS& c, const ComponentLimits& l)
{
    return {c.reserved, ClampHue(c.hue, l.hue_max), Upto(c.lightness, l.lightness_max),
            Upto(c.saturation, l.saturation_max)};
}

QvdkCMYK ClampRecord(const QvdkCMYK& c, const ComponentLimits& l)
{
    return {c.reserved, Upto(c.cyan, l.cyan_max), Upto(c.magenta, l.magenta_max), Upto(c.yellow, l.yellow_max),
            Upto(c.black, l.black_max)};
}

LabNumbers ReadLab(const QvdkLab& lab)
{
    return {static_cast<int32_t>(lab.L), static_cast<int32_t>(lab.a), static_cast<int32_t>(lab.b)};
}

QvdkLab MakeLab(int32_t L, int32_t a, int32_t b, const ComponentLimits& l)
{
    // The limits themselves are kept inside what the record's bytes can hold.
    const int32_t l_lo = std::clamp(l.l_min, 0, 255), l_hi = std::clamp(l.l_max, l_lo, 255);
    // Each upper limit is clamped from its lower one up, so the pair cannot cross, which
    // std::clamp requires. An a_min of 50 with an a_max of 20 gives 50 for both.
    const int32_t a_lo = std::clamp(l.a_min, -128, 127), a_hi = std::clamp(l.a_max, a_lo, 127);
    const int32_t b_lo = std::clamp(l.b_min, -128, 127), b_hi = std::clamp(l.b_max, b_lo, 127);
    QvdkLab out{};
    out.L = static_cast<uint8_t>(std::clamp(L, l_lo, l_hi));
    // Clamping has to come before the narrowing cast: 200 becomes 127 at most, while a bare cast
    // to int8_t would turn it into -56.
    out.a = static_cast<int8_t>(std::clamp(a, a_lo, a_hi));
    out.b = static_cast<int8_t>(std::clamp(b, b_lo, b_hi));
    return out;
}

QvdkRGB Unpack(QVCOLORREF color)
{
    QvdkRGB rgb{};
    qvdk_unpack_to_record(color, &rgb);
    return rgb;
}

const KernelConversions& DialogKernelConversions()
{
    // Built once and alive until the program ends, so converters can keep its address. The entries
    // follow the struct's order; their signatures all differ, so a misplaced one does not compile.
    static const KernelConversions ops{qvdk_rgb_to_hsb, qvdk_rgb_to_hls, qvdk_rgb_to_cmy, qvdk_rgb_to_cmyk,
                                       qvdk_rgb_to_lab, qvdk_hsb_to_rgb, qvdk_hls_to_rgb, qvdk_cmy_to_rgb,
                                       qvdk_cmyk_to_rgb, qvdk_lab_to_rgb};
    return ops;
}

namespace {

template <typename Src>
QvdkRGB Call(int32_t (*fn)(const Src*, QvdkRGB*), const Src& src)
{
    // The kernel's return value is dropped. Zeroing first means a call that writes nothing yields
    // black instead of garbage.
    QvdkRGB out{};
    fn(&src, &out);
    return out;
}

}  // namespace

QvdkRGB ColorConverter::ToRgb(const QvdkHSB& c) const { return Call(ops_->hsb_to_rgb, c); }
QvdkRGB ColorConverter::ToRgb(const QvdkHLS& c) const { return Call(ops_->hls_to_rgb, c); }
QvdkRGB ColorConverter::ToRgb(const QvdkCMY& c) const { return Call(ops_->cmy_to_rgb, c); }
QvdkRGB ColorConverter::ToRgb(const QvdkCMYK& c) const { return Call(ops_->cmyk_to_rgb, c); }
QvdkRGB ColorConverter::ToRgb(const QvdkLab& c) const { return Call(ops_->lab_to_rgb, c); }

// Unlike Call, these write straight into the caller's record without clearing it; Convert passes a
// zeroed one.
void ColorConverter::FromRgb(const QvdkRGB& rgb, QvdkHSB* out) const { ops_->rgb_to_hsb(&rgb, out); }
void ColorConverter::FromRgb(const QvdkRGB& rgb, QvdkHLS* out) const { ops_->rgb_to_hls(&rgb, out); }
void ColorConverter::FromRgb(const QvdkRGB& rgb, QvdkCMY* out) const { ops_->rgb_to_cmy(&rgb, out); }
void ColorConverter::FromRgb(const QvdkRGB& rgb, QvdkCMYK* out) const { ops_->rgb_to_cmyk(&rgb, out); }
void ColorConverter::FromRgb(const QvdkRGB& rgb, QvdkLab* out) const { ops_->rgb_to_lab(&rgb, out); }

}  // namespace qvdlg::color
