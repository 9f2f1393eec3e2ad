/*
 * Computes the pixel geometry of the colour views and converts between positions and component
 * values. ComputeViewLayout splits a pixel size into field and strip, and the picking, marker and
 * rendering functions work from that layout. Values grow upwards and to the right, so vertical
 * positions are measured from the bottom or flipped. Picking and rendering have to keep the same
 * direction, or a press would choose another colour than the one shown.
 */
#include "qvdlg/color/color_view_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/dialog/dialog_manager.h"
#include "platform/dialog/mul_div.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg::color {

using qvp::MulDiv;

namespace {

std::optional<qvp::SIZE>& Override()
{
    static std::optional<qvp::SIZE> scale;
    return scale;
}

int Floor(double v) { return static_cast<int>(std::floor(v)); }

}  // namespace

qvp::SIZE DialogUnitScale()
{
    if (Override())
        return *Override();
    // When the template cannot be mapped, the 50 by 50 fallback makes one dialog unit one pixel.
    qvp::RECT r{0, 0, 50, 50};
    if (!qvp::MapDialogRectByTemplate(LibraryResources(), kUnitTemplateId, &r))
        return {50, 50};
    return {r.right - r.left, r.bottom - r.top};
}

void OverrideDialogUnitScale(std::optional<qvp::SIZE> scale) { Override() = scale; }

qvp::SIZE ViewPixelSize(int width_du, int height_du, qvp::SIZE scale)
{
    const auto w = static_cast<int>(static_cast<int32_t>(width_du * scale.cx) / 50);
    const auto h = static_cast<int>(static_cast<int32_t>(height_du * scale.cy) / 50);
    return {std::max(0, w), std::max(0, h)};
}

ViewLayout ComputeViewLayout(int width, int height, bool cube)
{
    ViewLayout l;
    l.width = std::max(0, width);
    l.height = std::max(0, height);
    // The unit is a twelfth of the width. A view of 250 by 210 has a unit of 20.83, a field 208
    // wide, a strip of 20, a gap of 10 and a left margin of 6; the top margin is 6, which leaves
    // 198 rows.
    l.unit = l.width * 0.08333333333333333;
    l.field_width = Floor(l.unit * 10);
    l.strip_width = static_cast<int>(l.unit);
    l.gap = Floor(l.unit * 0.5);
    l.left_margin = Floor((l.width - l.field_width - l.strip_width - l.gap) * 0.5);
    l.top_margin = Floor(l.height * 0.03);
    l.field_height = l.strip_height = l.height - 2 * l.top_margin;
    l.field_marker_half = std::min(Floor(l.field_width * 0.03), Floor(l.field_height * 0.03));
    l.strip_marker_width = Floor(l.strip_width * 1.3);
    l.strip_marker_height = Floor(l.strip_height * 0.04);
    // Only the field grows; the strip height and the marker sizes are already set, and the
    // rectangles below take the new height.
    if (cube && std::abs(l.field_height - l.field_width) == 20)
        l.field_height += 1;
    l.field = {l.left_margin, l.top_margin, l.left_margin + l.field_width, l.top_margin + l.field_height};
    const int strip_left = l.left_margin + l.field_width + l.gap;
    l.strip = {strip_left, l.top_margin, strip_left + l.strip_width, l.top_margin + l.strip_height};
    return l;
}

int StripValueAt(const ViewLayout& l, int y, int maximum)
{
    int raw;
    if (y < l.strip.top)
        raw = 0;
    else if (y > l.strip.bottom)
        raw = maximum;
    else
        raw = std::clamp(MulDiv(y - l.top_margin, maximum, std::max(1, l.strip_height)), 0, std::max(0, maximum));
    // raw counts down from the top, so it is flipped: 50 rows below the top of a 200 pixel strip
    // with maximum 100, raw is 25 and the value 75.
    return std::abs(maximum - raw);
}

qvp::RECT StripMarkerRect(const ViewLayout& l, int value, int maximum)
{
    const int cx = l.strip.left + (l.strip.right - l.strip.left) / 2;
    const int cy = l.strip.bottom - (maximum ? MulDiv(value, l.strip_height, maximum) : 0);
    const int hw = l.strip_marker_width / 2, hh = l.strip_marker_height / 2;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

int StripRowValue(const ViewLayout& l, int row, int maximum)
{
    return std::abs(maximum - MulDiv(row, maximum, std::max(1, l.strip_height)));
}

FieldValues RectFieldPick(const ViewLayout& l, qvp::POINT p, AxisRange h, AxisRange v)
{
    // The right edge is included, where the offset equals the full width and gives exactly the
    // maximum.
    const int x = std::clamp<int>(p.x, l.field.left, l.field.right);
    const int y = std::clamp<int>(p.y, l.field.top, l.field.bottom);
    const int fw = std::max(1, l.field_width), fh = std::max(1, l.field_height);
    return {h.minimum + MulDiv(x - l.field.left, h.maximum - h.minimum, fw),
            v.minimum + MulDiv(fh + l.field.top - y, v.maximum - v.minimum, fh)};
}

qvp::POINT RectFieldPoint(const ViewLayout& l, FieldValues values, AxisRange h, AxisRange v)
{
    const int hr = h.maximum - h.minimum, vr = v.maximum - v.minimum;
    return {l.field.left + (hr ? MulDiv(values.horizontal - h.minimum, l.field_width, hr) : 0),
            l.field.bottom - (vr ? MulDiv(values.vertical - v.minimum, l.field_height, vr) : 0)};
}

int RectFieldColumnValue(const ViewLayout& l, int column, AxisRange h)
{
    // Truncated, with column 0 at the minimum: over 200 columns and a range of 0 to 100 the last
    // column, 199, gives 99. The field width must be above 0.
    return h.minimum + static_cast<int>(column * static_cast<double>(h.maximum - h.minimum) / l.field_width);
}

int RectFieldRowValue(const ViewLayout& l, int row, AxisRange v)
{
    return v.minimum +
           static_cast<int>((l.field_height - row) * static_cast<double>(v.maximum - v.minimum) / l.field_height);
}

qvp::RECT MarkerAround(const ViewLayout& l, qvp::POINT c)
{
    const int h = l.field_marker_half;
    return {c.x - h, c.y - h, c.x + h, c.y + h};
}

}  // namespace qvdlg::color
