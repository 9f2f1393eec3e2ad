// C entry points of the row conversions: the per-pixel conversions without the per-call
// checks, with a run of equal neighbours converted once.
#include "dialogkernel/color/color_values.h"
#include "dialogkernel/color/lab_rows.h"
#include "qvdlgkernel/qvdk_color_rows.h"

namespace {

using namespace qvdk;

QVCOLORREF Pack(Rgb c) { return qvdk_pack_rgb(c.red, c.green, c.blue); }

// Compares the components only, so two records that differ just in their first word count as
// equal.
bool Same(const QvdkHSB& x, const QvdkHSB& y) {
    return x.hue == y.hue && x.saturation == y.saturation && x.brightness == y.brightness;
}
bool Same(const QvdkLab& x, const QvdkLab& y) { return x.L == y.L && x.a == y.a && x.b == y.b; }
bool Same(const QvdkCMYK& x, const QvdkCMYK& y) {
    return x.cyan == y.cyan && x.magenta == y.magenta && x.yellow == y.yellow && x.black == y.black;
}

Rgb Convert(const QvdkHSB& c) { return HsbToRgb({c.hue, c.saturation, c.brightness}); }
// LabToRgbFast keeps the values worked out for the last L, so a row with constant L converts
// fastest.
Rgb Convert(const QvdkLab& c) { return LabToRgbFast({c.L, c.a, c.b}); }
Rgb Convert(const QvdkCMYK& c) { return CmykToRgb({c.cyan, c.magenta, c.yellow, c.black}); }

template <typename Record>
int32_t Rows(const Record* src, int32_t count, QVCOLORREF* dst) {
    // A count of 0 succeeds even with null pointers, since nothing is then read or written.
    if (count < 0 || (count > 0 && (src == nullptr || dst == nullptr))) return QV_ERR_INV_PARAMETER;
    // The i > 0 test must come first, or src[-1] would be read. Pixels A A A B cost two
    // conversions, the middle two being copied from dst[i - 1]. As src[i - 1] is read again after
    // dst[i - 1] is written, the rows must not overlap.
    for (int32_t i = 0; i < count; ++i)
        dst[i] = i > 0 && Same(src[i], src[i - 1]) ? dst[i - 1] : Pack(Convert(src[i]));
    return QV_SUCCESS;
}

}  // namespace

extern "C" {

int32_t qvdk_hsb_row_to_packed(const QvdkHSB* src, int32_t count, QVCOLORREF* dst) { return Rows(src, count, dst); }
int32_t qvdk_lab_row_to_packed(const QvdkLab* src, int32_t count, QVCOLORREF* dst) { return Rows(src, count, dst); }
int32_t qvdk_cmyk_row_to_packed(const QvdkCMYK* src, int32_t count, QVCOLORREF* dst) { return Rows(src, count, dst); }

}  // extern "C"
