// The cube views' parallel projection: a cube seen from one corner, its centre corner in
// the middle of the field and its three axes running to the top, left and right vertices.
// All points are relative to the field's top-left corner.
#pragma once

#include <array>
#include <optional>

namespace qvdlg::color {

struct PointF {
    double x, y;
};

class CubeGeometry {
public:
    // centre (fw ÷ 2, fh ÷ 2), top (fw ÷ 2, 0), left (0, trunc(fh × 0.75)), right (fw, the same).
    CubeGeometry(int field_width, int field_height);

    PointF centre() const { return centre_; }
    PointF vertex(int axis) const { return vertex_[axis]; }  // 0 top, 1 left, 2 right
    double length(int axis) const { return length_[axis]; }
    // The point at `fraction` (0 … 1) of an axis, and the parallelogram sum of three fractions.
    PointF AxisPoint(int axis, double fraction) const;
    PointF ColorPoint(double f0, double f1, double f2) const;

    struct FacePick {
        int face;       // 0: axes 0 and 1; 1: axes 1 and 2; 2: axes 0 and 2
        double s, t;    // distances along the face's two axes as fractions of their lengths
    };
    // The face under a point: left of the centre line face 0 or 1, right of it face 1 or 2;
    // nullopt outside the hexagon.
    std::optional<FacePick> Pick(PointF p) const;

private:
    PointF centre_;
    std::array<PointF, 3> vertex_;
    std::array<PointF, 3> axis_;  // vertex − centre
    std::array<double, 3> length_;
};

}  // namespace qvdlg::color
