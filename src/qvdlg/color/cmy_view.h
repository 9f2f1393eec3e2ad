// CQVCMYView (view kind 7): the CMY cube seen from the white corner: cyan, magenta, yellow,
// on black.
#pragma once

#include "qvdlg/color/packed_cube_view.h"

namespace qvdlg {

class CQVCMYView : public CQVPackedCubeView {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    // `picture`: the kernel's pre-rendered picture 0 for this size, or null.
    CQVCMYView(int width_du, int height_du, const QvBitmap* picture = nullptr);
    color::ViewKind kind() const override { return color::kViewCmy; }
    Components GetComponents() const override;

protected:
    void StoreComponents(const Components& c) override;
    QVCOLORREF FaceColor(const Components& c) const override;
    QVCOLORREF Background() const override { return 0x000000; }
};

}  // namespace qvdlg
