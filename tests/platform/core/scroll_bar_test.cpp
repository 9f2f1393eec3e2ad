// The scroll bars of WS_VSCROLL windows: range and position, and the codes presses send.
#include "core_fixture.h"

namespace coretest {

class CoreScrollBar : public CoreFixture {};

TEST_F(CoreScrollBar, RangePagePositionAndThePressCodes)
{
    HWND h = Top("list", WS_POPUP | WS_VISIBLE | WS_VSCROLL, {100, 100, 300, 300});
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 500, 0};
    EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), 80);  // clamped to max - page + 1
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 80);
    EXPECT_EQ(SetScrollPos(h, SB_VERT, 10, TRUE), 80);
    int lo = -1, hi = -1;
    ASSERT_TRUE(GetScrollRange(h, SB_VERT, &lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 99);
    EXPECT_FALSE(GetScrollInfo(h, SB_CTL, &si));
    headless::RunUntilIdle();

    auto codes = [&] {
        std::vector<int> out;
        for (const LoggedMessage& m : Logged(h, {WM_VSCROLL})) out.push_back(LOWORD(m.wp));
        return out;
    };
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int x = 300 - bar / 2;
    ClearLog();
    headless::Click(MouseButton::Left, {x, 300 - 3});  // the down arrow
    headless::RunUntilIdle();
    EXPECT_EQ(codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
    ClearLog();
    headless::Click(MouseButton::Left, {x, 250});  // below the thumb (position 10 of 80)
    headless::RunUntilIdle();
    EXPECT_EQ(codes(), (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL}));

    // Dragging the thumb: track positions, then the final position and the end.
    SetScrollPos(h, SB_VERT, 0, TRUE);
    const int thumbY = 100 + bar + 3;
    ClearLog();
    headless::MouseDown(MouseButton::Left, {x, thumbY});
    headless::MouseMove({x, thumbY + 40});
    headless::MouseUp(MouseButton::Left, {x, thumbY + 40});
    headless::RunUntilIdle();
    const std::vector<LoggedMessage> scrolls = Logged(h, {WM_VSCROLL});
    ASSERT_EQ(scrolls.size(), 3u);
    EXPECT_EQ(LOWORD(scrolls[0].wp), SB_THUMBTRACK);
    EXPECT_GT(HIWORD(scrolls[0].wp), 0);
    EXPECT_EQ(LOWORD(scrolls[1].wp), SB_THUMBPOSITION);
    EXPECT_EQ(HIWORD(scrolls[1].wp), HIWORD(scrolls[0].wp));
    EXPECT_EQ(LOWORD(scrolls[2].wp), SB_ENDSCROLL);
    EXPECT_EQ(GetCapture(), nullptr);

    // Taking the bar away gives its room back to the client area.
    RECT before, after;
    GetClientRect(h, &before);
    ClearLog();
    ShowScrollBar(h, SB_VERT, FALSE);
    GetClientRect(h, &after);
    EXPECT_EQ(after.right, before.right + bar);
    EXPECT_EQ(Kinds(h, {WM_SIZE}).size(), 1u);
}

}  // namespace coretest
