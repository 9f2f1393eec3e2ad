// CQVCMYKView (view kind 5): the CMY part of the CMYK cube at black 0 (inks to their
// maximums) on black; strip: black from 0 to its maximum with no ink. Holds and takes a
// CMYK record.
#pragma once

#include "qvdlg/color/cube_view.h"

namespace qvdlg {

class CQVCMYKView : public CQVCubeView {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    // `picture`: the kernel's pre-rendered picture 1 for this size, or null.
    CQVCMYKView(int width_du, int height_du, const QvBitmap* picture = nullptr);
    color::ViewKind kind() const override { return color::kViewCmyk; }
    void SetColor(const ViewColor& color) override;
    ViewColor GetColor() const override { return cmyk_; }
    int StripValue() const override { return cmyk_.black; }
    int StripMaximum() const override { return limits_.black_max; }
    Components GetComponents() const override { return {cmyk_.cyan, cmyk_.magenta, cmyk_.yellow}; }
    Components Maxima() const override { return {limits_.cyan_max, limits_.magenta_max, limits_.yellow_max}; }

protected:
    void TakeInitialColor(QVCOLORREF initial) override;
    void StoreComponents(const Components& c) override;
    void StorePickedComponents(const Components& c) override;
    QVCOLORREF FaceColor(const Components& c) const override;
    QVCOLORREF Background() const override { return 0x000000; }
    void SetStripValue(int value) override { cmyk_.black = value; }
    void RenderStripRows() override;
    bool StripFollowsColor() const override { return false; }

private:
    QvdkCMYK cmyk_{};
};

}  // namespace qvdlg
