// Input routing: hit testing, capture, focus order, double clicks, key state, activation,
// translation into characters, context help.
#include <algorithm>

#include "core_fixture.h"

namespace coretest {

using headless::Click;
using headless::MouseDown;
using headless::MouseMove;
using headless::MouseUp;

class CoreInput : public CoreFixture {
protected:
    // A top-level window at (100, 100) without a frame, with two children side by side.
    void SetUp() override
    {
        // The base must run first: it registers the probe class that Top and Child need.
        CoreFixture::SetUp();
        top_ = Top("t", WS_POPUP | WS_VISIBLE, {100, 100, 400, 300});
        // On the screen the left child covers (110, 110) to (210, 210) and the right one (220,
        // 110) to (320, 210). The mouse positions in the tests rely on this.
        left_ = Child(top_, 1, {10, 10, 110, 110});
        right_ = Child(top_, 2, {120, 10, 220, 110});
        // Lets the messages caused by creation arrive before the log is cleared, so that a test
        // sees only what it triggers itself.
        headless::RunUntilIdle();
        ClearLog();
    }
    HWND top_ = nullptr, left_ = nullptr, right_ = nullptr;
};

TEST_F(CoreInput, MouseGoesToTheDeepestEnabledChildUnlessCaptured)
{
    MouseMove({150, 150});  // (40, 40) in the left child
    headless::RunUntilIdle();
    std::vector<LoggedMessage> moves = Logged(left_, {WM_MOUSEMOVE});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lp), 40);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lp), 40);

    // Disabled children are passed over: their parent gets the input.
    EnableWindow(left_, FALSE);
    Click(MouseButton::Left, {150, 150});
    headless::RunUntilIdle();
    EXPECT_TRUE(Kinds(left_, {WM_LBUTTONDOWN}).empty());
    EXPECT_EQ(Kinds(top_, {WM_LBUTTONDOWN}).size(), 1u);
    // Enabled again, or the next step would pass the child over for being disabled and not for its
    // hit code.
    EnableWindow(left_, TRUE);

    // A child that answers HTTRANSPARENT lets the click through to what lies beneath.
    Hook(left_, [](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_NCHITTEST) return HTTRANSPARENT;
        return std::nullopt;
    });
    ClearLog();
    Click(MouseButton::Left, {150, 150});
    headless::RunUntilIdle();
    EXPECT_EQ(Kinds(top_, {WM_LBUTTONDOWN}).size(), 1u);
    Hook(left_, nullptr);

    // Captured on the press: the moves and the release over the other child come back.
    Hook(left_, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The hook takes and drops the capture itself but answers nullopt, so the default handling
        // still runs.
        if (m == WM_LBUTTONDOWN) SetCapture(left_);
        if (m == WM_LBUTTONUP) ReleaseCapture();
        return std::nullopt;
    });
    ClearLog();
    MouseDown(MouseButton::Left, {150, 150});
    MouseMove({250, 150});
    MouseUp(MouseButton::Left, {250, 150});
    // This move comes after the release has dropped the capture, so it goes to the right child. It
    // is the only message that child should see.
    MouseMove({260, 150});
    headless::RunUntilIdle();
    EXPECT_EQ(Kinds(left_, {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
    moves = Logged(left_, {WM_MOUSEMOVE});
    // The captured move at screen x 250 is still reported relative to the left child: 250 - 110 =
    // 140, although the child is only 100 wide.
    EXPECT_EQ(GET_X_LPARAM(moves[0].lp), 140);  // beyond its own client area
    EXPECT_EQ(Kinds(right_, {WM_MOUSEMOVE, WM_LBUTTONUP}), std::vector<UINT>{WM_MOUSEMOVE});
    EXPECT_EQ(Kinds(left_, {WM_CAPTURECHANGED}).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CoreInput, CaptureChangesAreAnnounced)
{
    SetCapture(left_);
    SetCapture(right_);
    const std::vector<LoggedMessage> lost = Logged(left_, {WM_CAPTURECHANGED});
    ASSERT_EQ(lost.size(), 1u);
    // The lParam of WM_CAPTURECHANGED names the window that gains the capture.
    EXPECT_EQ(reinterpret_cast<HWND>(lost[0].lp), right_);
    DestroyWindow(right_);  // a destroyed window lets go of the capture
    EXPECT_EQ(GetCapture(), nullptr);
    // SetCapture answers the previous holder, and a handle that names no window must not take the
    // capture.
    EXPECT_EQ(SetCapture(reinterpret_cast<HWND>(0x1234)), nullptr);
}

TEST_F(CoreInput, FocusMovesWithKillFocusBeforeSetFocus)
{
    SetFocus(left_);
    ClearLog();
    // SetFocus answers the window that had the focus before.
    EXPECT_EQ(SetFocus(right_), left_);
    std::vector<std::pair<HWND, UINT>> order;
    // Asks for the messages of all windows at once, because only the shared log shows the order
    // between two different windows.
    for (const LoggedMessage& m : Logged(nullptr, {WM_SETFOCUS, WM_KILLFOCUS})) order.emplace_back(m.hwnd, m.msg);
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{left_, WM_KILLFOCUS}, {right_, WM_SETFOCUS}}));
    // In both messages the wParam names the other side: the window gaining the focus for
    // WM_KILLFOCUS, the one losing it for WM_SETFOCUS.
    EXPECT_EQ(reinterpret_cast<HWND>(Logged(left_, {WM_KILLFOCUS})[0].wp), right_);
    EXPECT_EQ(reinterpret_cast<HWND>(Logged(right_, {WM_SETFOCUS})[0].wp), left_);

    EnableWindow(left_, FALSE);
    EXPECT_EQ(SetFocus(left_), nullptr);  // a disabled window takes no focus
    EXPECT_EQ(GetFocus(), right_);
    EnableWindow(right_, FALSE);          // disabling the focus window drops the focus
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(CoreInput, KeysGoToTheFocusAndTranslateIntoCharacters)
{
    SetFocus(right_);
    ClearLog();
    // Without Shift the letter key gives the lower-case 'a'. With Shift held, B gives 'B' and the
    // 1 key gives '!'.
    headless::Key('A');
    headless::KeyDown(VK_SHIFT);
    headless::Key('B');
    headless::Key('1');
    headless::KeyUp(VK_SHIFT);
    headless::Char(0x00E9);
    headless::RunUntilIdle();
    std::vector<WPARAM> chars;
    for (const LoggedMessage& m : Logged(right_, {WM_CHAR})) chars.push_back(m.wp);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 'B', '!', 0x00E9}));
    const std::vector<UINT> kinds = Kinds(right_, {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    // Looks at the first key only: its character must arrive between its press and its release.
    EXPECT_EQ(std::vector<UINT>(kinds.begin(), kinds.begin() + 3), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(CoreInput, KeyStateShowsInMouseMessagesAndQueries)
{
    // The starting values cannot pass the checks below, so a hook that never ran is noticed.
    int16_t shiftDuringClick = 0;
    DWORD posDuringClick = 0;
    LONG timeDuringClick = -1;
    // The state is read inside the hook because these queries describe the message being handled
    // and would answer differently once later messages have been processed.
    Hook(left_, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_LBUTTONDOWN) {
            shiftDuringClick = GetKeyState(VK_SHIFT);
            posDuringClick = GetMessagePos();
            timeDuringClick = GetMessageTime();
        }
        return std::nullopt;
    });
    headless::AdvanceClock(1234);
    // Taken after the clock has moved and before the input is injected, so it is the time the
    // press should carry.
    const LONG injectedAt = static_cast<LONG>(GetTickCount());
    headless::KeyDown(VK_SHIFT);
    MouseDown(MouseButton::Left, {150, 150});
    headless::RunUntilIdle();
    const std::vector<LoggedMessage> downs = Logged(left_, {WM_LBUTTONDOWN});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wp, MK_LBUTTON | MK_SHIFT);
    // The top bit of the 16-bit state means the key is down, which makes the value negative.
    EXPECT_LT(shiftDuringClick, 0);
    EXPECT_EQ(posDuringClick, MAKELONG(150, 150));  // screen position and time of the event
    EXPECT_EQ(timeDuringClick, injectedAt);
    // The button has not been released yet, so the asynchronous state still reports it as down.
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    MouseUp(MouseButton::Left, {150, 150});
    headless::KeyUp(VK_SHIFT);
    headless::RunUntilIdle();
    // Masks the top bit because the lowest bit is a toggle state, which may stay set after the
    // release.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(CoreInput, DoubleClicksNeedTheClassStyleAndTheDoubleClickTime)
{
    // Placed below the left child so that the two do not overlap; it is the only one here made
    // from the class with CS_DBLCLKS.
    HWND dbl = Child(top_, 3, {10, 120, 110, 190}, WS_CHILD | WS_VISIBLE, 0, kDblClass);
    struct Case {
        HWND target;
        uint32_t gapMs;
        UINT second;
    };
    const Case cases[] = {
        {dbl, 100, WM_LBUTTONDBLCLK},  // CS_DBLCLKS, quick
        {dbl, 600, WM_LBUTTONDOWN},    // too slow for the 500 ms double-click time
        {left_, 100, WM_LBUTTONDOWN},  // no CS_DBLCLKS
    };
    for (const Case& c : cases) {
        RECT rc;
        GetWindowRect(c.target, &rc);
        // Both clicks of a pair land on the same point, so only the time and the class style
        // decide the outcome.
        const POINT at{rc.left + 5, rc.top + 5};
        headless::AdvanceClock(1000);  // far from any earlier click
        ClearLog();
        Click(MouseButton::Left, at);
        headless::RunUntilIdle();
        headless::AdvanceClock(c.gapMs);
        Click(MouseButton::Left, at);
        headless::RunUntilIdle();
        // Both kinds are collected, since the second press arrives as one or the other. Two
        // entries must exist before the second one is read.
        const std::vector<UINT> presses = Kinds(c.target, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        ASSERT_EQ(presses.size(), 2u);
        EXPECT_EQ(presses[1], c.second) << "gap " << c.gapMs;
    }
}

TEST_F(CoreInput, AClickActivatesAnInactiveWindowThroughMouseActivate)
{
    HWND other = Top("other", WS_POPUP | WS_VISIBLE, {500, 100, 600, 200});
    // Showing a new top-level window activates it, and the test needs top_ to be inactive before
    // the click.
    ASSERT_EQ(GetActiveWindow(), other);
    ClearLog();
    Click(MouseButton::Left, {150, 150});
    headless::RunUntilIdle();
    const std::vector<LoggedMessage> ma = Logged(left_, {WM_MOUSEACTIVATE});
    ASSERT_EQ(ma.size(), 1u);
    // The question goes to the child under the pointer, while the wParam names the top-level
    // window that would be activated.
    EXPECT_EQ(reinterpret_cast<HWND>(ma[0].wp), top_);
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(ma[0].lp)), HTCLIENT);
    EXPECT_EQ(GetActiveWindow(), top_);
    const std::vector<LoggedMessage> act = Logged(top_, {WM_ACTIVATE});
    ASSERT_FALSE(act.empty());
    EXPECT_EQ(LOWORD(act.back().wp), WA_CLICKACTIVE);
    const std::vector<UINT> k = Kinds(left_, {WM_SETCURSOR, WM_LBUTTONDOWN});
    const auto down = std::find(k.begin(), k.end(), WM_LBUTTONDOWN);
    // There must be an entry before the press, because the next line reads it.
    ASSERT_NE(down, k.begin());
    EXPECT_EQ(*(down - 1), WM_SETCURSOR);  // the cursor is set for the press before it arrives

    // MA_NOACTIVATEANDEAT: neither activation nor the click.
    Hook(right_, [](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_MOUSEACTIVATE) return MA_NOACTIVATEANDEAT;
        return std::nullopt;
    });
    // The first click activated top_, so the other window is made active again to give the refusal
    // something to preserve.
    SetActiveWindow(other);
    ClearLog();
    Click(MouseButton::Left, {250, 150});
    headless::RunUntilIdle();
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_TRUE(Kinds(right_, {WM_LBUTTONDOWN}).empty());
    // Only the press is eaten; the release still arrives.
    EXPECT_EQ(Kinds(right_, {WM_LBUTTONUP}).size(), 1u);
}

TEST_F(CoreInput, TheWheelGoesToTheFocusAndUpTheParentChain)
{
    SetFocus(left_);
    ClearLog();
    headless::Wheel(-2 * WHEEL_DELTA, {150, 150});
    headless::RunUntilIdle();
    const std::vector<LoggedMessage> atTop = Logged(top_, {WM_MOUSEWHEEL});
    ASSERT_EQ(atTop.size(), 1u);  // the child did not answer: DefWindowProc passed it on
    // Two notches towards the user: -2 * 120 = -240, unchanged by the way up from the child.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(atTop[0].wp), -240);
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 3u);
}

TEST_F(CoreInput, TheCaptionHelpButtonAsksTheClickedControlForHelp)
{
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    HWND dlg = Top("dialog", style, {100, 400, 400, 600}, WS_EX_CONTEXTHELP | WS_EX_DLGMODALFRAME);
    HWND ctl = Child(dlg, 1234, {10, 10, 60, 40});
    headless::RunUntilIdle();
    RECT wr;
    GetWindowRect(dlg, &wr);
    // Find the "?" button by hit testing along the caption.
    POINT help{0, 0};
    // Searches from the right edge and stops at the first hit. Zero can stand for "not found"
    // because the window starts at x = 100.
    for (int x = wr.right - 1; x > wr.left && !help.x; --x) {
        if (SendMessage(dlg, WM_NCHITTEST, 0, MAKELPARAM(x, wr.top + 10)) == HTHELP) help = POINT{x, wr.top + 10};
    }
    ASSERT_NE(help.x, 0);
    EXPECT_EQ(SendMessage(dlg, WM_NCHITTEST, 0, MAKELPARAM(wr.left + 40, wr.top + 10)), HTCAPTION);
    // The first click only switches to help mode; the next click chooses the control to ask about.
    Click(MouseButton::Left, help);
    headless::RunUntilIdle();
    // Client point (20, 20) of the dialog lies inside the control, which covers (10, 10) to (60,
    // 40).
    POINT onCtl{20, 20};
    ClientToScreen(dlg, &onCtl);
    HELPINFO seen{};
    Hook(dlg, [&](UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        // Copies the structure while the message is being handled, so the checks below do not
        // depend on the pointer afterwards. The hook sits on the dialog, which shows that the
        // message handed up still names the control.
        if (m == WM_HELP) seen = *reinterpret_cast<const HELPINFO*>(lp);
        return std::nullopt;
    });
    ClearLog();
    Click(MouseButton::Left, onCtl);
    headless::RunUntilIdle();
    EXPECT_TRUE(Kinds(ctl, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());  // the click asked for help only
    EXPECT_EQ(Kinds(ctl, {WM_HELP}).size(), 1u);                       // first to the control, then up to the dialog
    EXPECT_EQ(seen.cbSize, sizeof(HELPINFO));
    EXPECT_EQ(seen.iCtrlId, 1234);
    EXPECT_EQ(seen.hItemHandle, ctl);
    EXPECT_EQ(seen.MousePos.x, onCtl.x);
    EXPECT_EQ(seen.MousePos.y, onCtl.y);
}

}  // namespace coretest

namespace coretest {

TEST_F(CoreInput, TheCloseButtonAltF4AndF1)
{
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    HWND dlg = Top("dialog", style, {100, 400, 400, 600});
    HWND ctl = Child(dlg, 77, {10, 10, 60, 40});
    headless::RunUntilIdle();
    SetFocus(ctl);
    ClearLog();
    headless::Key(VK_F1);
    headless::RunUntilIdle();
    EXPECT_EQ(Kinds(dlg, {WM_HELP}).size(), 1u);  // from the focus control, handed up

    // WM_CLOSE comes from Alt+F4; this window keeps itself open.
    Hook(dlg, [](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> { return m == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt; });
    headless::KeyDown(VK_MENU);
    headless::Key(VK_F4);
    headless::KeyUp(VK_MENU);
    headless::RunUntilIdle();
    EXPECT_EQ(Kinds(dlg, {WM_CLOSE}).size(), 1u);
    // With the hook gone, WM_CLOSE gets its default handling again, which the last click relies
    // on.
    Hook(dlg, nullptr);

    RECT wr;
    GetWindowRect(dlg, &wr);
    POINT close{0, 0};
    for (int x = wr.right - 1; x > wr.left && !close.x; --x) {
        if (SendMessage(dlg, WM_NCHITTEST, 0, MAKELPARAM(x, wr.top + 10)) == HTCLOSE) close = POINT{x, wr.top + 10};
    }
    ASSERT_NE(close.x, 0);
    MouseDown(MouseButton::Left, close);
    // The release is 60 pixels to the left of the button, so the press must not count as a click
    // on it.
    MouseUp(MouseButton::Left, {close.x - 60, close.y});  // released elsewhere: nothing
    headless::RunUntilIdle();
    EXPECT_TRUE(IsWindow(dlg));
    // Press and release both on the button: now the window closes and its handle dies.
    Click(MouseButton::Left, close);
    headless::RunUntilIdle();
    EXPECT_FALSE(IsWindow(dlg));
}

}  // namespace coretest
