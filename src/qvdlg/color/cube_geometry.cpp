/*
 * Projects a cube's three axes onto the field and inverts that projection. The constructor fixes
 * the centre, vertices and axis vectors once; AxisPoint and ColorPoint add scaled axes to the
 * centre, and Pick solves the reverse for one face at a time.
 */
#include "qvdlg/color/cube_geometry.h"

#include <cmath>

namespace qvdlg::color {

CubeGeometry::CubeGeometry(int fw, int fh)
{
    centre_ = {static_cast<double>(fw / 2), static_cast<double>(fh / 2)};
    const double low = static_cast<int>(fh * 0.75);
    vertex_ = {PointF{static_cast<double>(fw / 2), 0.0}, PointF{0.0, low}, PointF{static_cast<double>(fw), low}};
    for (int i = 0; i < 3; ++i) {
        axis_[i] = {vertex_[i].x - centre_.x, vertex_[i].y - centre_.y};
        length_[i] = std::hypot(axis_[i].x, axis_[i].y);
    }
}

PointF CubeGeometry::AxisPoint(int axis, double f) const
{
    return {centre_.x + f * axis_[axis].x, centre_.y + f * axis_[axis].y};
}

PointF CubeGeometry::ColorPoint(double f0, double f1, double f2) const
{
    // All three fractions at 1 nearly cancel out: in a field of 208 by 198 the sum lands one pixel
    // above the centre.
    return {centre_.x + f0 * axis_[0].x + f1 * axis_[1].x + f2 * axis_[2].x,
            centre_.y + f0 * axis_[0].y + f1 * axis_[1].y + f2 * axis_[2].y};
}

std::optional<CubeGeometry::FacePick> CubeGeometry::Pick(PointF p) const
{
    constexpr int kFaceAxes[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    // Points come in whole pixels: a pixel's slack at the outer edges still picks the face.
    const double kEdge = 1.5 / std::fmax(1.0, std::fmin(length_[1], length_[0]));
    const double rx = p.x - centre_.x, ry = p.y - centre_.y;
    // The bottom face 1 lies on both sides of the centre line, so it is a candidate for either.
    const int faces_left[2] = {0, 1}, faces_right[2] = {1, 2};
    const int* faces = rx < 0 ? faces_left : faces_right;
    for (int k = 0; k < 2; ++k) {
        const int face = faces[k];
        const PointF a = axis_[kFaceAxes[face][0]], b = axis_[kFaceAxes[face][1]];
        // Cramer's rule for r = s·a + t·b. A determinant near 0 means the two axes span no face,
        // as in an empty field.
        const double det = a.x * b.y - a.y * b.x;
        if (std::fabs(det) < 1e-12)
            continue;
        const double s = (rx * b.y - ry * b.x) / det, t = (a.x * ry - a.y * rx) / det;
        if (s >= -kEdge && t >= -kEdge && s <= 1 + kEdge && t <= 1 + kEdge)
            return FacePick{face, std::fmin(std::fmax(s, 0.0), 1.0), std::fmin(std::fmax(t, 0.0), 1.0)};
    }
    return std::nullopt;
}

}  // namespace qvdlg::color
