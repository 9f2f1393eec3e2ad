// The seven colour model views driven with headless input: their pictures against the
// kernel's per-pixel conversions, strip and field picking with clamping, the wheel's centre,
// the notification rules, the cube's axis choice, silent set colour, tiny sizes, and a
// round trip from a shown pixel back to its colour in every view.
#include <cstdlib>

#include "qvdlg/color/color_view_fixture.h"
#include "qvdlg/color/cube_views.h"
#include "qvdlg/color/hsb_views.h"
#include "qvdlg/color/lab_view.h"
#include "qvtoolkit/qvdisplay.h"

namespace qvdlg::test {
namespace {

using N = CQVColorModelView;

// The largest difference in any one channel, which serves as a rounding tolerance. The top byte is
// ignored. For example, 0x336699 and 0x33649A differ by 2.
int MaxChannelDifference(QVCOLORREF a, QVCOLORREF b)
{
    int d = 0;
    for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return d;
}

// The views share one place in the host and stay alive together until TearDown, so they can be
// compared in one loop.
TEST_F(ColorViewFixture, EveryViewTakesTheExampleLayoutAndItsClassName)
{
    Make<CQVHsbHueView>(0x336699);
    Make<CQVHsbBrightnessView>(0x336699);
    Make<CQVHsbWheelView>(0x336699);
    Make<CQVRGBView>(0x336699);
    Make<CQVCMYView>(0x336699);
    Make<CQVCMYKView>(0x336699);
    Make<CQVLabView>(0x336699);
    for (const auto& v : views) {
        EXPECT_EQ(v->pixel_size().cx, 216);
        EXPECT_EQ(v->pixel_size().cy, 250);
        EXPECT_EQ(v->layout().field_width, 180);
        const qvp::RECT w = v->GetWindowRect();
        EXPECT_EQ(w.right - w.left, 216);
        char name[64] = {};
        qvp::GetClassName(v->hwnd(), name, sizeof name);
        // The registered window class has to match the name the library lists for the view's kind.
        EXPECT_STREQ(name, color::ViewClassName(v->kind()));
        // Every view hands back its initial colour within the model's rounding.
        EXPECT_LE(MaxChannelDifference(v->GetPackedColor(), 0x336699), 3) << name;
    }
}

// Recomputes sampled field pixels with the kernel's conversion and expects exact equality, so a
// picture that is interpolated or rounded differently fails.
TEST_F(ColorViewFixture, RenderedFieldsAreTheKernelsPerPixelColours)
{
    auto& hue = Make<CQVHsbHueView>(QV_RGB(40, 200, 90));
    auto& lab = Make<CQVLabView>(QV_RGB(40, 200, 90));
    const color::ViewLayout& l = hue.layout();
    const color::AxisRange s{0, 100}, b{0, 100}, a{-128, 127};
    // Steps of 7 rows and 3 columns sample the 236 by 180 field at 34 × 60 = 2040 points in each
    // picture.
    for (int row = 0; row < l.field_height; row += 7)
        for (int column = 0; column < l.field_width; column += 3) {
            // The strip supplies the hue, the column the saturation and the row the brightness.
            // The layout of the hue view also serves the Lab view, since both have the same size.
            QvdkHSB hsb{0, hue.StripValue(), color::RectFieldColumnValue(l, column, s),
                        color::RectFieldRowValue(l, row, b)};
            QvdkRGB rgb{};
            qvdk_hsb_to_rgb(&hsb, &rgb);
            ASSERT_EQ(hue.field_picture().Pixel(column, row), qvdk_pack_record(&rgb)) << column << "," << row;
            QvdkLab c{};
            // L comes from the strip, while a runs across and b runs up the field, both over -128
            // to 127. The casts match the record's unsigned L and signed a and b.
            c.L = static_cast<uint8_t>(lab.StripValue());
            c.a = static_cast<int8_t>(color::RectFieldColumnValue(l, column, a));
            c.b = static_cast<int8_t>(color::RectFieldRowValue(l, row, a));
            qvdk_lab_to_rgb(&c, &rgb);
            ASSERT_EQ(lab.field_picture().Pixel(column, row), qvdk_pack_record(&rgb)) << column << "," << row;
        }
    // The rainbow strip: hue 360 at the top, 0 at the bottom, full saturation and brightness.
    EXPECT_EQ(hue.strip_picture().Pixel(3, 0), 0x0000FFu);
    // Two rows near the ends and two inside are compared with the kernel, each at full saturation
    // and brightness.
    for (int row : {1, 79, 118, 235}) {
        QvdkHSB hsb{0, color::StripRowValue(l, row, 360), 100, 100};
        QvdkRGB rgb{};
        qvdk_hsb_to_rgb(&hsb, &rgb);
        EXPECT_EQ(hue.strip_picture().Pixel(17, row), qvdk_pack_record(&rgb)) << row;
    }
}

// One drag goes from the middle of the strip past its top and then past its bottom. The button
// stays down throughout, so the view must keep following the mouse outside its strip.
TEST_F(ColorViewFixture, StripDragsClampAboveAndBelowAndNotifyOnlyOnChange)
{
    auto& hue = Make<CQVHsbHueView>(QV_RGB(255, 0, 0));
    const qvp::RECT strip = hue.layout().strip;
    const int mid_x = (strip.left + strip.right) / 2;
    Press(hue, {mid_x, (strip.top + strip.bottom) / 2});
    EXPECT_EQ(host.Count(N::kNotifyDragBegin), 1);
    // The press falls at y = 125, halfway down the strip, which is hue 180 of 360.
    EXPECT_EQ(hue.StripValue(), 180);
    Move(hue, {mid_x, strip.top - 30});
    EXPECT_EQ(hue.StripValue(), 360);
    // The count is taken here because the press and the first move have already notified.
    const int after_top = host.Count(N::kNotifyColorChanged);
    Move(hue, {mid_x, strip.top - 60});  // still the maximum: no notification
    Move(hue, {mid_x + 3, strip.top - 5});
    EXPECT_EQ(host.Count(N::kNotifyColorChanged), after_top);
    Move(hue, {mid_x, strip.bottom + 40});
    EXPECT_EQ(hue.StripValue(), 0);
    // 360 and 0 are both red, yet the strip's value has changed, so one notification is due.
    EXPECT_EQ(host.Count(N::kNotifyColorChanged), after_top + 1);
    // Releasing the button outside the strip still ends the drag.
    Release(hue, {mid_x, strip.bottom + 40});
    EXPECT_EQ(host.Count(N::kNotifyDragEnd), 1);
    EXPECT_EQ(std::get<QvdkHSB>(hue.GetColor()).hue, 0);
}

// Unlike a strip, the field notifies on each move of a drag, even when the clamped colour stays
// the same.
TEST_F(ColorViewFixture, HueFieldDragNotifiesOnEveryMoveEvenWithoutChange)
{
    auto& hue = Make<CQVHsbHueView>(QV_RGB(10, 20, 200));
    const qvp::RECT f = hue.layout().field;
    Press(hue, {f.left + 40, f.top + 40});
    const QvdkHSB first = std::get<QvdkHSB>(hue.GetColor());
    const int begun = host.Count(N::kNotifyColorChanged);
    EXPECT_GE(begun, 1);
    // Far outside the field: clamped to its corner, and each move still notifies.
    for (int i = 0; i < 3; ++i) Move(hue, {f.right + 50 + i, f.top - 50 - i});
    EXPECT_EQ(host.Count(N::kNotifyColorChanged), begun + 3);
    const QvdkHSB corner = std::get<QvdkHSB>(hue.GetColor());
    EXPECT_EQ(corner.saturation, 100);
    EXPECT_EQ(corner.brightness, 100);
    EXPECT_EQ(corner.hue, first.hue);  // the field never moves the hue
    // The left drag is finished first, so that the right click below is seen on its own.
    Release(hue, {f.right + 50, f.top - 50});
    qvp::headless::Click(qvp::MouseButton::Right, Screen(hue, {f.left + 5, f.top + 5}));
    qvp::headless::RunUntilIdle();
    EXPECT_EQ(host.Count(N::kNotifyRightButtonUp), 1);
}

TEST_F(ColorViewFixture, WheelCentreIsHueAndSaturationZeroAndOutsideTheWheelStartsNothing)
{
    auto& wheel = Make<CQVHsbWheelView>(QV_RGB(200, 50, 50));
    // The radius is half the field's width of 180.
    EXPECT_EQ(wheel.radius(), 90);
    // The angle is undefined at the centre, so hue 0 is expected there instead of whatever hue was
    // set before.
    Click(wheel, wheel.centre());
    QvdkHSB hsb = std::get<QvdkHSB>(wheel.GetColor());
    EXPECT_EQ(hsb.hue, 0);
    EXPECT_EQ(hsb.saturation, 0);
    host.codes.clear();
    const qvp::RECT f = wheel.layout().field;
    // The field is rectangular and the wheel round. A press in a corner lies inside the field but
    // must neither start a drag nor send anything.
    Click(wheel, {f.left + 1, f.top + 1});  // a field corner outside the wheel
    EXPECT_TRUE(host.codes.empty());
    // Straight up from the centre is hue 90; below it hue 270 (a negative angle + 360).
    Click(wheel, {wheel.centre().x, wheel.centre().y - 45});
    hsb = std::get<QvdkHSB>(wheel.GetColor());
    EXPECT_EQ(hsb.hue, 90);
    // 45 pixels out of a radius of 90 is a saturation of 50.
    EXPECT_EQ(hsb.saturation, 50);
    // 89 pixels keeps the click just inside the radius of 90; a point outside would start nothing.
    Click(wheel, {wheel.centre().x, wheel.centre().y + 89});
    EXPECT_EQ(std::get<QvdkHSB>(wheel.GetColor()).hue, 270);
}

// The field's pixels stay as they were made, and darkening is left to the bitmap's display
// setting. Code that reads Pixel from this view therefore gets the undimmed colour.
TEST_F(ColorViewFixture, BrightnessIsShownThroughTheDisplayBrightness)
{
    auto& view = Make<CQVHsbBrightnessView>(QV_RGB(255, 0, 0));
    const QVCOLORREF before = view.field_picture().Pixel(10, 10);
    view.SetColor(QvdkHSB{0, 0, 100, 25});
    qvp::headless::RunUntilIdle();
    EXPECT_EQ(view.field_picture().Pixel(10, 10), before);  // never re-rendered
    // 25 is 75 below full brightness, which the bitmap carries as -750.
    EXPECT_EQ(view.field_picture().bitmap()->display_brightness, -750);
    EXPECT_EQ(view.StripValue(), 25);
}

// At black the three axis markers all lie on the centre, so a press there cannot tell which one is
// meant. The direction of the first movement decides, and the other two components must stay 0.
TEST_F(ColorViewFixture, CubeDragFromTheZeroCornerTakesTheAxisOfTheFirstMovement)
{
    auto& rgb = Make<CQVRGBView>(0x000000);
    const qvp::POINT centre = rgb.AxisMarkerCentre(0);
    EXPECT_EQ(centre.x, rgb.AxisMarkerCentre(1).x);
    Press(rgb, centre);
    // The press alone chooses nothing; the target remains undecided until the mouse moves.
    EXPECT_EQ(rgb.drag_target(), CQVCubeView::kUndecidedAll);
    Move(rgb, {centre.x, centre.y - 30});  // straight up: the first axis, red
    EXPECT_EQ(rgb.drag_target(), CQVCubeView::kAxis0);
    // The first axis is 118 pixels long, so 59 pixels up is half of 255, about 127. The tolerance
    // of 2 allows for whole pixels.
    Move(rgb, {centre.x, centre.y - 59});
    Release(rgb, {centre.x, centre.y - 59});
    QvdkRGB c = std::get<QvdkRGB>(rgb.GetColor());
    EXPECT_NEAR(c.red, 127, 2);
    EXPECT_EQ(c.green, 0);
    EXPECT_EQ(c.blue, 0);

    // Back to black, so that the three markers coincide again and the next press is undecided once
    // more.
    rgb.SetColor(QvdkRGB{0, 0, 0, 0});
    Press(rgb, centre);
    Move(rgb, {centre.x - 20, centre.y + 12});  // down and to the left: the second, green
    EXPECT_EQ(rgb.drag_target(), CQVCubeView::kAxis1);
    Release(rgb, {centre.x - 20, centre.y + 12});
    c = std::get<QvdkRGB>(rgb.GetColor());
    EXPECT_EQ(c.red, 0);
    EXPECT_GT(c.green, 0);
    EXPECT_EQ(c.blue, 0);

    rgb.SetColor(QvdkRGB{0, 0, 0, 0});
    Press(rgb, centre);
    // The mirror image of the previous movement, down and to the right, selects the third axis,
    // blue.
    Move(rgb, {centre.x + 20, centre.y + 12});
    EXPECT_EQ(rgb.drag_target(), CQVCubeView::kAxis2);
    Release(rgb, {centre.x + 20, centre.y + 12});
    EXPECT_GT(std::get<QvdkRGB>(rgb.GetColor()).blue, 0);
}

TEST_F(ColorViewFixture, AxisDragNotifiesOnlyWhenTheColourChanges)
{
    auto& cmyk = Make<CQVCMYKView>(QV_RGB(255, 255, 255));
    // The colour is set as a CMYK record, so the four components are exact and black is not
    // recomputed through RGB.
    cmyk.SetColor(QvdkCMYK{0, 50, 20, 80, 30});
    // SetColor notifies as well, so its notification is dropped before counting.
    host.codes.clear();
    const qvp::POINT marker = cmyk.AxisMarkerCentre(0);
    Press(cmyk, marker);
    // Cyan is 50, so its marker lies away from the centre and the press takes that axis at once,
    // with no undecided state.
    EXPECT_EQ(cmyk.drag_target(), CQVCubeView::kAxis0);
    Move(cmyk, {marker.x + 1, marker.y});  // the first axis follows y only
    EXPECT_EQ(host.Count(N::kNotifyColorChanged), 0);
    Move(cmyk, {marker.x, marker.y - 500});  // clamped to the top vertex: the maximum
    Release(cmyk, {marker.x, marker.y - 500});
    const QvdkCMYK c = std::get<QvdkCMYK>(cmyk.GetColor());
    EXPECT_EQ(c.cyan, 100);
    EXPECT_EQ(c.magenta, 20);
    EXPECT_EQ(c.yellow, 80);
    EXPECT_EQ(c.black, 30);  // an axis keeps black
    // Only the move to the maximum counts. The release at the same point changes nothing and adds
    // no notification.
    EXPECT_EQ(host.Count(N::kNotifyColorChanged), 1);
    // A pick on a face sets the fourth component to 0 as well.
    const qvp::RECT f = cmyk.layout().field;
    // This offset, (60, 90) within the field, lies on face 0 at the upper left. A face sets its
    // own two components and zeroes the rest.
    Click(cmyk, {f.left + 60, f.top + 90});
    EXPECT_EQ(std::get<QvdkCMYK>(cmyk.GetColor()).black, 0);
    EXPECT_EQ(std::get<QvdkCMYK>(cmyk.GetColor()).yellow, 0);  // face 0 of cyan and magenta
}

TEST_F(ColorViewFixture, SilentSetColourRepaintsWithoutNotifying)
{
    auto& hue = Make<CQVHsbHueView>(QV_RGB(255, 0, 0));
    // The flag suppresses the notification only; the field must still be rendered again and
    // painted.
    hue.SetFlags(N::kFlagSilent);
    // Kept to show below that the picture was really rendered again for the new hue.
    const QVCOLORREF red_corner = hue.field_picture().Pixel(179, 0);
    hue.SetColor(QvdkHSB{0, 240, 100, 100});
    qvp::headless::RunUntilIdle();
    EXPECT_TRUE(host.codes.empty());
    EXPECT_NE(hue.field_picture().Pixel(179, 0), red_corner);
    QvdkHSB top_right{0, 240, 99, 100};  // column 179 of 180 is saturation 99
    QvdkRGB rgb{};
    qvdk_hsb_to_rgb(&top_right, &rgb);
    EXPECT_EQ(hue.field_picture().Pixel(179, 0), qvdk_pack_record(&rgb));
    // The field is on screen at the new hue too.
    const auto image = qvp::headless::WindowImage(host.hwnd());
    ASSERT_TRUE(image);
    const qvp::RECT f = hue.layout().field;
    // The marker for full saturation and brightness sits in the top right corner. Going 20 rows
    // down keeps the sampled pixel clear of it.
    qvp::POINT p{f.right - 2, f.top + 20};
    const QVCOLORREF picture = hue.field_picture().Pixel(p.x - f.left, p.y - f.top);
    qvp::ClientToScreen(hue.hwnd(), &p);
    // The image covers the host window, so the point goes from view to screen coordinates and then
    // back by the host's origin.
    const qvp::RECT hw = host.GetWindowRect();
    const uint32_t shown = image->pixel(p.x - hw.left, p.y - hw.top);
    // The window image keeps red in the third byte and blue in the lowest, the reverse of a packed
    // colour, so the two are swapped: 0x336699 is compared as 0x996633.
    EXPECT_EQ(shown, ((picture & 0xFF) << 16) | (picture & 0xFF00) | ((picture >> 16) & 0xFF));
    // With the flag cleared the same call notifies again, so the silence above came from the flag.
    hue.SetFlags(0);
    hue.SetColor(QvdkHSB{0, 120, 100, 100});
    EXPECT_EQ(host.Count(N::kNotifyColorChanged), 1);
}

TEST_F(ColorViewFixture, OutOfRangeRecordsAreClampedAndTinyViewsDrawNothing)
{
    auto& hue = Make<CQVHsbHueView>(0);
    // A view clamps what it is given by the rules for records: hue 360 becomes 0, saturation 250
    // becomes 100 and brightness -4 becomes 0.
    hue.SetColor(QvdkHSB{0, 360, 250, -4});
    const QvdkHSB h = std::get<QvdkHSB>(hue.GetColor());
    EXPECT_EQ(h.hue, 0);
    EXPECT_EQ(h.saturation, 100);
    EXPECT_EQ(h.brightness, 0);
    auto& cmyk = Make<CQVCMYKView>(0);
    cmyk.SetColor(QvdkCMYK{0, -9, 900, 50, 101});
    const QvdkCMYK k = std::get<QvdkCMYK>(cmyk.GetColor());
    EXPECT_EQ(k.cyan, 0);
    EXPECT_EQ(k.magenta, 100);
    EXPECT_EQ(k.black, 100);

    // 4 dialog units are about 6 pixels here, too narrow for a usable layout. The window is still
    // created, but it has no field picture and ignores clicks.
    CQVLabView tiny(4, 4);
    ASSERT_EQ(tiny.Create({0, 0}, host.hwnd(), 5006, 0x123456), 1);
    EXPECT_FALSE(tiny.layout().usable());
    EXPECT_FALSE(tiny.field_picture().allocated());
    host.codes.clear();
    Click(tiny, {1, 1});
    qvp::headless::RunUntilIdle();
    EXPECT_TRUE(host.codes.empty());
    // Creation without a parent reports 0, unlike the tiny view above, which reports 1.
    CQVRGBView orphan(135, 125);
    EXPECT_EQ(orphan.Create({0, 0}, nullptr, 1, 0), 0);  // no parent: no window
}

// Picking the pixel that shows a colour gives that colour back within one pixel step.
TEST_F(ColorViewFixture, EveryViewRoundTripsAPickedPixel)
{
    struct Case {
        const char* name;
        QVCOLORREF color;
        int tolerance;  // per channel: a pixel step of the view's axes, through the model
    };
    // The marker is moved away first (the strip's component kept), so that the press picks.
    auto check = [&](CQVColorModelView& v, const Case& c) {
        v.SetPackedColor(c.color);
        // The place where the view marks the colour is remembered now, because the marker is about
        // to be moved away.
        const qvp::POINT shown = v.ColorPoint();
        const qvp::RECT f = v.layout().field;
        // Read before the colour is changed, since a new colour may render the field again.
        const QVCOLORREF pixel = v.field_picture().Pixel(shown.x - f.left, shown.y - f.top);
        // Starts from the current record, so the component held by the strip keeps its value. A
        // field pick cannot restore that one.
        ViewColor away = v.GetColor();
        if (auto* hsb = std::get_if<QvdkHSB>(&away)) {
            // The hue view's field shows saturation and brightness, so both are mirrored about 50:
            // a saturation of 85 becomes 15.
            if (v.kind() == color::kViewHsbHue) hsb->saturation = 100 - hsb->saturation, hsb->brightness = 100 - hsb->brightness;
            else hsb->hue = (hsb->hue + 180) % 360, hsb->saturation = 100 - hsb->saturation;
        } else if (auto* lab = std::get_if<QvdkLab>(&away)) {
            lab->a = static_cast<int8_t>(-lab->a), lab->b = static_cast<int8_t>(-lab->b);
        } else {
            // Middle grey sets all three components, which moves the cube's axis markers away from
            // the centre, where a press would be taken for an axis drag.
            away = QvdkRGB{0, 128, 128, 128};
        }
        v.SetColor(away);
        // The view now holds another colour, so getting the first one back proves that the click
        // picked it from the field.
        Click(v, shown);
        EXPECT_LE(MaxChannelDifference(v.GetPackedColor(), c.color), c.tolerance) << c.name;
        // The brightness view is among those left out: its stored pixels do not follow the
        // brightness, so they may differ from the colour shown.
        if (v.kind() == color::kViewHsbHue || v.kind() == color::kViewLab || v.kind() == color::kViewRgb) {
            EXPECT_LE(MaxChannelDifference(pixel, c.color), c.tolerance) << c.name << " picture";
        }
        v.ShowWindow(qvp::SW_HIDE);  // the next view takes the same place
    };
    check(Make<CQVHsbHueView>(0), {"hue", QV_RGB(30, 200, 120), 4});
    check(Make<CQVHsbBrightnessView>(0), {"brightness", QV_RGB(230, 60, 90), 8});
    check(Make<CQVHsbWheelView>(0), {"wheel", QV_RGB(40, 90, 230), 8});
    check(Make<CQVLabView>(0), {"lab", QV_RGB(180, 120, 60), 6});
    // A face pick sets the component outside the face to 0, so the cube views can give back only
    // colours with such a zero. Here it is blue; for the two below it is magenta and yellow.
    check(Make<CQVRGBView>(0), {"rgb", QV_RGB(200, 90, 0), 4});
    check(Make<CQVCMYView>(0), {"cmy", QV_RGB(55, 255, 165), 4});
    check(Make<CQVCMYKView>(0), {"cmyk", QV_RGB(0, 200, 255), 6});
}

}  // namespace
}  // namespace qvdlg::test
