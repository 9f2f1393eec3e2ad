/*
 * Implements three HSB colour pickers that pair a field with a strip: saturation by brightness
 * with a hue strip, hue by saturation with a brightness strip, and a hue and saturation wheel with
 * a brightness strip. A colour set from outside is converted by ToHsb and passed to the view's
 * ApplyColor, and the owner is notified afterwards; a drag changes the record directly and
 * notifies too. Each view holds the strip's component twice, in hsb_ and in hue_ or brightness_,
 * so both must be written together. Rendering reads that state, so values are stored before
 * pictures are redrawn.
 */
#include "qvdlg/color/hsb_views.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/dialog/mul_div.h"
#include "qvdlgkernel/qvdk_color_rows.h"
#include "qvtoolkit/qvdisplay.h"

namespace qvdlg {

using namespace qvp;
using color::AxisRange;
using color::FieldValues;

const fw::RuntimeClass CQVHsbHueView::kClass{"CQVHsbHueView", &CQVColorModelView::kClass, nullptr};
const fw::RuntimeClass CQVHsbBrightnessView::kClass{"CQVHsbBrightnessView", &CQVColorModelView::kClass, nullptr};
const fw::RuntimeClass CQVHsbWheelView::kClass{"CQVHsbWheelView", &CQVColorModelView::kClass, nullptr};

namespace {

constexpr double kPi = 3.14159265358;  // the angle conversions' own constant

// Renders a rectangular HSB field row by row: `record(column, row)` gives each pixel's HSB;
// a row equal to the one above (same vertical value) is copied instead of converted.
template <typename RowValue, typename Record>
void RenderHsbRows(color::ViewPicture& picture, RowValue row_value, Record record)
{
    // The buffers hold one row and are reused, so the kernel is called once per converted row
    // rather than once per pixel.
    std::vector<QvdkHSB> records(static_cast<size_t>(picture.width()));
    std::vector<QVCOLORREF> packed(records.size());
    int previous = 0;
    for (int row = 0; row < picture.height(); ++row) {
        const int v = row_value(row);
        // The row > 0 test matters because previous starts at 0: a first row with value 0 would
        // otherwise be copied from row -1. If rows 0 to 2 give 100, 100 and 99, row 1 is copied
        // and row 2 is converted.
        if (row > 0 && v == previous) {
            picture.CopyRow(row - 1, row);
            continue;
        }
        previous = v;
        for (int column = 0; column < picture.width(); ++column)
            records[static_cast<size_t>(column)] = record(column, v);
        qvdk_hsb_row_to_packed(records.data(), static_cast<int32_t>(records.size()), packed.data());
        picture.SetRow(row, packed.data(), static_cast<int>(packed.size()));
    }
}

}  // namespace

// ---- Shared HSB state --------------------------------------------------------------------

QvdkHSB CQVHsbViewBase::ToHsb(const ViewColor& color) const
{
    if (const auto* hsb = std::get_if<QvdkHSB>(&color))
        return color::ClampRecord(*hsb, limits_);
    if (const auto* rgb = std::get_if<QvdkRGB>(&color))
        return convert_.Convert<QvdkHSB>(color::ClampRecord(*rgb));
    if (const auto* cmyk = std::get_if<QvdkCMYK>(&color))
        return convert_.Convert<QvdkHSB>(color::ClampRecord(*cmyk, limits_));
    // Reached when the three tests above fail; std::get throws std::bad_variant_access if there is
    // no Lab record either.
    return convert_.Convert<QvdkHSB>(std::get<QvdkLab>(color));
}

// The owner is notified on each call, even if the colour is unchanged, and only after ApplyColor,
// so that GetColor already returns the new colour.
void CQVHsbViewBase::SetColor(const ViewColor& color)
{
    ApplyColor(ToHsb(color));
    NotifyOwner(kNotifyColorChanged);
}

ViewColor CQVHsbViewBase::GetColor() const { return hsb_; }

void CQVHsbViewBase::TakeInitialColor(QVCOLORREF initial) { Store(convert_.FromPacked<QvdkHSB>(initial)); }

// ---- Hue based ---------------------------------------------------------------------------

CQVHsbHueView::CQVHsbHueView(int width_du, int height_du) : CQVHsbViewBase(width_du, height_du, nullptr, false)
{
    // hue_ must start equal to the record's hue, because the field and the strip marker are drawn
    // from hue_.
    hsb_ = {0, limits_.hue_max, limits_.saturation_max, limits_.brightness_max};
    hue_ = limits_.hue_max;
}

void CQVHsbHueView::Store(const QvdkHSB& hsb)
{
    hsb_ = hsb;
    hue_ = hsb.hue;
}

ViewColor CQVHsbHueView::GetColor() const
{
    QvdkHSB out = hsb_;
    out.hue = hue_;
    return out;
}

void CQVHsbHueView::ApplyColor(const QvdkHSB& hsb)
{
    // Must be worked out before Store overwrites hue_; an unchanged hue spares the field a redraw.
    const bool hue_changed = hsb.hue != hue_;
    Change(hue_changed, false, [&] {
        Store(hsb);
        if (hue_changed)
            RenderField();
    });
}

void CQVHsbHueView::RenderField()
{
    if (!field_.allocated())
        return;
    const AxisRange s{0, limits_.saturation_max}, b{0, limits_.brightness_max};
    RenderHsbRows(
        field_, [&](int row) { return color::RectFieldRowValue(layout_, row, b); },
        [&](int column, int brightness) {
            return QvdkHSB{0, hue_, color::RectFieldColumnValue(layout_, column, s), brightness};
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
    strip_marker_ = color::StripMarkerRect(layout_, hue_, limits_.hue_max);
}

void CQVHsbHueView::DragTo(int target, POINT p)
{
    if (target == kTargetStrip) {
        const int hue = StripDragValue(p);
        // A negative result leaves the colour alone and sends no notification.
        if (hue < 0)
            return;
        Change(true, false, [&] {
            hue_ = hsb_.hue = hue;
            RenderField();
        });
        NotifyOwner(kNotifyColorChanged);
    } else if (target == kTargetField) {
        const FieldValues v =
            color::RectFieldPick(layout_, p, {0, limits_.saturation_max}, {0, limits_.brightness_max});
        // The field's pixels depend only on the hue and the strip is fixed, so neither picture
        // needs redrawing; the field marker's position does depend on these two values.
        Change(false, false, [&] {
            hsb_.saturation = v.horizontal;
            hsb_.brightness = v.vertical;
        });
        NotifyOwner(kNotifyColorChanged);  // on every move, changed or not
    }
}

// ---- Brightness strip (brightness-based and wheel views) ---------------------------------

void CQVHsbBrightnessStripView::Store(const QvdkHSB& hsb)
{
    hsb_ = hsb;
    brightness_ = hsb.brightness;
}

ViewColor CQVHsbBrightnessStripView::GetColor() const
{
    QvdkHSB out = hsb_;
    out.brightness = brightness_;
    return out;
}

void CQVHsbBrightnessStripView::ApplyColor(const QvdkHSB& hsb)
{
    // The two flags are kept apart because the strip's pixels depend on hue and saturation, while
    // the field's shown brightness depends on the strip value. Both compare with the state before
    // Store.
    const bool hue_or_saturation = hsb.hue != hsb_.hue || hsb.saturation != hsb_.saturation;
    const bool brightness = hsb.brightness != brightness_;
    Change(brightness, hue_or_saturation, [&] {
        Store(hsb);
        if (hue_or_saturation)
            RenderStripRows();
    });
}

// Brightness 100 maps to a display brightness of 0, 75 to -250 and 0 to -1000.
void CQVHsbBrightnessStripView::PrepareFieldForPainting()
{
    // The field stays at full brightness; the display brightness shows it darker.
    qvdsp_set_display_brightness(field_.bitmap(), MulDiv(brightness_, 1000, 100) - 1000);
}

void CQVHsbBrightnessStripView::RenderStripRows()
{
    RenderStrip(limits_.brightness_max,
                [&](int brightness) { return convert_.ToPacked(QvdkHSB{0, hsb_.hue, hsb_.saturation, brightness}); });
}

void CQVHsbBrightnessStripView::DragTo(int target, POINT p)
{
    if (target == kTargetStrip) {
        const int brightness = StripDragValue(p);
        if (brightness < 0)
            return;
        Change(true, false, [&] { brightness_ = hsb_.brightness = brightness; });
        NotifyOwner(kNotifyColorChanged);
    } else if (target == kTargetField) {
        // PickField writes the hue and saturation that RenderStripRows reads, so the order is
        // fixed.
        Change(false, true, [&] {
            PickField(p);
            RenderStripRows();
        });
        NotifyOwner(kNotifyColorChanged);
    }
}

// ---- Brightness based --------------------------------------------------------------------

CQVHsbBrightnessView::CQVHsbBrightnessView(int width_du, int height_du, const QvBitmap* picture)
    : CQVHsbBrightnessStripView(width_du, height_du, picture, false)
{
    hsb_ = {0, 0, 0, limits_.brightness_max};
    brightness_ = limits_.brightness_max;
}

void CQVHsbBrightnessView::RenderPictures()
{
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
    strip_marker_ = color::StripMarkerRect(layout_, brightness_, limits_.brightness_max);
}

void CQVHsbBrightnessView::PickField(POINT p)
{
    const FieldValues v = color::RectFieldPick(layout_, p, {0, limits_.hue_max}, {0, limits_.saturation_max});
    hsb_.hue = v.horizontal;
    hsb_.saturation = v.vertical;
}

// ---- Wheel -------------------------------------------------------------------------------

CQVHsbWheelView::CQVHsbWheelView(int width_du, int height_du, const QvBitmap* picture)
    : CQVHsbBrightnessStripView(width_du, height_du, picture, false)
{
    hsb_ = {0, 0, 0, limits_.brightness_max};
    brightness_ = limits_.brightness_max;
    const RECT& f = layout_.field;
    // The disc is the largest that fits the field: 200 by 150 gives radius 75.
    radius_ = std::max(0, std::min(layout_.field_width, layout_.field_height) / 2);
    centre_ = {f.left + (f.right - f.left) / 2, f.top + (f.bottom - f.top) / 2};
}

void CQVHsbWheelView::RenderPictures()
{
    if (!has_prerendered() && field_.allocated()) {
        field_.Fill(0x000000);
        // Pixels in the picture count from the field's top left corner, so the centre is shifted
        // by it.
        const int cx = centre_.x - layout_.field.left, cy = centre_.y - layout_.field.top;
        // Keeps the division below from hitting zero when saturation_max is 0.
        const int smax = std::max(1, limits_.saturation_max);
        std::vector<QvdkHSB> records(static_cast<size_t>(limits_.saturation_max + 1));
        std::vector<QVCOLORREF> packed(records.size());
        // Each hue is one ray, its saturations converted in one call and plotted from the centre
        // outwards. With radius 75, saturation 50 of 100 lands at r = 37, since 37.5 is truncated.
        for (int h = 0; h <= limits_.hue_max; ++h) {
            for (int s = 0; s <= limits_.saturation_max; ++s)
                records[static_cast<size_t>(s)] = {0, h, s, limits_.brightness_max};
            qvdk_hsb_row_to_packed(records.data(), static_cast<int32_t>(records.size()), packed.data());
            const double angle = h * (1.0 / 180) * kPi;
            for (int s = 0; s <= limits_.saturation_max; ++s) {
                const int r = static_cast<int>(radius_ * s / static_cast<double>(smax));
                const int x = cx + static_cast<int>(std::cos(angle) * r);
                // Subtracted because y grows downwards while the hue angle turns anticlockwise.
                const int y = cy - static_cast<int>(r * std::sin(angle));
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
    // Here r stays a double and is truncated only after the cosine or sine is applied. Radius 75,
    // full saturation and hue 90 give a point 75 pixels above the centre.
    const double r = radius_ * hsb_.saturation / static_cast<double>(smax);
    const double angle = hsb_.hue * (1.0 / 180) * kPi;
    return {centre_.x + static_cast<int>(std::cos(angle) * r), centre_.y - static_cast<int>(r * std::sin(angle))};
}

void CQVHsbWheelView::PlaceMarkers()
{
    field_marker_ = color::MarkerAround(layout_, ColorPoint());
    strip_marker_ = color::StripMarkerRect(layout_, brightness_, limits_.brightness_max);
}

int CQVHsbWheelView::PressTarget(POINT p)
{
    const int target = CQVHsbBrightnessStripView::PressTarget(p);
    if (target != kTargetField)
        return target;
    // Corners of the rectangular field outside the disc are no target. Comparing squares avoids a
    // square root, and the products are formed in 64 bits: with radius 75, offsets of 60 and 45
    // give 5625, which equals the limit and counts as inside.
    const int64_t dx = p.x - centre_.x, dy = p.y - centre_.y;
    return dx * dx + dy * dy <= int64_t{radius_} * radius_ ? kTargetField : kTargetNone;
}

void CQVHsbWheelView::PickField(POINT p)
{
    const double dx = p.x - centre_.x, dy = centre_.y - p.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    const int smax = limits_.saturation_max;
    // DragTo makes no disc test, so the point may lie outside and the result is clamped: 150
    // pixels out at radius 75 and maximum 100 gives 200, cut to 100. Radius 0 gives saturation 0
    // instead of a division by zero.
    hsb_.saturation = radius_ > 0 ? std::clamp(static_cast<int>(distance * smax / radius_), 0, smax) : 0;
    // The centre has no angle, so it takes hue 0. Elsewhere atan2 yields -180 to 180 degrees,
    // negative for points below the centre.
    int hue = dx == 0 && dy == 0 ? 0 : static_cast<int>(std::atan2(dy, dx) * 180 / kPi);
    if (hue > limits_.hue_max)
        hue = limits_.hue_max;
    if (hue < 0)
        hue += limits_.hue_max;
    hsb_.hue = hue;
}

}  // namespace qvdlg
