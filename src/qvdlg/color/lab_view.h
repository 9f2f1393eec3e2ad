// CQVLabView: field a × b (each from its minimum to its maximum) at the strip's L; strip:
// L at the current a and b. The field is re-rendered when L changes, the strip when a or b
// does. A press on the field's right or bottom edge line starts nothing.
#pragma once

#include "qvdlg/color/color_model_view.h"

namespace qvdlg {

class CQVLabView : public CQVColorModelView {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    CQVLabView(int width_du, int height_du);
    color::ViewKind kind() const override { return color::kViewLab; }
    void SetColor(const ViewColor& color) override;
    ViewColor GetColor() const override;
    qvp::POINT ColorPoint() const override;
    int StripValue() const override { return lightness_; }
    int StripMaximum() const override { return limits_.l_max; }

protected:
    void TakeInitialColor(QVCOLORREF initial) override;
    void RenderPictures() override;
    void PlaceMarkers() override;
    int PressTarget(qvp::POINT p) override;
    void DragTo(int target, qvp::POINT p) override;

private:
    void Store(const QvdkLab& lab);
    void RenderField();
    void RenderStripRows();
    color::AxisRange ARange() const { return {limits_.a_min, limits_.a_max}; }
    color::AxisRange BRange() const { return {limits_.b_min, limits_.b_max}; }

    QvdkLab lab_{};
    int lightness_ = 0;  // the strip value
};

}  // namespace qvdlg
