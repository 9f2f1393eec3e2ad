/*
 * Turns a colour record into HSB, hands it to the view's ApplyColor and then notifies the owner,
 * whether or not the colour changed. Store and SetStripValue keep strip_value_ equal to the
 * component that strip_component_ selects.
 */
#include "qvdlg/color/hsb_view_base.h"

namespace qvdlg {

using namespace qvp;

QvdkHSB CQVHsbViewBase::ToHsb(const ViewColor& color) const
{
    if (const auto* hsb = std::get_if<QvdkHSB>(&color))
        return color::ClampRecord(*hsb, limits_);
    if (const auto* rgb = std::get_if<QvdkRGB>(&color))
        return convert_.Convert<QvdkHSB>(color::ClampRecord(*rgb));
    if (const auto* cmyk = std::get_if<QvdkCMYK>(&color))
        return convert_.Convert<QvdkHSB>(color::ClampRecord(*cmyk, limits_));
    // std::get throws std::bad_variant_access if the variant holds no Lab record here.
    return convert_.Convert<QvdkHSB>(std::get<QvdkLab>(color));
}

void CQVHsbViewBase::SetColor(const ViewColor& color)
{
    ApplyColor(ToHsb(color));
    NotifyOwner(kNotifyColorChanged);
}

ViewColor CQVHsbViewBase::GetColor() const
{
    QvdkHSB out = hsb_;
    out.*strip_component_ = strip_value_;
    return out;
}

void CQVHsbViewBase::Store(const QvdkHSB& hsb)
{
    hsb_ = hsb;
    strip_value_ = hsb.*strip_component_;
}

void CQVHsbViewBase::SetStripValue(int value)
{
    strip_value_ = value;
    hsb_.*strip_component_ = value;
}

// Stores the colour without redrawing or notifying.
void CQVHsbViewBase::TakeInitialColor(QVCOLORREF initial) { Store(convert_.FromPacked<QvdkHSB>(initial)); }

}  // namespace qvdlg
