// CQVHsbWheelView (view kind 3): a wheel (angle hue, distance from the centre saturation),
// pre-rendered or rendered once on black, brightness on the strip.
#pragma once

#include "qvdlg/color/hsb_brightness_strip_view.h"

namespace qvdlg {

class CQVHsbWheelView : public CQVHsbBrightnessStripView {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    // `picture`: the kernel's pre-rendered picture 3 for this size, or null.
    CQVHsbWheelView(int width_du, int height_du, const QvBitmap* picture = nullptr);
    color::ViewKind kind() const override { return color::kViewHsbWheel; }
    qvp::POINT ColorPoint() const override;
    int radius() const { return radius_; }
    qvp::POINT centre() const { return centre_; }

protected:
    void RenderPictures() override;
    void PlaceMarkers() override;
    int PressTarget(qvp::POINT p) override;
    void PickField(qvp::POINT p) override;

private:
    int radius_ = 0;
    qvp::POINT centre_{0, 0};  // client coordinates
};

}  // namespace qvdlg
