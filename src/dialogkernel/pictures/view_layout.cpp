/*
 * Scales a view from dialog units to pixels, then cuts it down to its field.
 */
#include "dialogkernel/pictures/view_layout.h"

#include <cmath>
#include <cstdlib>

namespace qvdk {

namespace {

// 64-bit product divided with rounding to nearest, halves away from zero.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return -1;
    int64_t p = static_cast<int64_t>(number) * numerator;
    int64_t d = denominator;
    if (d < 0) p = -p, d = -d;
    const int64_t q = p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d);
    return static_cast<int32_t>(q);
}

}  // namespace

PixelSize ViewPixelSize(int32_t width_du, int32_t height_du, int32_t base_cx, int32_t base_cy) {
    const int32_t mapped_w = MulDiv(50, base_cx, 4);
    const int32_t mapped_h = MulDiv(50, base_cy, 8);
    // Multiplies before dividing and truncates: with base units 6 x 13, 50 units map to 75 x 81,
    // so a 135 x 125 view becomes 202 x 202.
    return {width_du * mapped_w / 50, height_du * mapped_h / 50};
}

PixelSize FieldSize(PixelSize view, bool cube_view) {
    const double unit = view.width * 0.08333333333333333;
    const int32_t field_width = static_cast<int32_t>(std::floor(unit * 10.0));
    const int32_t top_margin = static_cast<int32_t>(std::floor(view.height * 0.03));
    int32_t field_height = view.height - 2 * top_margin;
    // That 202 x 202 view has a 168 x 190 field, a difference of 22, so no row is added; 168 x 188
    // would become 168 x 189.
    if (cube_view && std::abs(field_height - field_width) == 20) field_height += 1;
    return {field_width, field_height};
}

}  // namespace qvdk
