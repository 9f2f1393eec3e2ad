/*
 * Draws hue and saturation as a disc and turns points on it back into a colour. RenderPictures and
 * ColorPoint map hue to an angle and saturation to a distance from the centre, and PickField runs
 * the same mapping backwards, so the three have to change together. All of them rest on radius_
 * and centre_, which the constructor derives from the layout. The centre is kept in client
 * coordinates, while the picture is drawn in coordinates of the field.
 */
#include "qvdlg/color/hsb_wheel_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "qvdlgkernel/qvdk_color_rows.h"
#include "qvtoolkit/qvdisplay.h"

namespace qvdlg {

using namespace qvp;

namespace {
constexpr double kPi = 3.14159265358;  // the angle conversions' own constant
}  // namespace

const fw::RuntimeClass CQVHsbWheelView::kClass{"CQVHsbWheelView", &CQVColorModelView::kClass, nullptr};

// The base constructor has to run first, because limits_ and layout_ are read here. The disc's
// diameter is the shorter side of the field, so a field of 200 by 120 gives a radius of 60.
CQVHsbWheelView::CQVHsbWheelView(int width_du, int height_du, const QvBitmap* picture)
    : CQVHsbBrightnessStripView(width_du, height_du, picture)
{
    hsb_ = {0, 0, 0, limits_.brightness_max};
    strip_value_ = limits_.brightness_max;
    const RECT& f = layout_.field;
    radius_ = std::max(0, std::min(layout_.field_width, layout_.field_height) / 2);
    centre_ = {f.left + (f.right - f.left) / 2, f.top + (f.bottom - f.top) / 2};
}

void CQVHsbWheelView::RenderPictures()
{
    if (!has_prerendered() && field_.allocated()) {
        field_.Fill(0x000000);
        const int cx = centre_.x - layout_.field.left, cy = centre_.y - layout_.field.top;
        const int smax = std::max(1, limits_.saturation_max);
        std::vector<QvdkHSB> records(static_cast<size_t>(limits_.saturation_max + 1));
        std::vector<QVCOLORREF> packed(records.size());
        for (int h = 0; h <= limits_.hue_max; ++h) {
            for (int s = 0; s <= limits_.saturation_max; ++s)
                records[static_cast<size_t>(s)] = {0, h, s, limits_.brightness_max};
            // One spoke of the wheel is converted per call: a single hue with each saturation from
            // 0 to the maximum.
            qvdk_hsb_row_to_packed(records.data(), static_cast<int32_t>(records.size()), packed.data());
            const double angle = h * (1.0 / 180) * kPi;
            for (int s = 0; s <= limits_.saturation_max; ++s) {
                // With a radius of 100 and a saturation maximum of 255, saturation 128 lands 50
                // pixels from the centre.
                const int r = static_cast<int>(radius_ * s / static_cast<double>(smax));
                const int x = cx + static_cast<int>(std::cos(angle) * r);
                const int y = cy - static_cast<int>(r * std::sin(angle));
                // Truncated coordinates of neighbouring spokes can lie more than a pixel apart
                // near the rim; the 2 × 2 blocks overlap and cover such gaps.
                field_.SetBlockEndingAt(x, y, packed[static_cast<size_t>(s)]);
            }
        }
    }
    if (field_.allocated())
        qvdsp_background_color(field_.bitmap(), 0x000000, QV_BKMODE_NO_BRIGHTNESS | QV_BKMODE_NO_GAMMA);
    RenderStripRows();
}

POINT CQVHsbWheelView::ColorPoint() const
{
    const int smax = std::max(1, limits_.saturation_max);
    const double r = radius_ * hsb_.saturation / static_cast<double>(smax);
    const double angle = hsb_.hue * (1.0 / 180) * kPi;
    return {centre_.x + static_cast<int>(std::cos(angle) * r), centre_.y - static_cast<int>(r * std::sin(angle))};
}

void CQVHsbWheelView::PlaceMarkers()
{
    field_marker_ = color::MarkerAround(layout_, ColorPoint());
    strip_marker_ = color::StripMarkerRect(layout_, strip_value_, limits_.brightness_max);
}

int CQVHsbWheelView::PressTarget(POINT p)
{
    const int target = CQVHsbBrightnessStripView::PressTarget(p);
    if (target != kTargetField)
        return target;
    // Comparing squared distances in 64 bits needs no root; a press in the corners of the field,
    // outside the disc, starts no drag.
    const int64_t dx = p.x - centre_.x, dy = p.y - centre_.y;
    return dx * dx + dy * dy <= int64_t{radius_} * radius_ ? kTargetField : kTargetNone;
}

void CQVHsbWheelView::PickField(POINT p)
{
    // Client y grows downwards, so dy is flipped to make angles count anticlockwise as in
    // RenderPictures.
    const double dx = p.x - centre_.x, dy = centre_.y - p.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    const int smax = limits_.saturation_max;
    // A point beyond the rim keeps its angle and gets the full saturation; the radius test
    // prevents a division by zero.
    hsb_.saturation = radius_ > 0 ? std::clamp(static_cast<int>(distance * smax / radius_), 0, smax) : 0;
    int hue = dx == 0 && dy == 0 ? 0 : static_cast<int>(std::atan2(dy, dx) * 180 / kPi);
    if (hue > limits_.hue_max)
        hue = limits_.hue_max;
    if (hue < 0)
        hue += limits_.hue_max;
    hsb_.hue = hue;
}

}  // namespace qvdlg
