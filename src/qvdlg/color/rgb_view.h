// CQVRGBView (view kind 4): the RGB cube seen from the black corner, red up, green left,
// blue right, on white.
#pragma once

#include "qvdlg/color/packed_cube_view.h"

namespace qvdlg {

class CQVRGBView : public CQVPackedCubeView {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    // `picture`: the kernel's pre-rendered picture 4 for this size, or null.
    CQVRGBView(int width_du, int height_du, const QvBitmap* picture = nullptr);
    color::ViewKind kind() const override { return color::kViewRgb; }
    Components GetComponents() const override;

protected:
    void StoreComponents(const Components& c) override;
    QVCOLORREF FaceColor(const Components& c) const override;
    QVCOLORREF Background() const override { return 0xFFFFFF; }
};

}  // namespace qvdlg
