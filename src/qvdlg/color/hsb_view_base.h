// CQVHsbViewBase: the three HSB views' shared state. Each holds the current HSB record; its
// strip value is one component (hue for the hue-based view, brightness for the other two)
// and replaces that component whenever the colour is read.
#pragma once

#include "qvdlg/color/color_model_view.h"

namespace qvdlg {

class CQVHsbViewBase : public CQVColorModelView {
public:
    void SetColor(const ViewColor& color) override;
    // The record with the strip value in its component.
    ViewColor GetColor() const override;
    const QvdkHSB& hsb() const { return hsb_; }
    int StripValue() const override { return strip_value_; }

protected:
    // `strip_component`: the record's component the strip sets (hue or brightness).
    CQVHsbViewBase(int width_du, int height_du, const QvBitmap* picture, int32_t QvdkHSB::*strip_component)
        : CQVColorModelView(width_du, height_du, picture, false), strip_component_(strip_component)
    {
    }
    void TakeInitialColor(QVCOLORREF initial) override;
    // Takes a clamped record as it stands (creation) …
    void Store(const QvdkHSB& hsb);
    // … or as a change that repaints what depends on it (no notification).
    virtual void ApplyColor(const QvdkHSB& hsb) = 0;
    QvdkHSB ToHsb(const ViewColor& color) const;
    // A new strip value, into the record's component too.
    void SetStripValue(int value);

    QvdkHSB hsb_{};
    int32_t QvdkHSB::*strip_component_;
    int strip_value_ = 0;
};

}  // namespace qvdlg
