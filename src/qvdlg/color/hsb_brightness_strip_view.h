// CQVHsbBrightnessStripView: what the brightness-based and the wheel view share: the
// brightness strip at the current hue and saturation, and the field rendered once at full
// brightness and shown darker through the display brightness.
#pragma once

#include "qvdlg/color/hsb_view_base.h"

namespace qvdlg {

class CQVHsbBrightnessStripView : public CQVHsbViewBase {
public:
    int StripMaximum() const override { return limits_.brightness_max; }

protected:
    CQVHsbBrightnessStripView(int width_du, int height_du, const QvBitmap* picture)
        : CQVHsbViewBase(width_du, height_du, picture, &QvdkHSB::brightness)
    {
    }
    void ApplyColor(const QvdkHSB& hsb) override;
    void PrepareFieldForPainting() override;
    void RenderStripRows();
    // The field drag: hue and saturation at the point.
    virtual void PickField(qvp::POINT p) = 0;
    void DragTo(int target, qvp::POINT p) override;

};

}  // namespace qvdlg
