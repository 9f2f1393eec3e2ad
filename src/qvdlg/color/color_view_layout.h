// The geometry every colour model view shares: its pixel size from dialog units, and the
// field, strip, gap, margins and marker sizes from its pixel size (double constants, each
// result floored), plus the strip's and the rectangular fields' value ↔ position rules.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace qvdlg::color {

// What (0, 0, 50, 50) in dialog units maps to: by default through the hidden template 751.
qvp::SIZE DialogUnitScale();
// Tests and hosts that measure on another screen may set the mapping (nullopt: template 751).
void OverrideDialogUnitScale(std::optional<qvp::SIZE> scale);
// width × mapped-width ÷ 50 and height × mapped-height ÷ 50 (32-bit multiply, then divide).
qvp::SIZE ViewPixelSize(int width_du, int height_du, qvp::SIZE scale);

struct ViewLayout {
    int width = 0, height = 0;
    double unit = 0;
    int field_width = 0, field_height = 0, strip_width = 0, strip_height = 0, gap = 0;
    int left_margin = 0, top_margin = 0;
    int field_marker_half = 0;   // half-width and half-height of the field marker
    int strip_marker_width = 0, strip_marker_height = 0;
    qvp::RECT field{}, strip{};
    // False when the size leaves no field or strip: such a view draws and picks nothing.
    bool usable() const { return field_width > 0 && field_height > 0 && strip_width > 0; }
};
// `cube`: the cube views grow the field by one row when it is exactly 20 pixels off square.
ViewLayout ComputeViewLayout(int width, int height, bool cube);

// ---- The strip ----
// The value picked at client y: above the strip the maximum, below it 0, otherwise
// |maximum − MulDiv(y − top margin, maximum, strip height)| (top = maximum).
int StripValueAt(const ViewLayout& l, int y, int maximum);
// The strip marker's rectangle for `value` (centre bottom − MulDiv(value, height, maximum)).
qvp::RECT StripMarkerRect(const ViewLayout& l, int value, int maximum);
// The value of strip row n when the strip is rendered.
int StripRowValue(const ViewLayout& l, int row, int maximum);

// ---- Rectangular fields (two components over a range each) ----
struct AxisRange {
    int minimum, maximum;
};
struct FieldValues {
    int horizontal, vertical;
};
// Clamps the point into the field, then maps it to the two components.
FieldValues RectFieldPick(const ViewLayout& l, qvp::POINT p, AxisRange h, AxisRange v);
qvp::POINT RectFieldPoint(const ViewLayout& l, FieldValues values, AxisRange h, AxisRange v);
// The components of picture pixel (column j, row i) when a rectangular field is rendered.
int RectFieldColumnValue(const ViewLayout& l, int column, AxisRange h);
int RectFieldRowValue(const ViewLayout& l, int row, AxisRange v);

// A marker rectangle of the field marker's half-size around `centre`.
qvp::RECT MarkerAround(const ViewLayout& l, qvp::POINT centre);

}  // namespace qvdlg::color
