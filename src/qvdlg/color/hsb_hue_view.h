// CQVHsbHueView (view kind 1): field saturation x brightness at the strip's hue, re-rendered
// when the hue changes; strip: a fixed rainbow of hues at full saturation and brightness.
#pragma once

#include "qvdlg/color/hsb_view_base.h"

namespace qvdlg {

class CQVHsbHueView : public CQVHsbViewBase {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    CQVHsbHueView(int width_du, int height_du);
    color::ViewKind kind() const override { return color::kViewHsbHue; }
    qvp::POINT ColorPoint() const override;
    int StripMaximum() const override { return limits_.hue_max; }

protected:
    void ApplyColor(const QvdkHSB& hsb) override;
    void RenderPictures() override;
    void PlaceMarkers() override;
    void DragTo(int target, qvp::POINT p) override;

private:
    void RenderField();
};

}  // namespace qvdlg
