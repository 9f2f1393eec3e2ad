/*
 * Shows saturation across and brightness along the vertical axis of the field for one hue, which
 * the strip selects. The field's pixels depend on the hue alone, so a new hue from ApplyColor or a
 * strip drag redraws them, while a saturation or brightness change leaves them as they are. The
 * strip's rainbow is independent of the colour and is drawn only in RenderPictures.
 */
#include "qvdlg/color/hsb_hue_view.h"

#include "qvdlg/color/hsb_rows.h"

namespace qvdlg {

using namespace qvp;
using color::AxisRange;
using color::FieldValues;

const fw::RuntimeClass CQVHsbHueView::kClass{"CQVHsbHueView", &CQVColorModelView::kClass, nullptr};

CQVHsbHueView::CQVHsbHueView(int width_du, int height_du)
    : CQVHsbViewBase(width_du, height_du, nullptr, &QvdkHSB::hue)
{
    hsb_ = {0, limits_.hue_max, limits_.saturation_max, limits_.brightness_max};
    strip_value_ = limits_.hue_max;
}

void CQVHsbHueView::ApplyColor(const QvdkHSB& hsb)
{
    // Compared before Store replaces strip_value_. The second flag stays false because the rainbow
    // is fixed.
    const bool hue_changed = hsb.hue != strip_value_;
    Change(hue_changed, false, [&] {
        Store(hsb);
        if (hue_changed)
            RenderField();
    });
}

void CQVHsbHueView::RenderField()
{
    // Without an allocated picture there is nothing to draw into; the colour itself is still
    // updated by the caller.
    if (!field_.allocated())
        return;
    const AxisRange s{0, limits_.saturation_max}, b{0, limits_.brightness_max};
    RenderHsbRows(
        field_, [&](int row) { return color::RectFieldRowValue(layout_, row, b); },
        [&](int column, int brightness) {
            return QvdkHSB{0, strip_value_, color::RectFieldColumnValue(layout_, column, s), brightness};
        });
}

void CQVHsbHueView::RenderPictures()
{
    RenderField();
    RenderStrip(limits_.hue_max, [&](int hue) {
        return convert_.ToPacked(QvdkHSB{0, hue, limits_.saturation_max, limits_.brightness_max});
    });
}

POINT CQVHsbHueView::ColorPoint() const
{
    return color::RectFieldPoint(layout_, {hsb_.saturation, hsb_.brightness}, {0, limits_.saturation_max},
                                 {0, limits_.brightness_max});
}

void CQVHsbHueView::PlaceMarkers()
{
    field_marker_ = color::MarkerAround(layout_, ColorPoint());
    strip_marker_ = color::StripMarkerRect(layout_, strip_value_, limits_.hue_max);
}

void CQVHsbHueView::DragTo(int target, POINT p)
{
    if (target == kTargetStrip) {
        const int hue = StripDragValue(p);
        if (hue < 0)
            return;
        // The new hue has to be stored before RenderField, which reads strip_value_ for its
        // pixels.
        Change(true, false, [&] {
            SetStripValue(hue);
            RenderField();
        });
        NotifyOwner(kNotifyColorChanged);
    } else if (target == kTargetField) {
        const FieldValues v =
            color::RectFieldPick(layout_, p, {0, limits_.saturation_max}, {0, limits_.brightness_max});
        // Neither picture depends on the current saturation or brightness, so both flags are
        // false.
        Change(false, false, [&] {
            hsb_.saturation = v.horizontal;
            hsb_.brightness = v.vertical;
        });
        NotifyOwner(kNotifyColorChanged);  // on every move, changed or not
    }
}

}  // namespace qvdlg
