// The progress bar: range, position, step and wrap-around, and what it paints.
#include "../controls_fixture.h"
#include "platform/controls/progress/progress_bar.h"

namespace ctltest {

// Checks that a progress bar keeps its position within its range, answers setters with the
// previous value and repaints no more than a change needs. The tables run in order against one
// bar, so each row starts from the state the row before it left. The painting checks let Pump
// bring the screen up to date, then sample a pixel on either side of the expected end of the fill.
// The bar has a two-pixel edge, which is why the sample points begin with 2 +.
class ControlsProgressBar : public ControlsFixture {};

TEST_F(ControlsProgressBar, MessagesAndStepping)
{
    HWND pb = Make(PROGRESS_CLASS, PBS_SMOOTH, {10, 10, 212, 30}, 600);
    struct Case { const char* what; UINT msg; WPARAM wp; LPARAM lp; LRESULT expected; };
    // The first row shows the default range of 0 to 100, and the step row the default step of 10.
    // Position 300 is clamped to 200, the delta takes it to 150, and a step of 100 would reach
    // 250, which is 50 past the end and so wraps to 50.
    const Case cases[] = {
        {"32-bit range answers the previous range", PBM_SETRANGE32, 0, 200, MAKELONG(0, 100)},
        {"position past the maximum", PBM_SETPOS, 300, 0, 0},
        {"clamped", PBM_GETPOS, 0, 0, 200},
        {"delta answers the previous position", PBM_DELTAPOS, static_cast<WPARAM>(-50), 0, 200},
        {"after the delta", PBM_GETPOS, 0, 0, 150},
        {"step answers the previous step", PBM_SETSTEP, 100, 0, 10},
        {"step it", PBM_STEPIT, 0, 0, 150},
        {"past the end it starts over", PBM_GETPOS, 0, 0, 50},
        {"low end", PBM_GETRANGE, TRUE, 0, 0},
        {"high end", PBM_GETRANGE, FALSE, 0, 200},
    };
    for (const Case& c : cases) EXPECT_EQ(SendMessage(pb, c.msg, c.wp, c.lp), c.expected) << c.what;
    PBRANGE range{};
    SendMessage(pb, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    // The high end is filled in although TRUE asks for the low end as the answer.
    EXPECT_EQ(range.iHigh, 200);
}

TEST_F(ControlsProgressBar, PaintsTheFilledPartInTheHighlightColour)
{
    HWND pb = Make(PROGRESS_CLASS, PBS_SMOOTH, {10, 10, 212, 30}, 600);
    SendMessage(pb, PBM_SETPOS, 37, 0);
    Pump();
    auto* bar = dynamic_cast<ProgressBar*>(GetWindowObject(pb));
    // The bar is 202 wide, 200 inside the edge, and 37 percent of that is 74. The samples at 60
    // and 90 lie on either side.
    EXPECT_EQ(bar->FilledLength(200), 74);
    std::optional<Surface> screen = headless::ScreenImage();
    ASSERT_TRUE(screen.has_value());
    COLORREF c = GetSysColor(COLOR_HIGHLIGHT);
    uint32_t highlight = (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    POINT inside = ScreenAt(pb, {2 + 60, 10});
    POINT beyond = ScreenAt(pb, {2 + 90, 10});
    EXPECT_EQ(screen->pixel(inside.x, inside.y) & 0xFFFFFF, highlight);
    EXPECT_NE(screen->pixel(beyond.x, beyond.y) & 0xFFFFFF, highlight);
}

// Progress arrives many times a second: only a position (or range) that moves the filled
// end by a pixel asks for a repaint, and the painted bar then shows it.
TEST_F(ControlsProgressBar, RepaintsOnlyWhenTheFilledLengthChanges)
{
    HWND pb = Make(PROGRESS_CLASS, PBS_SMOOTH, {10, 10, 114, 30}, 600);  // 100 pixels inside the edge
    SendMessage(pb, PBM_SETRANGE32, 0, 1000);
    Pump();
    // Only asks: the update region stays as it is, so the paint is still due when Pump runs.
    const auto pending = [pb] { return GetUpdateRect(pb, nullptr, FALSE) != FALSE; };
    struct Case { const char* what; UINT msg; WPARAM wp; LPARAM lp; bool repaint; };
    // At 1000 units over 100 pixels a pixel is 10 units, and fractions are cut off: 4 fills 0
    // pixels, 12 and 15 both fill 1. With the range at 2000, position 15 falls back to 0 pixels
    // and 40 fills 2.
    const Case cases[] = {
        {"a tenth of a pixel", PBM_SETPOS, 4, 0, false},
        {"the same range again", PBM_SETRANGE32, 0, 1000, false},
        {"a whole pixel", PBM_SETPOS, 12, 0, true},
        {"within that pixel", PBM_SETPOS, 15, 0, false},
        {"a range that halves the fill", PBM_SETRANGE32, 0, 2000, true},
        {"two pixels of the longer range", PBM_SETPOS, 40, 0, true},
    };
    for (const Case& c : cases) {
        SendMessage(pb, c.msg, c.wp, c.lp);
        EXPECT_EQ(pending(), c.repaint) << c.what;
        // Paints what is pending, so the next row starts with an empty update region; the check
        // above has to come before it.
        Pump();
    }
    // A smooth bar repaints only the stripe between the shown end and the new one.
    SendMessage(pb, PBM_SETPOS, 100, 0);  // 2 -> 5 pixels of 100
    RECT stripe{};
    ASSERT_TRUE(GetUpdateRect(pb, &stripe, FALSE));
    EXPECT_LE(stripe.left, 2 + 2);
    EXPECT_GE(stripe.right, 2 + 5);
    // The change itself is 3 pixels wide, and the limit leaves a little slack around it.
    EXPECT_LE(stripe.right - stripe.left, 8);
    Pump();
    SendMessage(pb, PBM_SETRANGE32, 0, 100);
    // Half of 100 pixels is filled, so 45 is inside and 55 beyond.
    SendMessage(pb, PBM_SETPOS, 50, 0);
    Pump();
    std::optional<Surface> screen = headless::ScreenImage();
    ASSERT_TRUE(screen.has_value());
    COLORREF c = GetSysColor(COLOR_HIGHLIGHT);
    uint32_t highlight = (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    POINT inside = ScreenAt(pb, {2 + 45, 10}), beyond = ScreenAt(pb, {2 + 55, 10});
    EXPECT_EQ(screen->pixel(inside.x, inside.y) & 0xFFFFFF, highlight);
    EXPECT_NE(screen->pixel(beyond.x, beyond.y) & 0xFFFFFF, highlight);
}

}  // namespace ctltest
