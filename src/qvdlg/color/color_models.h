// How the colour dialogs hold a colour in each model: the numberings of the model views and
// of the display models, the component limits asked of the dialog kernel, clamping of
// out-of-range records, Lab's signed components, and conversion from any model to any other
// through RGB with the kernel's conversions (the library does no colour arithmetic itself).
#pragma once

#include <cstdint>

#include "qvdlgkernel/qvdlgkernel.h"

namespace qvdlg::color {

// ---- Numberings ----

// Colour model view kinds, shared by the colour picker and the palette editor.
enum ViewKind : int32_t {
    kViewHsbHue = 1,
    kViewHsbBrightness = 2,
    kViewHsbWheel = 3,
    kViewRgb = 4,
    kViewCmyk = 5,
    kViewLab = 6,
    kViewCmy = 7,
    kViewPalette = 8,  // the colour list in place of a model view
};
// The registered class name of a model view ("HSB Hue ClassName", …); null for kind 8 and
// any other value.
const char* ViewClassName(int32_t kind);

// Display models of the colour picker's value fields (there is no model 6).
enum DisplayModel : int32_t {
    kDisplayRgb = 1,
    kDisplayCmy = 2,
    kDisplayCmyk = 3,
    kDisplayHsb = 4,
    kDisplayHls = 5,
    kDisplayLab = 7,
};
struct DisplayModelInfo {
    int32_t model;
    int32_t components;        // 3, or 4 for CMYK
    const char* captions[4];   // the value fields' captions; "" where there is no component
};
// The entry of `model`, or null for an unknown number.
const DisplayModelInfo* FindDisplayModel(int32_t model);

// ---- Limits ----

// The component limits, each asked of the kernel's limit query (RGB and CMY are 0..255 and
// never asked). All minimums other than Lab's are 0.
struct ComponentLimits {
    int32_t hue_max, saturation_max, brightness_max, lightness_max;
    int32_t cyan_max, magenta_max, yellow_max, black_max;
    int32_t l_max, l_min, a_max, a_min, b_max, b_min;
};
ComponentLimits KernelLimits();

// Records with every component brought inside its limits. Hue runs 0 .. hue maximum − 1
// with the hue maximum itself (a full turn) read as 0; the first word is kept.
QvdkRGB ClampRecord(const QvdkRGB& c);
QvdkCMY ClampRecord(const QvdkCMY& c);
QvdkHSB ClampRecord(const QvdkHSB& c, const ComponentLimits& limits);
QvdkHLS ClampRecord(const QvdkHLS& c, const ComponentLimits& limits);
QvdkCMYK ClampRecord(const QvdkCMYK& c, const ComponentLimits& limits);
int32_t ClampHue(int32_t hue, int32_t hue_max);

// ---- Lab ----

// Lab components as numbers: L unsigned, a and b sign-extended.
struct LabNumbers {
    int32_t L, a, b;
};
LabNumbers ReadLab(const QvdkLab& lab);
// A Lab record from numbers clamped to the Lab limits (the first word is zero).
QvdkLab MakeLab(int32_t L, int32_t a, int32_t b, const ComponentLimits& limits);

// ---- Packing ----

// 0x00BBGGRR from the record's red, green and blue, each masked to 8 bits.
inline QVCOLORREF Pack(const QvdkRGB& rgb) { return qvdk_pack_record(&rgb); }
// A record (first word zero) with the colour's red, green and blue.
QvdkRGB Unpack(QVCOLORREF color);

// ---- Conversions ----

// The kernel's conversion calls, as a table so that a test can count or replace them.
struct KernelConversions {
    int32_t (*rgb_to_hsb)(const QvdkRGB*, QvdkHSB*);
    int32_t (*rgb_to_hls)(const QvdkRGB*, QvdkHLS*);
    int32_t (*rgb_to_cmy)(const QvdkRGB*, QvdkCMY*);
    int32_t (*rgb_to_cmyk)(const QvdkRGB*, QvdkCMYK*);
    int32_t (*rgb_to_lab)(const QvdkRGB*, QvdkLab*);
    int32_t (*hsb_to_rgb)(const QvdkHSB*, QvdkRGB*);
    int32_t (*hls_to_rgb)(const QvdkHLS*, QvdkRGB*);
    int32_t (*cmy_to_rgb)(const QvdkCMY*, QvdkRGB*);
    int32_t (*cmyk_to_rgb)(const QvdkCMYK*, QvdkRGB*);
    int32_t (*lab_to_rgb)(const QvdkLab*, QvdkRGB*);
};
// The dialog kernel's own functions.
const KernelConversions& DialogKernelConversions();

// Moves colours between models. Every change of model goes through RGB: X → RGB, then
// RGB → Y; a colour already in RGB skips the first call. Results are never rounded or
// clamped here (the kernel's results are inside the limits).
class ColorConverter {
public:
    explicit ColorConverter(const KernelConversions& ops = DialogKernelConversions()) : ops_(&ops) {}

    QvdkRGB ToRgb(const QvdkRGB& c) const { return c; }
    QvdkRGB ToRgb(const QvdkHSB& c) const;
    QvdkRGB ToRgb(const QvdkHLS& c) const;
    QvdkRGB ToRgb(const QvdkCMY& c) const;
    QvdkRGB ToRgb(const QvdkCMYK& c) const;
    QvdkRGB ToRgb(const QvdkLab& c) const;

    void FromRgb(const QvdkRGB& rgb, QvdkRGB* out) const { *out = rgb; }
    void FromRgb(const QvdkRGB& rgb, QvdkHSB* out) const;
    void FromRgb(const QvdkRGB& rgb, QvdkHLS* out) const;
    void FromRgb(const QvdkRGB& rgb, QvdkCMY* out) const;
    void FromRgb(const QvdkRGB& rgb, QvdkCMYK* out) const;
    void FromRgb(const QvdkRGB& rgb, QvdkLab* out) const;

    // Any model to any other (zero-initialised destination, so its first word is 0).
    template <typename Dst, typename Src>
    Dst Convert(const Src& src) const
    {
        Dst out{};
        FromRgb(ToRgb(src), &out);
        return out;
    }
    template <typename Dst>
    Dst FromPacked(QVCOLORREF color) const { return Convert<Dst>(Unpack(color)); }
    template <typename Src>
    QVCOLORREF ToPacked(const Src& src) const { return Pack(ToRgb(src)); }

private:
    const KernelConversions* ops_;
};

}  // namespace qvdlg::color
