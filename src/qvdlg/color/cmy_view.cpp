/*
 * Gives a cube view its cyan, magenta and yellow axes while the colour itself stays one packed
 * value, converted on each read and packed again on each store.
 */
#include "qvdlg/color/cmy_view.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVCMYView::kClass{"CQVCMYView", &CQVColorModelView::kClass, nullptr};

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
    StorePacked(convert_.ToPacked(QvdkCMY{0, c[0], c[1], c[2]}));
}

// Packs exactly as StoreComponents does, so equal components give equal colours.
QVCOLORREF CQVCMYView::FaceColor(const Components& c) const { return convert_.ToPacked(QvdkCMY{0, c[0], c[1], c[2]}); }

}  // namespace qvdlg
