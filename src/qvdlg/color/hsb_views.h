// The three HSB views. Each holds the current HSB record; its strip value is one component
// (hue for the hue-based view, brightness for the other two) and replaces that component
// whenever the colour is read.
//   CQVHsbHueView        field saturation × brightness at the strip's hue; strip: a fixed
//                        rainbow of hues at full saturation and brightness.
//   CQVHsbBrightnessView field hue × saturation, rendered (or pre-rendered) once at full
//                        brightness and shown darker through the display brightness; strip:
//                        brightness at the current hue and saturation.
//   CQVHsbWheelView      field a wheel (angle hue, distance saturation), shown darker the
//                        same way; strip as the brightness-based view.
#pragma once

#include "qvdlg/color/color_model_view.h"

namespace qvdlg {

class CQVHsbViewBase : public CQVColorModelView {
public:
    void SetColor(const ViewColor& color) override;
    ViewColor GetColor() const override;
    const QvdkHSB& hsb() const { return hsb_; }

protected:
    using CQVColorModelView::CQVColorModelView;
    void TakeInitialColor(QVCOLORREF initial) override;
    // Takes a clamped record as it stands (creation) …
    virtual void Store(const QvdkHSB& hsb) = 0;
    // … or as a change that repaints what depends on it (no notification).
    virtual void ApplyColor(const QvdkHSB& hsb) = 0;
    QvdkHSB ToHsb(const ViewColor& color) const;

    QvdkHSB hsb_{};
};

class CQVHsbHueView : public CQVHsbViewBase {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    CQVHsbHueView(int width_du, int height_du);
    color::ViewKind kind() const override { return color::kViewHsbHue; }
    ViewColor GetColor() const override;
    qvp::POINT ColorPoint() const override;
    int StripValue() const override { return hue_; }
    int StripMaximum() const override { return limits_.hue_max; }

protected:
    void Store(const QvdkHSB& hsb) override;
    void ApplyColor(const QvdkHSB& hsb) override;
    void RenderPictures() override;
    void PlaceMarkers() override;
    void DragTo(int target, qvp::POINT p) override;

private:
    void RenderField();
    int hue_ = 0;  // the strip value
};

// The brightness-based and the wheel view share the brightness strip and the darkening.
class CQVHsbBrightnessStripView : public CQVHsbViewBase {
public:
    ViewColor GetColor() const override;
    int StripValue() const override { return brightness_; }
    int StripMaximum() const override { return limits_.brightness_max; }

protected:
    using CQVHsbViewBase::CQVHsbViewBase;
    void Store(const QvdkHSB& hsb) override;
    void ApplyColor(const QvdkHSB& hsb) override;
    void PrepareFieldForPainting() override;
    void RenderStripRows();
    // The field drag: hue and saturation at the point.
    virtual void PickField(qvp::POINT p) = 0;
    void DragTo(int target, qvp::POINT p) override;

    int brightness_ = 0;  // the strip value
};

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
