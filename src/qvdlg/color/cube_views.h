// The three cube views.
//   CQVRGBView   the RGB cube from the black corner: red up, green left, blue right, on
//                white; strip: the brightness of the colour's hue and saturation.
//   CQVCMYView   the CMY cube from the white corner: cyan, magenta, yellow, on black; the
//                same brightness strip.
//   CQVCMYKView  the CMY part of the CMYK cube at black 0 (inks to their maximums), on
//                black; strip: black from 0 to its maximum with no ink.
// The RGB and CMY views hold a packed colour and its HSB record (for the strip); set colour
// takes an RGB record. The CMYK view holds and takes a CMYK record.
#pragma once

#include "qvdlg/color/cube_view.h"

namespace qvdlg {

// The RGB and CMY views: a packed colour and its HSB record.
class CQVPackedCubeView : public CQVCubeView {
public:
    void SetColor(const ViewColor& color) override;
    ViewColor GetColor() const override;
    int StripValue() const override { return hsb_.brightness; }
    int StripMaximum() const override { return limits_.brightness_max; }
    Components Maxima() const override { return {255, 255, 255}; }
    QVCOLORREF packed() const { return packed_; }

protected:
    using CQVCubeView::CQVCubeView;
    void TakeInitialColor(QVCOLORREF initial) override;
    void SetStripValue(int value) override;
    void RenderStripRows() override;
    bool StripFollowsColor() const override { return true; }
    void StorePacked(QVCOLORREF packed);

    QVCOLORREF packed_ = 0;
    QvdkHSB hsb_{};
};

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
