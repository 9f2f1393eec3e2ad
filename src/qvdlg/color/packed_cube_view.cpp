/*
 * Keeps one colour in two forms for the cube views: packed_ is the colour that is reported, and
 * hsb_ supplies the strip. StorePacked sets both from a packed value, whereas SetStripValue goes
 * the other way and derives packed_ from hsb_. The strip shows the hue and saturation in hsb_ at
 * each brightness.
 */
#include "qvdlg/color/packed_cube_view.h"

namespace qvdlg {

using namespace qvp;

namespace {
QvdkRGB RgbOf(QVCOLORREF c) { return color::Unpack(c); }
}  // namespace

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
    // StorePacked has to come first, because the strip is rendered from the hue and saturation it
    // refreshes.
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
    // hsb_ is not recomputed from the result: at brightness 0 the colour is black, and its hue and
    // saturation could not be recovered when the strip is dragged up again.
    packed_ = convert_.ToPacked(hsb_);
}

void CQVPackedCubeView::RenderStripRows()
{
    RenderStrip(limits_.brightness_max,
                [&](int brightness) { return convert_.ToPacked(QvdkHSB{0, hsb_.hue, hsb_.saturation, brightness}); });
}

}  // namespace qvdlg
