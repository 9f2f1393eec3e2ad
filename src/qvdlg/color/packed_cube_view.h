// CQVPackedCubeView: what the RGB and CMY views share: the current colour packed, its HSB
// record for the strip (the brightness of the colour's hue and saturation), set colour
// taking an RGB record.
#pragma once

#include "qvdlg/color/cube_view.h"

namespace qvdlg {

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

}  // namespace qvdlg
