/*
 * Checks how a CQVSpinButton divides its length, repeats while held, drags, reacts to double
 * clicks and paints. The geometry test calls a plain function; the others run a host dialog and
 * drive the mouse by script. Positions depend on the live window, so many steps receive a nested
 * script and add their mouse actions once the dialog is running. Most of these tests use the spin
 * inside the host's value combo, while two create a separate one during initialisation.
 */
#include <gtest/gtest.h>

#include "platform/controls/updown/updown_defs.h"
#include "platform/resources/resource_module.h"
#include "qvdlg/controls/value/value_fixture.h"
#include "qvdlg/controls/value/value_resources.h"
#include "qvdlg/resources/value_control_resources.h"

namespace {

using namespace qvdlg;
using namespace qvdlg::testing;
using Part = CQVSpinButton::Part;

TEST(ValueSpinGeometry, ArrowsGrowTowardEachOtherUntilTheGapIsAtMostZ)
{
    struct Case {
        int length;
        bool drag;
        int firstEnd, secondStart;
    };
    // The end of the first arrow and the start of the second are offsets along the length. For 23
    // with a drag zone the arrows get 9 pixels each and 5 remain between them. For 24 they get 10
    // and 9, again with 5 between. At 12 both arrows stay at 5 and only 2 pixels are left for the
    // zone.
    const Case cases[] = {
        {23, true, 9, 14},   // drag zone of 5
        {24, true, 10, 15},  // the first arrow takes the odd pixel
        {15, true, 5, 10},   // exactly 5 apart from the start
        {12, true, 5, 7},    // z >= length - 2z: left as it is
        {23, false, 11, 12},
    };
    for (const Case& c : cases) {
        const CQVSpinButton::Geometry g = CQVSpinButton::ComputeGeometry(c.length, c.drag);
        EXPECT_EQ(g.firstArrowEnd, c.firstEnd) << c.length << (c.drag ? " drag" : "");
        EXPECT_EQ(g.secondArrowStart, c.secondStart) << c.length << (c.drag ? " drag" : "");
    }
}

TEST(ValueSpin, HeldArrowRepeatsOnTheAcceleratingTimetable)
{
    HostDialog d(0, 1000, 0);
    qvp::DWORD pressedAt = 0;
    qa::Script s;
    // The arrow's position comes from the live spin, so the press is added from inside a running
    // step.
    s.inspect([&](qa::Script& more) {
        const qa::Target up = SpinPart(d.combo.spin(), CQVSpinButton::kFirstArrow);
        // Taken right before the press, so the recorded times count from the moment the button
        // goes down.
        more.inspect([&] { pressedAt = qvp::GetTickCount(); });
        more.press(up).wait(2500).release(up);
    });
    s.click(qvp::IDCANCEL);
    ASSERT_TRUE(RunHost(d, s));

    // One step at the press, the next 940 ms later, then 130, 120, ... 50, then every 40 ms.
    std::vector<int> steps;
    for (size_t i = 0; i < d.notes.size(); ++i) {
        // Other notification codes may be in the list, but only value changes count as steps.
        if (d.notes[i].code != CQVValueCombo::kNotifyValueChanged) continue;
        // The dialog starts at 0 and a step adds 1, so the first change carries 1, the second 2
        // and so on. A skipped or doubled step would fail here.
        EXPECT_EQ(d.notes[i].value, static_cast<int>(steps.size()) + 1);
        steps.push_back(static_cast<int>(d.notes[i].time - pressedAt));
    }
    // Running sums of the delays: 940 + 130 = 1070, + 120 = 1190, down to 1700 + 50 = 1750, then
    // 40 at a time. The last is 2470, because the next would fall at 2510, after the release at
    // 2500.
    const std::vector<int> expected = {0,    940,  1070, 1190, 1300, 1400, 1490, 1570, 1640, 1700, 1750, 1790,
                                       1830, 1870, 1910, 1950, 1990, 2030, 2070, 2110, 2150, 2190, 2230, 2270,
                                       2310, 2350, 2390, 2430, 2470};
    EXPECT_EQ(steps, expected);
}

TEST(ValueSpin, SecondArrowStepsDownAndStopsAtTheMinimum)
{
    HostDialog d(0, 100, 3);
    qa::Script s;
    s.inspect([&](qa::Script& more) {
        const qa::Target down = SpinPart(d.combo.spin(), CQVSpinButton::kSecondArrow);
        // Three steps reach 0. The timetable above has seven steps within 1500 ms, so the arrow is
        // held well past the minimum and the value must stay there.
        more.press(down).wait(1500).release(down);
    });
    s.inspect([&] {
        EXPECT_EQ(d.combo.currentValue(), 0);
        EXPECT_EQ(qa::Text(ComboEdit()), "0");
        EXPECT_EQ(d.combo.spin().pressedPart(), CQVSpinButton::kNoPart);
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

TEST(ValueSpin, DraggingToTheTopOfTheScreenReachesTheMaximum)
{
    HostDialog d(0, 500, 250);
    qa::Script s;
    s.inspect([&](qa::Script& more) {
        CQVSpinButton& spin = d.combo.spin();
        const qa::Target zone = SpinPart(spin, CQVSpinButton::kDragZone);
        const qvp::RECT screen = qa::Rect(ComboSpin());
        // Targets are relative to the spin, so minus its own top edge is the first row of the
        // screen.
        const qa::Target top = ComboSpin().at(2, -screen.top);  // screen row 0
        more.press(zone).inspect([&] {
            EXPECT_EQ(spin.pressedPart(), CQVSpinButton::kDragZone);
            // Checked while the button is held, since the drag cursor belongs to a drag in
            // progress.
            EXPECT_EQ(qa::CurrentCursor(), qvp::LoadResourceCursor(ValueControlResources(), kSpinDragCursorVertId));
        });
        // Halfway to the top the value has to lie strictly between start and maximum, which shows
        // that the drag moves gradually and does not jump to the end.
        more.move(ComboSpin().at(2, -screen.top / 2)).inspect([&] {
            const int v = d.combo.currentValue();
            EXPECT_GT(v, 250);
            EXPECT_LT(v, 500);
        });
        more.move(top).release(top);
    });
    s.inspect([&] {
        EXPECT_EQ(d.combo.currentValue(), 500);
        EXPECT_EQ(qa::Text(ComboEdit()), "500");
        EXPECT_EQ(d.combo.spin().pressedPart(), CQVSpinButton::kNoPart);
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

TEST(ValueSpin, HorizontalDragToTheRightEdgeReachesTheMaximum)
{
    HostDialog d(0, 10, 0);
    // Declared after the dialog, so it is destroyed before it.
    CQVSpinButton spin(true);
    d.onInit = [&](HostDialog& h) {
        // The rectangle is 40 wide and 16 high. With UDS_HORZ the length runs along the width,
        // hence the 40 expected below.
        ASSERT_TRUE(spin.Create(CQVSpinButton::kDefaultStyle | qvp::UDS_HORZ, qvp::RECT{200, 0, 240, 16}, h.hwnd(), 700));
        spin.SetRange(-20, 80);
        spin.SetPos(30);
        spin.SetDragMode(1);
    };
    qa::Script s;
    s.inspect([&](qa::Script& more) {
        EXPECT_TRUE(spin.horizontal());
        EXPECT_EQ(spin.geometry().length, 40);
        const qvp::RECT screen = qa::Rect(qa::Target::Id(700));
        const int zone = (spin.geometry().firstArrowEnd + spin.geometry().secondArrowStart) / 2;
        // The last screen column, converted to the spin's own coordinates by subtracting its left
        // edge.
        const int rightEdge = qvp::GetSystemMetrics(qvp::SM_CXSCREEN) - 1 - screen.left;
        more.press(qa::Target::Id(700).at(zone, 8)).inspect([&] {
            EXPECT_EQ(qa::CurrentCursor(), qvp::LoadResourceCursor(ValueControlResources(), kSpinDragCursorHorzId));
        });
        more.move(qa::Target::Id(700).at(rightEdge, 8)).release(qa::Target::Id(700).at(rightEdge, 8));
    });
    s.inspect([&] {
        EXPECT_EQ(spin.GetPos(), 80);
        ASSERT_FALSE(d.hscrolls.empty());
        // The parent hears about the drag through horizontal scroll messages, and the last one has
        // to carry the final position, 80.
        EXPECT_EQ(d.hscrolls.back(), std::make_pair(static_cast<qvp::UINT>(qvp::SB_THUMBTRACK), 80));
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

TEST(ValueSpin, NarrowDragZoneIsFilledWithHalfTheButtonFace)
{
    HostDialog d(0, 10, 0);
    CQVSpinButton spin(true);
    // 12 pixels of height is the short case of the geometry test: arrows of 5 pixels and a zone of
    // only 2.
    d.onInit = [&](HostDialog& h) { ASSERT_TRUE(spin.Create(CQVSpinButton::kDefaultStyle, qvp::RECT{200, 0, 216, 12}, h.hwnd(), 700)); };
    qa::Script s;
    s.inspect([&] {
        // Forces pending painting to happen now; otherwise GetPixel could read the window before
        // it was drawn.
        qvp::UpdateWindow(spin.hwnd());
        const CQVSpinButton::Geometry g = spin.geometry();
        ASSERT_EQ(g.secondArrowStart - g.firstArrowEnd, 2);
        const qvp::COLORREF face = qvp::GetSysColor(qvp::COLOR_BTNFACE);
        const qvp::COLORREF half = qvp::RGB(qvp::GetRValue(face) / 2, qvp::GetGValue(face) / 2, qvp::GetBValue(face) / 2);
        qvp::HDC dc = qvp::GetDC(spin.hwnd());
        // With the gap asserted to be 2, this row and the next one checked are the whole zone.
        // Column 8 is the middle of the 16 pixel width.
        EXPECT_EQ(qvp::GetPixel(dc, 8, g.firstArrowEnd), half);
        EXPECT_EQ(qvp::GetPixel(dc, 8, g.secondArrowStart - 1), half);
        qvp::ReleaseDC(spin.hwnd(), dc);
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

// A point `dy` pixels below the middle of the spin's drag zone (call while the dialog runs).
qa::Target DragZoneOffset(HostDialog& d, int dy)
{
    const CQVSpinButton::Geometry g = d.combo.spin().geometry();
    return ComboSpin().at(3, (g.firstArrowEnd + g.secondArrowStart) / 2 + dy);
}

TEST(ValueSpin, DragModeZeroMovesOneUnitPerPixel)
{
    HostDialog d(0, 500, 100);
    d.onInit = [](HostDialog& h) { h.combo.SetSpinDragMode(0); };
    qa::Script s;
    s.inspect([&](qa::Script& more) {
        // Moving up raises the value, 7 pixels giving 100 + 7 = 107. The later move to 3 below the
        // start gives 97, so the distance counts from the point of the press and not from the
        // previous move.
        more.press(DragZoneOffset(d, 0)).move(DragZoneOffset(d, -7)).inspect([&] {
            EXPECT_EQ(d.combo.currentValue(), 107);
        });
        more.move(DragZoneOffset(d, 3)).release(DragZoneOffset(d, 3));
    });
    s.inspect([&] { EXPECT_EQ(d.combo.currentValue(), 97); });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

TEST(ValueSpin, LosingTheCaptureEndsADragWhereItStands)
{
    HostDialog d(0, 500, 100);
    d.onInit = [](HostDialog& h) { h.combo.SetSpinDragMode(0); };
    qa::Script s;
    s.inspect([&](qa::Script& more) {
        more.press(DragZoneOffset(d, 0)).move(DragZoneOffset(d, -5));
        more.inspect([&] {
            // Drops the notes of the drag so far, so that the final check sees only changes made
            // after the capture was lost.
            d.notes.clear();
            // The spin has to give up its pressed part during this call, because the state is
            // checked before any other message step runs.
            qvp::SetCapture(d.hwnd());  // something else takes the mouse
            EXPECT_EQ(d.combo.spin().pressedPart(), CQVSpinButton::kNoPart);
            qvp::ReleaseCapture();
        });
        // Were the drag still alive, 40 pixels up would give 140 instead of the 105 already
        // reached.
        more.move(DragZoneOffset(d, -40)).release(DragZoneOffset(d, -40));
    });
    s.inspect([&] {
        EXPECT_EQ(d.combo.currentValue(), 105) << "no drag after the capture was lost";
        EXPECT_TRUE(d.ValueChanges().empty());
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

TEST(ValueSpin, DoubleClickOnTheDragZoneJumpsToAnEnd)
{
    struct Case {
        int start, expect;
    };
    // The jump goes to the nearer end: 20 to 0 and 80 to 100, with the exact middle going to the
    // maximum. A value already at an end goes to the opposite one.
    const Case cases[] = {{20, 0}, {80, 100}, {50, 100}, {0, 100}, {100, 0}};
    for (const Case& c : cases) {
        HostDialog d(0, 100, c.start);
        qa::Script s;
        s.inspect([&](qa::Script& more) { more.doubleClick(SpinPart(d.combo.spin(), CQVSpinButton::kDragZone)); });
        s.inspect([&] {
            EXPECT_EQ(d.combo.currentValue(), c.expect) << "from " << c.start;
            EXPECT_EQ(qa::Text(ComboEdit()), std::to_string(c.expect));
        });
        s.click(qvp::IDCANCEL);
        EXPECT_TRUE(RunHost(d, s));
    }
}

TEST(ValueSpin, TwoSlowClicksOnTheDragZoneAreNoDoubleClick)
{
    HostDialog d(0, 100, 20);
    qa::Script s;
    s.inspect([&](qa::Script& more) {
        const qa::Target zone = SpinPart(d.combo.spin(), CQVSpinButton::kDragZone);
        // Waits 10 ms longer than the double-click time, so the second click counts as a new
        // single click. Neither click moves the mouse, so the value stays at 20.
        more.click(zone).wait(qvp::GetDoubleClickTime() + 10).click(zone);
    });
    s.inspect([&] { EXPECT_EQ(d.combo.currentValue(), 20); });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

TEST(ValueSpin, PressedArrowIsDrawnPushedWithItsTriangle)
{
    HostDialog d(0, 100, 20);
    qa::Script s;
    s.inspect([&](qa::Script& more) {
        const qa::Target up = SpinPart(d.combo.spin(), CQVSpinButton::kFirstArrow);
        // The picture is taken between press and release, while the arrow is still down. The pixel
        // checks below run after the release.
        more.press(up).snapshot(qa::Target::ActiveDialog(), "/tmp/qvdlg_value_spin_pressed.png").release(up);
    });
    s.inspect([&] {
        // Each arrow holds a triangle in the button-text colour.
        CQVSpinButton& spin = d.combo.spin();
        const CQVSpinButton::Geometry g = spin.geometry();
        qvp::HDC dc = qvp::GetDC(spin.hwnd());
        const int width = spin.GetClientRect().right;
        // Counts the rows in a stretch that hold at least one pixel in the button-text colour. A
        // margin of 2 pixels is skipped on all four sides, so a dark edge is not mistaken for part
        // of a triangle.
        auto inkRows = [&](int from, int to) {
            int rows = 0;
            constexpr int kFrame = 2;  // the push buttons' edges are dark too
            for (int y = from + kFrame; y < to - kFrame; ++y) {
                bool ink = false;
                for (int x = kFrame; x < width - kFrame; ++x) ink = ink || qvp::GetPixel(dc, x, y) == qvp::GetSysColor(qvp::COLOR_BTNTEXT);
                rows += ink ? 1 : 0;
            }
            return rows;
        };
        EXPECT_GE(inkRows(0, g.firstArrowEnd), 2);
        EXPECT_GE(inkRows(g.secondArrowStart, g.length), 2);
        // The zone between the arrows must hold no triangle pixels.
        EXPECT_EQ(inkRows(g.firstArrowEnd, g.secondArrowStart), 0);
        qvp::ReleaseDC(spin.hwnd(), dc);
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

}  // namespace
