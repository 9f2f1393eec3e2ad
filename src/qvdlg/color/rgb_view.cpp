/*
 * Maps the cube's three components straight to red, green and blue, in that order, over the packed
 * colour of the base class.
 */
#include "qvdlg/color/rgb_view.h"

namespace qvdlg {

using namespace qvp;

namespace {
QvdkRGB RgbOf(QVCOLORREF c) { return color::Unpack(c); }
}  // namespace

const fw::RuntimeClass CQVRGBView::kClass{"CQVRGBView", &CQVColorModelView::kClass, nullptr};

CQVRGBView::CQVRGBView(int width_du, int height_du, const QvBitmap* picture)
    : CQVPackedCubeView(width_du, height_du, picture)
{
}

CQVCubeView::Components CQVRGBView::GetComponents() const
{
    const QvdkRGB c = RgbOf(packed_);
    return {c.red, c.green, c.blue};
}

// Going through StorePacked keeps the HSB record behind the strip in step with the new colour.
void CQVRGBView::StoreComponents(const Components& c) { StorePacked(qvdk_pack_rgb(c[0], c[1], c[2])); }

QVCOLORREF CQVRGBView::FaceColor(const Components& c) const { return qvdk_pack_rgb(c[0], c[1], c[2]); }

}  // namespace qvdlg
