// The up-down control: 32-bit range and position, the buddy's text, the first step on
// the press and the accelerating repeat, UDN_DELTAPOS refusing or changing a step,
// wrapping, the buddy's arrow keys, and a subclass that swallows the repeat timer.
#include "../controls_fixture.h"
#include "platform/controls/updown/up_down.h"

namespace ctltest {

// Pairs an up-down control with a buddy window whose text mirrors the position. Steps come from
// pressing an arrow, from the repeat timer or from the buddy's arrow keys. Before a step is made
// the parent gets UDN_DELTAPOS and may alter it; an accepted step changes the position and the
// buddy's text and is reported as a scroll. Reading the position can go the other way, from the
// buddy's text to a number.
class ControlsUpDown : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // Any window keeps a text; a progress bar is a buddy without keys of its own.
        buddy_ = Make(PROGRESS_CLASS, WS_TABSTOP, {10, 10, 90, 32}, 501);
    }
    // The buddy is set before the range and any position, so a later position has a window to
    // write its text to. The control is 16 pixels wide and 22 high, which puts y 3 on the upper
    // arrow and y 18 on the lower one.
    HWND MakeUpDown(DWORD style = UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT, int min = 0, int max = 10)
    {
        HWND ud = Make(UPDOWN_CLASS, style, {90, 10, 106, 32}, 500);
        SendMessage(ud, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy_), 0);
        SendMessage(ud, UDM_SETRANGE32, static_cast<WPARAM>(min), max);
        return ud;
    }
    static int Pos(HWND ud) { return static_cast<int>(SendMessage(ud, UDM_GETPOS32, 0, 0)); }
    // Keeps only the records that carry a position; the closing SB_ENDSCROLL would otherwise mix
    // into the list.
    std::vector<int> ScrollPositions() const
    {
        std::vector<int> out;
        for (const Scroll& s : parent_obj_->scrolls)
            if (s.code == SB_THUMBPOSITION) out.push_back(s.pos);
        return out;
    }
    HWND buddy_ = nullptr;
};

TEST_F(ControlsUpDown, RangePositionAndBuddyText)
{
    HWND ud = MakeUpDown(UDS_SETBUDDYINT, 0, 100000);
    // 150000 is above the maximum and is cut to 100000, while the reply is the old position, 0.
    EXPECT_EQ(SendMessage(ud, UDM_SETPOS32, 0, 150000), 0) << "answers the previous position";
    EXPECT_EQ(Pos(ud), 100000);
    EXPECT_EQ(GetWindowTextString(buddy_), "100,000");
    int lo = 0, hi = 0;
    SendMessage(ud, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100000);
    // The reply is the previous base. The buddy is rewritten at once: 100000 is 0x186A0.
    EXPECT_EQ(SendMessage(ud, UDM_SETBASE, 16, 0), 10);
    EXPECT_EQ(GetWindowTextString(buddy_), "0x186A0");
    EXPECT_EQ(SendMessage(ud, UDM_SETBASE, 7, 0), 0) << "only 10 and 16";
    SendMessage(ud, UDM_SETBASE, 10, 0);
    SetWindowText(buddy_, "4,321");
    // Starts as TRUE so that the FALSE expected below must have been written by the control. The
    // second call turns this round.
    BOOL error = TRUE;
    EXPECT_EQ(SendMessage(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 4321) << "the buddy's number is read";
    EXPECT_FALSE(error);
    SetWindowText(buddy_, "abc");
    SendMessage(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error));
    EXPECT_TRUE(error);

    HWND plain = Make(UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_NOTHOUSANDS, {200, 10, 216, 32}, 502);
    SendMessage(plain, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy_), 0);
    // The negative minimum travels through an unsigned parameter and has to come out as the same
    // signed number.
    SendMessage(plain, UDM_SETRANGE32, static_cast<WPARAM>(-5000), 5000);
    SendMessage(plain, UDM_SETPOS32, 0, -1234);
    EXPECT_EQ(GetWindowTextString(buddy_), "-1234");
}

TEST_F(ControlsUpDown, AlignsAgainstItsBuddy)
{
    HWND ud = MakeUpDown();
    RECT b, u;
    GetWindowRect(buddy_, &b);
    GetWindowRect(ud, &u);
    // The control overlaps the buddy by 2 pixels. The buddy gives up 16 - 2 = 14 of its 80 and
    // becomes 66 wide, so the pair together still fills the original 80.
    EXPECT_EQ(u.left, b.right - 2);
    EXPECT_EQ(u.top, b.top);
    EXPECT_EQ(RectHeight(u), RectHeight(b));
    EXPECT_EQ(RectWidth(b), 80 - (16 - 2));
}

TEST_F(ControlsUpDown, FirstStepOnPressThenAcceleratingRepeat)
{
    HWND ud = MakeUpDown(UDS_SETBUDDYINT, 0, 1000);
    // Each entry is a time in seconds and a step: ones from the start, tens after one second of
    // holding.
    UDACCEL accel[] = {{0, 1}, {1, 10}};
    SendMessage(ud, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(accel));
    ClearRecords();
    Press(ud, {8, 3});  // the upper arrow
    // The press itself steps, before any timer has run.
    EXPECT_EQ(Pos(ud), 1);
    EXPECT_EQ(NotifyCodes(500), std::vector<UINT>{UDN_DELTAPOS});
    Wait(UpDown::kFirstRepeatDelay - 1);
    EXPECT_EQ(Pos(ud), 1);
    Wait(1);
    EXPECT_EQ(Pos(ud), 2);
    Wait(UpDown::kRepeatInterval);
    EXPECT_EQ(Pos(ud), 3);
    Wait(400);  // steps of one every 50 ms until a second has passed
    // 400 ms at 50 ms a step are 8 steps, from 3 to 11.
    EXPECT_EQ(Pos(ud), 11);
    Wait(50);   // from then on, steps of ten
    EXPECT_EQ(Pos(ud), 21);
    Release(ud, {8, 3});
    EXPECT_EQ(parent_obj_->scrolls.back().code, SB_ENDSCROLL);
    EXPECT_EQ(GetWindowTextString(buddy_), std::to_string(Pos(ud)));
    int last = Pos(ud);
    Wait(500);
    EXPECT_EQ(Pos(ud), last) << "the release stops the repeat";
    // The last reported position equals the final one, so a parent that follows the scrolls ends
    // up with the right value.
    EXPECT_EQ(ScrollPositions().back(), last);
}

TEST_F(ControlsUpDown, ParentMayRefuseOrChangeAStep)
{
    HWND ud = MakeUpDown(UDS_SETBUDDYINT, 0, 100);
    parent().hook = [](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg != WM_NOTIFY) return std::nullopt;
        auto* nm = reinterpret_cast<NMUPDOWN*>(lp);
        if (nm->hdr.code != UDN_DELTAPOS) return std::nullopt;
        if (nm->iPos == 0) {
            // Writing to iDelta changes the step the control is about to make, and the 0 returned
            // accepts it. A nonzero reply refuses the step.
            nm->iDelta = 5;  // the first step goes five at once
            return 0;
        }
        return 1;  // then every step is refused
    };
    Click(ud, {8, 3});
    EXPECT_EQ(Pos(ud), 5);
    Wait(1000);
    Click(ud, {8, 3});
    EXPECT_EQ(Pos(ud), 5);
    // The refused click leaves no position record, so the parent is told only about real changes.
    EXPECT_EQ(ScrollPositions(), std::vector<int>{5});
}

TEST_F(ControlsUpDown, WrapsAndDefaultRangeCountsDown)
{
    HWND ud = MakeUpDown(UDS_SETBUDDYINT | UDS_WRAP, 0, 3);
    SendMessage(ud, UDM_SETPOS32, 0, 3);
    // One step past the maximum of 3 comes out at 0, and the lower arrow takes it back the same
    // way.
    Click(ud, {8, 3});
    EXPECT_EQ(Pos(ud), 0);
    Wait(1000);
    Click(ud, {8, 18});  // the lower arrow
    EXPECT_EQ(Pos(ud), 3);

    // Untouched, the range is 100 … 0: the lower arrow moves towards 100.
    HWND fresh = Make(UPDOWN_CLASS, 0, {200, 50, 216, 72}, 503);
    // The low word is the maximum and the high word the minimum. Here the maximum, 0, is the
    // smaller number, so the lower arrow, which heads for the minimum, counts up from 0 to 1.
    LRESULT range = SendMessage(fresh, UDM_GETRANGE, 0, 0);
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(range)), 0);
    EXPECT_EQ(HIWORD(static_cast<uintptr_t>(range)), 100);
    Wait(1000);
    Click(fresh, {8, 18});
    EXPECT_EQ(SendMessage(fresh, UDM_GETPOS32, 0, 0), 1);
}

TEST_F(ControlsUpDown, BuddyArrowKeysStep)
{
    HWND ud = MakeUpDown();
    SendMessage(ud, UDM_SETPOS32, 0, 5);
    // The focus goes to the buddy, not to the up-down control: UDS_ARROWKEYS makes the control
    // catch the buddy's keys. Two up and one down take 5 to 6.
    SetFocus(buddy_);
    Pump();
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_DOWN);
    EXPECT_EQ(Pos(ud), 6);
    EXPECT_EQ(GetWindowTextString(buddy_), "6");
}

TEST_F(ControlsUpDown, SubclassCanSwallowTheRepeatTimer)
{
    struct NoRepeat : WindowSubclass {
        LRESULT SubclassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) override
        {
            // The subclass sees messages before the control does. Only the repeat timer is
            // dropped; the rest, including other timers, passes on.
            if (msg == WM_TIMER && wp == UpDown::kRepeatTimer) return 0;
            return DefSubclassProc(h, msg, wp, lp);
        }
    } filter;
    HWND ud = MakeUpDown(UDS_SETBUDDYINT, 0, 100);
    SetWindowSubclass(ud, &filter);
    Press(ud, {8, 3});
    // Two seconds of holding would bring many repeats and even reach the time for acceleration if
    // the timer came through.
    Wait(2000);
    Release(ud, {8, 3});
    EXPECT_EQ(Pos(ud), 1) << "only the press's own step";
    // The filter is a local object, so it is detached before it goes out of scope; the window
    // outlives it and would otherwise call into a dead object.
    RemoveWindowSubclass(ud, &filter);
}

}  // namespace ctltest
