// CQVCubeView: the base of the RGB, CMY and CMYK views. The field is the view's colour cube
// seen from one corner (pre-rendered by the dialog kernel, or rendered here face by face);
// the three axes are drawn as lines with a marker on each at the current component, and
// dragging a marker changes that one component. A press elsewhere in the field picks the
// colour of the face under it (the third component 0). Markers that overlap (all components
// 0, say) leave the axis to the first movement: up takes the first axis, down-left the
// second, down-right the third.
#pragma once

#include <array>

#include "qvdlg/color/color_model_view.h"
#include "qvdlg/color/cube_geometry.h"

namespace qvdlg {

class CQVCubeView : public CQVColorModelView {
public:
    // Drag states.
    enum CubeTarget : int {
        kAxis0 = 0, kAxis1 = 1, kAxis2 = 2, kStrip = 3,
        kUndecidedAll = 4, kUndecided02 = 5, kUndecided01 = 6, kUndecided12 = 7,
    };
    using Components = std::array<int, 3>;

    qvp::POINT ColorPoint() const override;  // the colour's point on the cube (parallelogram sum)
    const color::CubeGeometry& geometry() const { return geometry_; }
    // The client point of a component value on an axis.
    qvp::POINT AxisMarkerCentre(int axis) const;
    virtual Components GetComponents() const = 0;
    virtual Components Maxima() const = 0;

protected:
    CQVCubeView(int width_du, int height_du, const QvBitmap* picture);

    // ---- What each cube view provides ----
    // Sets the three components (keeping what else the view holds); no repainting.
    virtual void StoreComponents(const Components& c) = 0;
    // A face's pick: the three components with the view's fourth (black) at 0.
    virtual void StorePickedComponents(const Components& c) { StoreComponents(c); }
    // The colour shown at components (c0, c1, c2) when the cube is rendered here.
    virtual QVCOLORREF FaceColor(const Components& c) const = 0;
    virtual QVCOLORREF Background() const = 0;
    virtual void SetStripValue(int value) = 0;
    virtual void RenderStripRows() = 0;
    // Whether the strip's picture follows the colour (RGB and CMY) or is fixed (CMYK).
    virtual bool StripFollowsColor() const = 0;

    void RenderPictures() override;
    void PlaceMarkers() override;
    void DrawMarkers(qvp::HDC dc) const override;
    int HitMarker(qvp::POINT p) const override;
    int PressTarget(qvp::POINT p) override;
    void MarkerPressed(int target, qvp::POINT p) override;
    void DragTo(int target, qvp::POINT p) override;

    // Components changed by a drag or a pick: repaints and notifies when they differ.
    void ChangeComponents(const Components& c, bool picked);

private:
    int Decide(int state, qvp::POINT screen) const;
    int AxisValue(int axis, qvp::POINT p) const;

    color::CubeGeometry geometry_;
    std::array<qvp::RECT, 3> axis_markers_{};
    qvp::POINT anchor_{0, 0};  // screen point of an undecided press
};

}  // namespace qvdlg
