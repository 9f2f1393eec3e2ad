// The kit's status bar: indicators from the string table, pane information, a progress
// bar in a stretching pane with its percentage text, resetting it, coloured text, and a
// pane rectangle that derived bars refine.
#include "../controls/framework_fixture.h"
#include "platform/controls/statusbar/status_bar_control.h"
#include "platform/extkit/status_bar.h"

namespace ctltest {

namespace {

// Like the library's bar: panes shrunk by the border values.
class InsetStatusBar : public ext::StatusBar {
public:
    // The raw rectangle is the base class's answer unchanged. Otherwise the sides move in by the
    // spacing value and the top and bottom by the horizontal border plus one.
    bool GetPaneRect(int index, RECT* rect, bool raw) const override
    {
        // The base call fills the rectangle first. An empty pane counts as a failure even when the
        // raw rectangle is asked for, so the shrinking below never starts from an empty one.
        if (!ext::StatusBar::GetPaneRect(index, rect, raw) || IsRectEmpty(rect)) return false;
        if (raw) return true;
        int horizontal = 0, spacing = 0;
        GetBorders(&horizontal, nullptr, &spacing);
        rect->left += spacing;
        rect->right -= spacing;
        rect->top += horizontal + 1;
        rect->bottom -= horizontal + 1;
        return true;
    }
};

constexpr UINT kIndicators[] = {21211, 21212};

}  // namespace

class ExtkitStatusBar : public FrameworkFixture {
protected:
    // A failed ASSERT in here only leaves this helper, so the calling test still runs on with a
    // bar that is not set up.
    void MakeBar(ext::StatusBar& bar)
    {
        ASSERT_TRUE(bar.Create(parent_hwnd(), 0x50008200, 26001));
        ASSERT_TRUE(bar.SetIndicators(kIndicators, Module()));
        // The range 26000 to 26100 has to include the bar's own ID, 26001, for the bar to be
        // placed at the parent's bottom edge.
        fw::RepositionBars(parent_hwnd(), 26000, 26100, 0);
    }
};

TEST_F(ExtkitStatusBar, IndicatorsAndPaneInformation)
{
    ext::StatusBar bar;
    MakeBar(bar);
    EXPECT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(bar.GetPaneText(0), "<state>");
    EXPECT_EQ(bar.CommandToIndex(21212), 1);
    EXPECT_EQ(bar.CommandToIndex(99), -1);
    UINT id = 0, style = 0;
    int width = 0;
    ASSERT_TRUE(bar.GetPaneInfo(0, &id, &style, &width));
    EXPECT_EQ(id, 21211u);
    EXPECT_EQ(width, bar.TextWidth("<state>"));
    bar.SetPaneInfo(1, 21212, fw::SBPS_STRETCH | ext::SBPS_EXTENDED, 0);
    RECT client = bar.GetClientRect();
    EXPECT_EQ(bar.GetItemRect(1).right, client.right) << "the stretching pane takes the rest";
    RECT parent_rc;
    GetClientRect(parent_hwnd(), &parent_rc);
    RECT placed = bar.GetWindowRect();
    // The window rectangle is in screen coordinates. Mapping it as two points makes it comparable
    // with the parent's client rectangle.
    MapWindowPoints(nullptr, parent_hwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.bottom, parent_rc.bottom);

    ext::StatusBar missing;
    ASSERT_TRUE(missing.Create(parent_hwnd(), 0x50008200, 26002));
    // The first ID has its string and the second has none. One missing string is enough to fail
    // the whole call.
    const UINT unknown[] = {21211, 31999};
    EXPECT_FALSE(missing.SetIndicators(unknown, Module())) << "an indicator without its string";
}

TEST_F(ExtkitStatusBar, ProgressPaneShowsThePercentage)
{
    InsetStatusBar bar;
    MakeBar(bar);
    bar.SetPaneInfo(1, 21212, fw::SBPS_STRETCH | ext::SBPS_EXTENDED, 0);
    ASSERT_TRUE(bar.SetUpProgressBar(1, true));
    HWND progress = bar.ProgressWindow(1);
    ASSERT_NE(progress, nullptr);
    char cls[32] = {};
    GetClassName(progress, cls, sizeof cls);
    EXPECT_STREQ(cls, "msctls_progress32");

    struct Case { int max; int pos; const char* text; };
    // The text is the position as a share of the maximum, so 50 of 200 gives 25%. A maximum of 0
    // must give 0% and not divide. The last case leaves the position at 100 for the check after
    // the loop.
    const Case cases[] = {{100, 37, "37%"}, {200, 50, "25%"}, {0, 5, "0%"}, {100, 100, "100%"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(bar.SetBarProgress(1, c.max, c.pos));
        EXPECT_EQ(bar.GetPaneText(1), c.text);
    }
    EXPECT_EQ(SendMessage(progress, PBM_GETPOS, 0, 0), 100);
    // With false the progress window stays and goes back to 0 of 100. With true, further down, the
    // window is destroyed and the pane text is emptied.
    ASSERT_TRUE(bar.ResetBar(1, false));
    EXPECT_EQ(SendMessage(progress, PBM_GETPOS, 0, 0), 0);
    // With FALSE as its first parameter this message returns the upper limit of the range.
    EXPECT_EQ(SendMessage(progress, PBM_GETRANGE, FALSE, 0), 100);
    EXPECT_EQ(bar.GetPaneText(1), "0%");

    // The bar lies inside the refined pane rectangle, clear of the percentage.
    RECT pane{}, bar_rc;
    // This calls the derived override. The progress window matching its left, top and bottom shows
    // that the base class places the bar through the virtual method.
    bar.GetPaneRect(1, &pane, false);
    GetWindowRect(progress, &bar_rc);
    MapWindowPoints(nullptr, bar.hwnd(), reinterpret_cast<POINT*>(&bar_rc), 2);
    EXPECT_EQ(bar_rc.left, pane.left);
    EXPECT_EQ(bar_rc.top, pane.top);
    EXPECT_EQ(bar_rc.bottom, pane.bottom);
    // Room for "999%" stays free on the right, so the text has space at every percentage up to
    // 100.
    EXPECT_LE(bar_rc.right, pane.right - bar.TextWidth("999%"));
    RECT raw{};
    bar.GetPaneRect(1, &raw, true);
    EXPECT_EQ(raw.left + StatusBarControl::kSpacing, pane.left);

    ASSERT_TRUE(bar.ResetBar(1, true));
    EXPECT_EQ(bar.ProgressWindow(1), nullptr);
    EXPECT_FALSE(IsWindow(progress));
    EXPECT_EQ(bar.GetPaneText(1), "");
    EXPECT_FALSE(bar.SetBarProgress(1, 100, 10)) << "no bar any more";
    // The bar has only panes 0 and 1, so index 7 is refused.
    EXPECT_FALSE(bar.SetUpProgressBar(7, true));
}

TEST_F(ExtkitStatusBar, ColouredTextIsPainted)
{
    ext::StatusBar bar;
    MakeBar(bar);
    ASSERT_TRUE(bar.SetPaneText(0, "MMMMMMMMMMMM", RGB(255, 0, 0)));
    // Messages must be pumped before the screen is read, or the pane may not have been painted
    // yet.
    Pump();
    std::optional<Surface> screen = headless::ScreenImage();
    ASSERT_TRUE(screen.has_value());
    RECT pane = bar.GetItemRect(0);
    MapWindowPoints(bar.hwnd(), nullptr, reinterpret_cast<POINT*>(&pane), 2);
    int red = 0;
    // Red is the third byte from the bottom, then green, then blue. Smoothed glyph edges blend
    // with the background, so the test uses thresholds rather than comparing with pure red.
    for (int y = pane.top; y < pane.bottom; ++y)
        for (int x = pane.left; x < pane.right; ++x)
            if (uint32_t px = screen->pixel(x, y); ((px >> 16) & 0xFF) > 150 && ((px >> 8) & 0xFF) < 100 && (px & 0xFF) < 100) ++red;
    EXPECT_GT(red, 10) << "anti-aliased red text";
}

}  // namespace ctltest
