// CQVHsbBrightnessView (view kind 2): field hue x saturation (pre-rendered by the dialog
// kernel or rendered once), brightness on the strip.
#pragma once

#include "qvdlg/color/hsb_brightness_strip_view.h"

namespace qvdlg {

class CQVHsbBrightnessView : public CQVHsbBrightnessStripView {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    // `picture`: the kernel's pre-rendered picture 2 for this size, or null.
    CQVHsbBrightnessView(int width_du, int height_du, const QvBitmap* picture = nullptr);
    color::ViewKind kind() const override { return color::kViewHsbBrightness; }
    qvp::POINT ColorPoint() const override;

protected:
    void RenderPictures() override;
    void PlaceMarkers() override;
    void PickField(qvp::POINT p) override;
};

}  // namespace qvdlg
