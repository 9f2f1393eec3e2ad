/*
 * Keeps the current colour as a CMYK record and converts to packed colours for drawing. The field
 * sets the three inks and the strip sets black, so the two parts change separate members of one
 * record.
 */
#include "qvdlg/color/cmyk_view.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVCMYKView::kClass{"CQVCMYKView", &CQVColorModelView::kClass, nullptr};

CQVCMYKView::CQVCMYKView(int width_du, int height_du, const QvBitmap* picture) : CQVCubeView(width_du, height_du, picture)
{
}

void CQVCMYKView::TakeInitialColor(QVCOLORREF initial) { cmyk_ = convert_.FromPacked<QvdkCMYK>(initial); }

void CQVCMYKView::SetColor(const ViewColor& color)
{
    QvdkCMYK cmyk;
    // A CMYK record is clamped and kept without conversion, so its split between inks and black
    // survives.
    if (const auto* own = std::get_if<QvdkCMYK>(&color))
        cmyk = color::ClampRecord(*own, limits_);
    else if (const auto* rgb = std::get_if<QvdkRGB>(&color))
        cmyk = convert_.Convert<QvdkCMYK>(color::ClampRecord(*rgb));
    else if (const auto* hsb = std::get_if<QvdkHSB>(&color))
        cmyk = convert_.Convert<QvdkCMYK>(color::ClampRecord(*hsb, limits_));
    else
        cmyk = convert_.Convert<QvdkCMYK>(std::get<QvdkLab>(color));
    Change(false, false, [&] { cmyk_ = cmyk; });
    // Sent even when the new colour equals the old one.
    NotifyOwner(kNotifyColorChanged);
}

void CQVCMYKView::StoreComponents(const Components& c)
{
    cmyk_.cyan = c[0];
    cmyk_.magenta = c[1];
    cmyk_.yellow = c[2];
}

void CQVCMYKView::StorePickedComponents(const Components& c)
{
    StoreComponents(c);
    // The field shows the cube at black 0, so a picked colour matches what was clicked only if
    // black is cleared.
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
