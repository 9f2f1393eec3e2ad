/*
 * Supplies the colour models behind the cube: what the three components mean, how they are stored
 * and what the strip shows. The RGB and CMY views share a packed colour with its HSB form beside
 * it; StorePacked keeps the two in step, while a brightness change starts from the HSB side. The
 * CMYK view holds its own record, with black on the strip. SetColor in both families brings the
 * incoming record into the view's own form, changes the state inside Change and then notifies the
 * owner.
 */
#include "qvdlg/color/cube_views.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVRGBView::kClass{"CQVRGBView", &CQVColorModelView::kClass, nullptr};
const fw::RuntimeClass CQVCMYView::kClass{"CQVCMYView", &CQVColorModelView::kClass, nullptr};
const fw::RuntimeClass CQVCMYKView::kClass{"CQVCMYKView", &CQVColorModelView::kClass, nullptr};

namespace {

QvdkRGB RgbOf(QVCOLORREF c) { return color::Unpack(c); }

}  // namespace

// ---- Packed colour (RGB and CMY) ---------------------------------------------------------

void CQVPackedCubeView::StorePacked(QVCOLORREF packed)
{
    packed_ = packed & 0x00FFFFFFu;
    hsb_ = convert_.FromPacked<QvdkHSB>(packed_);
}

void CQVPackedCubeView::TakeInitialColor(QVCOLORREF initial) { StorePacked(initial); }

void CQVPackedCubeView::SetColor(const ViewColor& color)
{
    QVCOLORREF packed;
    if (const auto* rgb = std::get_if<QvdkRGB>(&color))
        packed = color::Pack(color::ClampRecord(*rgb));
    else if (const auto* hsb = std::get_if<QvdkHSB>(&color))
        packed = convert_.ToPacked(color::ClampRecord(*hsb, limits_));
    else if (const auto* cmyk = std::get_if<QvdkCMYK>(&color))
        packed = convert_.ToPacked(color::ClampRecord(*cmyk, limits_));
    else
        packed = convert_.ToPacked(std::get<QvdkLab>(color));
    // StorePacked comes first because the strip rows use the hue and saturation it refreshes. The
    // owner is notified even if the colour is the same.
    Change(false, true, [&] {
        StorePacked(packed);
        RenderStripRows();
    });
    NotifyOwner(kNotifyColorChanged);
}

ViewColor CQVPackedCubeView::GetColor() const { return RgbOf(packed_); }

void CQVPackedCubeView::SetStripValue(int value)
{
    // The brightness of the colour's own hue and saturation, back to RGB.
    hsb_.brightness = value;
    // StorePacked is bypassed here: deriving hsb_ from the packed colour again would lose hue and
    // saturation at brightness 0, where the colour is black, and the strip could not lead back to
    // the old colour.
    packed_ = convert_.ToPacked(hsb_);
}

void CQVPackedCubeView::RenderStripRows()
{
    RenderStrip(limits_.brightness_max,
                [&](int brightness) { return convert_.ToPacked(QvdkHSB{0, hsb_.hue, hsb_.saturation, brightness}); });
}

// ---- RGB ---------------------------------------------------------------------------------

CQVRGBView::CQVRGBView(int width_du, int height_du, const QvBitmap* picture)
    : CQVPackedCubeView(width_du, height_du, picture)
{
}

CQVCubeView::Components CQVRGBView::GetComponents() const
{
    const QvdkRGB c = RgbOf(packed_);
    return {c.red, c.green, c.blue};
}

void CQVRGBView::StoreComponents(const Components& c) { StorePacked(qvdk_pack_rgb(c[0], c[1], c[2])); }

QVCOLORREF CQVRGBView::FaceColor(const Components& c) const { return qvdk_pack_rgb(c[0], c[1], c[2]); }

// ---- CMY ---------------------------------------------------------------------------------

CQVCMYView::CQVCMYView(int width_du, int height_du, const QvBitmap* picture)
    : CQVPackedCubeView(width_du, height_du, picture)
{
}

CQVCubeView::Components CQVCMYView::GetComponents() const
{
    const QvdkCMY c = convert_.FromPacked<QvdkCMY>(packed_);
    return {c.cyan, c.magenta, c.yellow};
}

void CQVCMYView::StoreComponents(const Components& c)
{
    // The components pass through the packed colour, so GetComponents later returns what that
    // colour converts back to.
    StorePacked(convert_.ToPacked(QvdkCMY{0, c[0], c[1], c[2]}));
}

QVCOLORREF CQVCMYView::FaceColor(const Components& c) const { return convert_.ToPacked(QvdkCMY{0, c[0], c[1], c[2]}); }

// ---- CMYK --------------------------------------------------------------------------------

CQVCMYKView::CQVCMYKView(int width_du, int height_du, const QvBitmap* picture) : CQVCubeView(width_du, height_du, picture)
{
}

void CQVCMYKView::TakeInitialColor(QVCOLORREF initial) { cmyk_ = convert_.FromPacked<QvdkCMYK>(initial); }

void CQVCMYKView::SetColor(const ViewColor& color)
{
    QvdkCMYK cmyk;
    // A CMYK record is kept without a trip through RGB, so its own split between the inks and
    // black survives.
    if (const auto* own = std::get_if<QvdkCMYK>(&color))
        cmyk = color::ClampRecord(*own, limits_);
    else if (const auto* rgb = std::get_if<QvdkRGB>(&color))
        cmyk = convert_.Convert<QvdkCMYK>(color::ClampRecord(*rgb));
    else if (const auto* hsb = std::get_if<QvdkHSB>(&color))
        cmyk = convert_.Convert<QvdkCMYK>(color::ClampRecord(*hsb, limits_));
    else
        cmyk = convert_.Convert<QvdkCMYK>(std::get<QvdkLab>(color));
    // The strip is not rendered again, as its rows show black alone.
    Change(false, false, [&] { cmyk_ = cmyk; });
    NotifyOwner(kNotifyColorChanged);
}

void CQVCMYKView::StoreComponents(const Components& c)
{
    // black is left alone, so dragging an axis keeps the strip's value.
    cmyk_.cyan = c[0];
    cmyk_.magenta = c[1];
    cmyk_.yellow = c[2];
}

void CQVCMYKView::StorePickedComponents(const Components& c)
{
    StoreComponents(c);
    // The faces are coloured with black at 0, so a pick has to clear it to give the colour shown.
    cmyk_.black = 0;
}

QVCOLORREF CQVCMYKView::FaceColor(const Components& c) const
{
    return convert_.ToPacked(QvdkCMYK{0, c[0], c[1], c[2], 0});
}

void CQVCMYKView::RenderStripRows()
{
    RenderStrip(limits_.black_max, [&](int black) { return convert_.ToPacked(QvdkCMYK{0, 0, 0, 0, black}); });
}

}  // namespace qvdlg
