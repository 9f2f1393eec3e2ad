/*
 * Draws the colour cube and turns mouse input on it into component changes. RenderPictures fills
 * the field picture, PlaceMarkers stores the rectangles that DrawMarkers draws and HitMarker
 * tests, and PressTarget and DragTo turn a point into components. Both hand these to
 * ChangeComponents, which stores them through the derived class and then notifies the owner; the
 * strip takes its own path in DragTo. CubeGeometry works relative to the field, so its points need
 * the field's offset added and client points need it subtracted.
 */
#include "qvdlg/color/cube_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/window_api.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "qvdlg/color/xor_pen.h"
#include "qvtoolkit/qvdisplay.h"

namespace qvdlg {

using namespace qvp;

namespace {

POINT Rounded(color::PointF p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

CQVCubeView::CQVCubeView(int width_du, int height_du, const QvBitmap* picture)
    : CQVColorModelView(width_du, height_du, picture, true), geometry_(layout_.field_width, layout_.field_height)
{
}

POINT CQVCubeView::AxisMarkerCentre(int axis) const
{
    const Components c = GetComponents(), m = Maxima();
    // A maximum of 0 puts the marker on the centre instead of dividing by zero.
    const double f = m[axis] > 0 ? static_cast<double>(c[axis]) / m[axis] : 0.0;
    const POINT p = Rounded(geometry_.AxisPoint(axis, f));
    return {p.x + layout_.field.left, p.y + layout_.field.top};
}

POINT CQVCubeView::ColorPoint() const
{
    const Components c = GetComponents(), m = Maxima();
    auto f = [&](int i) { return m[i] > 0 ? static_cast<double>(c[i]) / m[i] : 0.0; };
    const POINT p = Rounded(geometry_.ColorPoint(f(0), f(1), f(2)));
    return {p.x + layout_.field.left, p.y + layout_.field.top};
}

// ---- Pictures and markers ----------------------------------------------------------------

void CQVCubeView::RenderPictures()
{
    if (!has_prerendered() && field_.allocated()) {
        field_.Fill(Background());
        constexpr int kFaceAxes[3][2] = {{0, 1}, {1, 2}, {0, 2}};
        const Components m = Maxima();
        const color::PointF c = geometry_.centre();
        for (int face = 0; face < 3; ++face) {
            const int i = kFaceAxes[face][0], j = kFaceAxes[face][1];
            // The loops step through component values rather than pixels: with maxima of 255 a
            // face takes 256 × 256 steps. The third component stays 0.
            for (int p = 0; p <= m[i]; ++p) {
                const color::PointF a = geometry_.AxisPoint(i, m[i] ? static_cast<double>(p) / m[i] : 0.0);
                for (int q = 0; q <= m[j]; ++q) {
                    const color::PointF b = geometry_.AxisPoint(j, m[j] ? static_cast<double>(q) / m[j] : 0.0);
                    Components components{0, 0, 0};
                    components[static_cast<size_t>(i)] = p;
                    components[static_cast<size_t>(j)] = q;
                    // a and b both contain the centre, so one of them has to be taken off again.
                    const POINT at = Rounded({a.x + b.x - c.x, a.y + b.y - c.y});
                    field_.SetBlockEndingAt(at.x, at.y, FaceColor(components));
                }
            }
        }
    }
    if (field_.allocated())
        qvdsp_background_color(field_.bitmap(), Background(), QV_BKMODE_NO_BRIGHTNESS | QV_BKMODE_NO_GAMMA);
    RenderStripRows();
}

void CQVCubeView::PlaceMarkers()
{
    for (int axis = 0; axis < 3; ++axis)
        axis_markers_[static_cast<size_t>(axis)] = color::MarkerAround(layout_, AxisMarkerCentre(axis));
    field_marker_ = axis_markers_[0];
    strip_marker_ = color::StripMarkerRect(layout_, StripValue(), StripMaximum());
}

void CQVCubeView::DrawMarkers(HDC dc) const
{
    color::XorPen pen(dc);
    const POINT centre = Rounded(geometry_.centre());
    for (int axis = 0; axis < 3; ++axis) {
        const POINT v = Rounded(geometry_.vertex(axis));
        MoveToEx(dc, centre.x + layout_.field.left, centre.y + layout_.field.top, nullptr);
        LineTo(dc, v.x + layout_.field.left, v.y + layout_.field.top);
    }
    for (size_t axis = 0; axis < 3; ++axis) {
        bool drawn = false;  // a marker on top of one already drawn would cancel it
        // With all components at 0 the three rectangles coincide at the centre and only that of
        // axis 0 is drawn. Rectangles that merely overlap are all drawn.
        for (size_t k = 0; k < axis; ++k) drawn = drawn || SameRect(axis_markers_[k], axis_markers_[axis]);
        if (!drawn) {
            const RECT& r = axis_markers_[axis];
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
        }
    }
    DrawStripMarker(dc);
}

// ---- Mouse -------------------------------------------------------------------------------

int CQVCubeView::HitMarker(POINT p) const
{
    if (!usable())
        return kTargetNone;
    RECT strip = strip_marker_;
    InflateRect(&strip, 1, 1);
    if (PtInRect(&strip, p))
        return kStrip;
    bool hit[3];
    for (size_t axis = 0; axis < 3; ++axis) hit[axis] = PtInRect(&axis_markers_[axis], p);
    // The triple hit has to come before the pairs, or it would be reported as kUndecided02.
    if (hit[0] && hit[1] && hit[2]) return kUndecidedAll;
    if (hit[0] && hit[2]) return kUndecided02;
    if (hit[0] && hit[1]) return kUndecided01;
    if (hit[1] && hit[2]) return kUndecided12;
    for (int axis = 0; axis < 3; ++axis)
        if (hit[axis]) return axis;
    return kTargetNone;
}

int CQVCubeView::PressTarget(POINT p)
{
    if (!usable())
        return kTargetNone;
    const RECT& s = layout_.strip;
    if (p.x >= s.left && p.x <= s.right && p.y >= s.top && p.y <= s.bottom)
        return kStrip;
    const RECT& f = layout_.field;
    if (p.x < f.left || p.x > f.right || p.y < f.top || p.y > f.bottom)
        return kTargetNone;
    const auto pick = geometry_.Pick({static_cast<double>(p.x - f.left), static_cast<double>(p.y - f.top)});
    if (!pick)
        return kTargetNone;
    constexpr int kFaceAxes[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    const Components m = Maxima();
    Components c{0, 0, 0};
    const int i = kFaceAxes[pick->face][0], j = kFaceAxes[pick->face][1];
    // The length cancels out, leaving the fraction times the maximum, cut to an integer: s = 0.5
    // with a maximum of 255 gives 127. Neither length is 0 here, because Pick skips faces whose
    // axes span no area.
    const double di = pick->s * geometry_.length(i), dj = pick->t * geometry_.length(j);
    c[static_cast<size_t>(i)] = static_cast<int>(di * m[i] / geometry_.length(i));
    c[static_cast<size_t>(j)] = static_cast<int>(dj * m[j] / geometry_.length(j));
    ChangeComponents(c, true);
    return kTargetNone;  // a pick sets the colour; it starts no drag
}

void CQVCubeView::MarkerPressed(int, POINT p)
{
    // Kept in screen coordinates, the form in which DragTo passes the pointer to Decide.
    anchor_ = p;
    ClientToScreen(hwnd(), &anchor_);
}

// Resolves overlapping markers by the pointer's direction from the anchor; a single pixel is
// enough. The order of the tests settles diagonals: with all three markers together up-left gives
// axis 0, while straight down stays undecided because axes 1 and 2 both run downwards.
int CQVCubeView::Decide(int state, POINT screen) const
{
    const bool above = screen.y < anchor_.y, below = screen.y > anchor_.y;
    const bool left = screen.x < anchor_.x, right = screen.x > anchor_.x;
    switch (state) {
    case kUndecidedAll:
        if (above) return kAxis0;
        if (below) return left ? kAxis1 : right ? kAxis2 : state;
        return left ? kAxis1 : kAxis2;
    case kUndecided02:
        if (right) return kAxis2;
        return above ? kAxis0 : below ? kAxis2 : state;
    case kUndecided01:
        if (left) return kAxis1;
        return above ? kAxis0 : below ? kAxis1 : state;
    case kUndecided12:
        return left ? kAxis1 : right ? kAxis2 : state;
    default:
        return state;
    }
}

int CQVCubeView::AxisValue(int axis, POINT p) const
{
    const Components m = Maxima();
    const double cx = geometry_.centre().x + layout_.field.left, cy = geometry_.centre().y + layout_.field.top;
    const double length = geometry_.length(axis);
    if (length <= 0)
        return 0;
    double distance;
    // The first axis is vertical, so only y counts: 50 pixels above the centre on an axis of 100
    // with a maximum of 255 gives 127.
    if (axis == kAxis0) {
        const double top = geometry_.vertex(0).y + layout_.field.top;
        const double y = std::clamp(static_cast<double>(p.y), top, cy);
        distance = cy - y;
    } else {
        // For the slanted axes only the pointer's x is used; y comes from the marker's present
        // position. x stops at the centre so that a pointer on the other side does not count as
        // distance along this axis.
        const double x = axis == kAxis1 ? std::min<double>(p.x, cx) : std::max<double>(p.x, cx);
        const double y = AxisMarkerCentre(axis).y;
        distance = std::min(std::hypot(x - cx, y - cy), length);
    }
    return static_cast<int>(distance / length * m[axis]);
}

void CQVCubeView::DragTo(int target, POINT p)
{
    // The range test relies on the undecided states being the highest, consecutive values of the
    // enum.
    if (target >= kUndecidedAll && target <= kUndecided12) {
        POINT screen = p;
        ClientToScreen(hwnd(), &screen);
        target = Decide(target, screen);
        // Stored so that the decision outlives this movement; a decided axis goes straight on to
        // the change below.
        drag_target_ = target;
        if (target >= kUndecidedAll)
            return;
    }
    if (target == kStrip) {
        const int value = StripDragValue(p);
        if (value < 0)
            return;
        Change(false, StripFollowsColor(), [&] {
            SetStripValue(value);
            if (StripFollowsColor())
                RenderStripRows();
        });
        NotifyOwner(kNotifyColorChanged);
        return;
    }
    if (target < kAxis0 || target > kAxis2)
        return;
    Components c = GetComponents();
    c[static_cast<size_t>(target)] = AxisValue(target, p);
    ChangeComponents(c, false);
}

void CQVCubeView::ChangeComponents(const Components& c, bool picked)
{
    // A pick goes on even when the three components are equal, because it can still change what
    // they do not show: CQVCMYKView sets black to 0.
    if (!picked && c == GetComponents())
        return;
    Change(false, StripFollowsColor(), [&] {
        // Storing comes before rendering, since a strip that follows the colour is drawn from the
        // stored one.
        if (picked)
            StorePickedComponents(c);
        else
            StoreComponents(c);
        if (StripFollowsColor())
            RenderStripRows();
    });
    NotifyOwner(kNotifyColorChanged);
}

}  // namespace qvdlg
