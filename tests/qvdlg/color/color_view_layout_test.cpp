// The views' geometry: dialog units to pixels, the layout arithmetic, the strip and the
// rectangular fields' picking, and the cube projection's faces.
#include <gtest/gtest.h>

#include "qvdlg/color/color_view_layout.h"
#include "qvdlg/color/cube_geometry.h"

namespace qvdlg::color {
namespace {

TEST(ColorViewLayout, TheWorkedExampleAndTheCubeRule)
{
    const qvp::SIZE px = ViewPixelSize(135, 125, {80, 100});
    EXPECT_EQ(px.cx, 216);
    EXPECT_EQ(px.cy, 250);
    // At 216 wide the unit is 18, and the field takes 10 units, the strip 1 and the gap half a
    // unit. The height is 250 less two top margins of 7, which leaves 236.
    const ViewLayout l = ComputeViewLayout(px.cx, px.cy, false);
    EXPECT_EQ(static_cast<int>(l.unit), 18);
    EXPECT_EQ(l.field_width, 180);
    EXPECT_EQ(l.strip_width, 18);
    EXPECT_EQ(l.gap, 9);
    EXPECT_EQ(l.left_margin, 4);
    EXPECT_EQ(l.top_margin, 7);
    EXPECT_EQ(l.field_height, 236);
    EXPECT_EQ(l.strip_height, 236);
    EXPECT_EQ(l.field_marker_half, 5);
    EXPECT_EQ(l.strip_marker_width, 23);
    EXPECT_EQ(l.strip_marker_height, 9);
    // The edges add up: field 4 to 184, then the gap of 9, strip 193 to 211, and bottom 7 + 236 =
    // 243. Right and bottom lie one past the last pixel.
    EXPECT_EQ(l.field.left, 4);
    EXPECT_EQ(l.field.right, 184);
    EXPECT_EQ(l.strip.left, 193);
    EXPECT_EQ(l.strip.right, 211);
    EXPECT_EQ(l.strip.bottom, 243);
    EXPECT_TRUE(l.usable());

    // The third value switches the cube rule on. At 250 high the result is 236 with or without it,
    // as the field is then 56 higher than wide.
    struct Case {
        int width, height;
        bool cube;
        int field_height;
    };
    // 212 high: margin 6, field 200 — 20 more than the field's 180 width: the cube grows by 1.
    for (const Case c : {Case{216, 212, false, 200}, Case{216, 212, true, 201}, Case{216, 170, true, 161},
                         Case{216, 250, true, 236}}) {
        EXPECT_EQ(ComputeViewLayout(c.width, c.height, c.cube).field_height, c.field_height) << c.height;
    }
    // Too narrow, zero and negative sizes must give a layout marked unusable and not a broken one,
    // because views check usable before drawing.
    EXPECT_FALSE(ComputeViewLayout(11, 250, false).usable());
    EXPECT_FALSE(ComputeViewLayout(216, 0, false).usable());
    EXPECT_FALSE(ComputeViewLayout(-5, -5, true).usable());
}

// The strip runs from the maximum at the top to 0 at the bottom, and points beyond either end take
// the value of that end.
TEST(ColorViewLayout, StripPickingAndRows)
{
    const ViewLayout l = ComputeViewLayout(216, 250, false);
    struct Case {
        int y, maximum, value;
    };
    // The strip covers y from 7 up to but not including 243. At y = 125, 118 of its 236 rows have
    // passed, so the value is half the maximum: 50 of 100 or 180 of 360.
    for (const Case c : {Case{-40, 360, 360}, Case{6, 360, 360}, Case{7, 360, 360}, Case{243, 360, 0},
                         Case{244, 360, 0}, Case{1000, 100, 0}, Case{125, 100, 50}, Case{125, 360, 180}})
        EXPECT_EQ(StripValueAt(l, c.y, c.maximum), c.value) << c.y << " of " << c.maximum;
    EXPECT_EQ(StripRowValue(l, 0, 100), 100);
    EXPECT_EQ(StripRowValue(l, 235, 100), 0);
    const qvp::RECT top = StripMarkerRect(l, 100, 100), bottom = StripMarkerRect(l, 0, 100);
    // A marker is centred on its value's position, so at both ends it reaches 4 pixels beyond the
    // strip, half of its height of 9. Sideways it is centred on 202, the middle of the strip.
    EXPECT_EQ(top.top, 7 - 4);
    EXPECT_EQ(bottom.bottom, 243 + 4);
    EXPECT_EQ(top.left, 202 - 11);
    EXPECT_EQ(top.right, 202 + 11);
}

TEST(ColorViewLayout, RectangularFieldsPickAndPlaceInverse)
{
    const ViewLayout l = ComputeViewLayout(216, 250, false);
    const AxisRange s{0, 100}, a{-128, 127};
    // Outside the field the point is clamped first.
    EXPECT_EQ(RectFieldPick(l, {-50, -50}, s, s).horizontal, 0);
    // Vertical values grow upwards, so a point above the field gives the maximum.
    EXPECT_EQ(RectFieldPick(l, {-50, -50}, s, s).vertical, 100);
    EXPECT_EQ(RectFieldPick(l, {900, 900}, a, a).horizontal, 127);
    EXPECT_EQ(RectFieldPick(l, {900, 900}, a, a).vertical, -128);
    // Placing a value and picking it again may lose one step, because the range of 255 is wider
    // than the field's 180 columns.
    for (int v : {-128, -1, 0, 1, 64, 127}) {
        const FieldValues picked = RectFieldPick(l, RectFieldPoint(l, {v, v}, a, a), a, a);
        EXPECT_NEAR(picked.horizontal, v, 1) << v;  // one pixel is 255 / 180 of a
        EXPECT_NEAR(picked.vertical, v, 1) << v;
    }
    EXPECT_EQ(RectFieldColumnValue(l, 0, a), -128);
    EXPECT_EQ(RectFieldRowValue(l, 0, s), 100);
}

// The cube is seen with its zero corner in the centre of a hexagon. Each face spans two axes, and
// s and t are the fractions along them.
TEST(CubeGeometry, FacesAroundTheCentreCorner)
{
    const CubeGeometry g(180, 236);
    EXPECT_EQ(g.centre().x, 90);
    EXPECT_EQ(g.centre().y, 118);
    // 177 is the centre's 118 plus a quarter of the height, 59. The first axis runs straight up
    // for 118 pixels.
    EXPECT_EQ(g.vertex(1).y, 177);
    EXPECT_DOUBLE_EQ(g.length(0), 118);
    struct Case {
        PointF p;
        int face;
    };
    // Face 0 lies at the upper left, face 1 at the bottom and face 2 at the upper right. Both
    // points with y = 160 fall on the bottom face, one on each side of the centre.
    for (const Case c : {Case{{60, 90}, 0}, Case{{60, 160}, 1}, Case{{120, 160}, 1}, Case{{120, 90}, 2}}) {
        const auto pick = g.Pick(c.p);
        ASSERT_TRUE(pick) << c.p.x << "," << c.p.y;
        EXPECT_EQ(pick->face, c.face) << c.p.x << "," << c.p.y;
    }
    EXPECT_FALSE(g.Pick({2, 2}));      // above the hexagon's upper-left edge
    EXPECT_FALSE(g.Pick({178, 234}));  // below its lower-right edge
    // All three faces meet at the centre, so only the zero fractions are checked and not which
    // face was chosen.
    const auto centre = g.Pick(g.centre());
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->s, 0);
    EXPECT_EQ(centre->t, 0);
    // A colour's point lies on the face of its two non-zero components.
    const PointF p = g.ColorPoint(0.5, 0.25, 0);
    const auto face = g.Pick(p);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->face, 0);
    // The fractions come back unrounded; the small tolerance only allows for floating-point error.
    EXPECT_NEAR(face->s, 0.5, 1e-9);
    EXPECT_NEAR(face->t, 0.25, 1e-9);
}

}  // namespace
}  // namespace qvdlg::color
