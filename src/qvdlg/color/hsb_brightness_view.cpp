/*
 * Maps hue across the field and saturation along its vertical axis, with brightness left to the
 * strip. The field is rendered at full brightness and does not depend on the current colour, so
 * only RenderPictures draws it. ColorPoint and PickField convert between record and point and must
 * use the same ranges and axis order.
 */
#include "qvdlg/color/hsb_brightness_view.h"

#include "qvdlg/color/hsb_rows.h"

namespace qvdlg {

using namespace qvp;
using color::AxisRange;
using color::FieldValues;

const fw::RuntimeClass CQVHsbBrightnessView::kClass{"CQVHsbBrightnessView", &CQVColorModelView::kClass, nullptr};

CQVHsbBrightnessView::CQVHsbBrightnessView(int width_du, int height_du, const QvBitmap* picture)
    : CQVHsbBrightnessStripView(width_du, height_du, picture)
{
    // Zero saturation at full brightness is white; strip_value_ must match the brightness in the
    // record.
    hsb_ = {0, 0, 0, limits_.brightness_max};
    strip_value_ = limits_.brightness_max;
}

void CQVHsbBrightnessView::RenderPictures()
{
    // A pre-rendered field is kept as it is; the strip is rendered in either case.
    if (!has_prerendered() && field_.allocated()) {
        const AxisRange h{0, limits_.hue_max}, s{0, limits_.saturation_max};
        RenderHsbRows(
            field_, [&](int row) { return color::RectFieldRowValue(layout_, row, s); },
            [&](int column, int saturation) {
                return QvdkHSB{0, color::RectFieldColumnValue(layout_, column, h), saturation,
                               limits_.brightness_max};
            });
    }
    RenderStripRows();
}

POINT CQVHsbBrightnessView::ColorPoint() const
{
    return color::RectFieldPoint(layout_, {hsb_.hue, hsb_.saturation}, {0, limits_.hue_max},
                                 {0, limits_.saturation_max});
}

void CQVHsbBrightnessView::PlaceMarkers()
{
    field_marker_ = color::MarkerAround(layout_, ColorPoint());
    strip_marker_ = color::StripMarkerRect(layout_, strip_value_, limits_.brightness_max);
}

void CQVHsbBrightnessView::PickField(POINT p)
{
    const FieldValues v = color::RectFieldPick(layout_, p, {0, limits_.hue_max}, {0, limits_.saturation_max});
    hsb_.hue = v.horizontal;
    hsb_.saturation = v.vertical;
}

}  // namespace qvdlg
