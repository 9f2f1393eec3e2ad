// The track bar: range, position and tick messages, channel and thumb geometry, keys,
// paging with the mouse and thumb dragging, each with its WM_HSCROLL code.
#include "../controls_fixture.h"
#include "platform/controls/trackbar/track_bar.h"

namespace ctltest {

// Builds a horizontal track bar from 0 to 100 and changes its position by message, key or mouse.
// The position is read back with TBM_GETPOS, and the parent's record shows which scroll codes were
// sent and in what order. Positions set by message are silent, while user input reports its
// movement and then closes with TB_ENDTRACK. Mouse points come from the control's own geometry, so
// no pixel values are fixed in the tests.
class ControlsTrackBar : public ControlsFixture {
protected:
    HWND MakeTrack(DWORD style = TBS_AUTOTICKS | TBS_TOP | TBS_ENABLESELRANGE)
    {
        HWND tb = Make(TRACKBAR_CLASS, style | WS_TABSTOP, {10, 10, 230, 50}, 400);
        // Both ends are packed into 16-bit words here; larger ranges need the separate minimum and
        // maximum messages used in the table below.
        SendMessage(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
        return tb;
    }
    static LRESULT Send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessage(h, msg, wp, lp); }
    static TrackBar* Object(HWND h) { return dynamic_cast<TrackBar*>(GetWindowObject(h)); }
    std::vector<int> Codes() const
    {
        std::vector<int> out;
        for (const Scroll& s : parent_obj_->scrolls) out.push_back(s.code);
        return out;
    }
};

TEST_F(ControlsTrackBar, MessagesKeepThePositionInRange)
{
    HWND tb = MakeTrack();
    struct Case { const char* what; UINT msg; WPARAM wp; LPARAM lp; LRESULT expected; };
    // The rows run in order on one bar and build on each other. A tick every 10 steps from 0 to
    // 100 gives 11 with both ends, the single one at 55 makes 12, and clearing leaves the two
    // ends. The old page size of 20 is a fifth of the range.
    const Case cases[] = {
        {"set position past the maximum", TBM_SETPOS, TRUE, 150, 0},
        {"clamped", TBM_GETPOS, 0, 0, 100},
        {"ends and every tenth step", TBM_SETTICFREQ, 10, 0, 0},
        {"tick count", TBM_GETNUMTICS, 0, 0, 11},
        {"single tick outside", TBM_SETTIC, 0, 101, FALSE},
        {"single tick", TBM_SETTIC, 0, 55, TRUE},
        {"tick count with it", TBM_GETNUMTICS, 0, 0, 12},
        {"clear", TBM_CLEARTICS, TRUE, 0, 0},
        {"only the ends remain", TBM_GETNUMTICS, 0, 0, 2},
        {"page size answers the previous", TBM_SETPAGESIZE, 0, 25, 20},
        {"line size", TBM_GETLINESIZE, 0, 0, 1},
        {"32-bit minimum", TBM_SETRANGEMIN, TRUE, -36000, 0},
        {"32-bit maximum", TBM_SETRANGEMAX, TRUE, 36000, 0},
        {"range minimum", TBM_GETRANGEMIN, 0, 0, -36000},
        {"position unchanged inside the new range", TBM_GETPOS, 0, 0, 100},
        {"selection start", TBM_SETSELSTART, TRUE, -100, 0},
        {"selection start read", TBM_GETSELSTART, 0, 0, -100},
    };
    for (const Case& c : cases) EXPECT_EQ(Send(tb, c.msg, c.wp, c.lp), c.expected) << c.what;
    EXPECT_TRUE(parent_obj_->scrolls.empty()) << "messages never notify";
}

TEST_F(ControlsTrackBar, ThumbRunsOverTheChannel)
{
    HWND tb = MakeTrack();
    RECT channel{}, thumb{}, client{};
    GetClientRect(tb, &client);
    Send(tb, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    Send(tb, TBM_SETPOS, TRUE, 0);
    Send(tb, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // At the minimum the left edges meet and at the maximum the right edges do, so the thumb
    // travels the channel's length less its own width.
    EXPECT_EQ(thumb.left, channel.left);
    EXPECT_GE(thumb.top, client.top);
    EXPECT_LE(thumb.bottom, client.bottom);
    // The thumb is taller than the channel and stands out on both sides, yet stays within the
    // client area.
    EXPECT_LT(thumb.top, channel.top);
    EXPECT_GT(thumb.bottom, channel.bottom);
    Send(tb, TBM_SETPOS, TRUE, 100);
    Send(tb, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    EXPECT_EQ(thumb.right, channel.right);
    // Value and pixel agree both ways over the whole range.
    TrackbarGeometry g = Object(tb)->Geometry();
    // The round trip can be exact because the bar, 220 pixels wide, has more than one pixel for
    // each step.
    for (int v : {0, 1, 37, 99, 100}) EXPECT_EQ(g.ValueAt(g.PixelOf(v)), v);
}

TEST_F(ControlsTrackBar, KeysStepAndReport)
{
    HWND tb = MakeTrack();
    Send(tb, TBM_SETPOS, TRUE, 50);
    // Keys go to the window with the focus, so without this the bar would see none of them.
    SetFocus(tb);
    Pump();
    struct Step { int key; int pos; int code; };
    // Each step starts where the last one ended, from 50. A larger value counts as "down", so the
    // right arrow reports TB_LINEDOWN, and a page is 20: 50 to 70 and back.
    const Step steps[] = {
        {VK_RIGHT, 51, TB_LINEDOWN}, {VK_LEFT, 50, TB_LINEUP}, {VK_NEXT, 70, TB_PAGEDOWN},
        {VK_PRIOR, 50, TB_PAGEUP}, {VK_END, 100, TB_BOTTOM}, {VK_HOME, 0, TB_TOP},
    };
    for (const Step& s : steps) {
        ClearRecords();
        Key(s.key);
        EXPECT_EQ(Send(tb, TBM_GETPOS), s.pos);
        EXPECT_EQ(Codes(), (std::vector<int>{s.code, TB_ENDTRACK})) << "key " << s.key;
    }
    ClearRecords();
    Key(VK_LEFT);  // already at the minimum: nothing moves, only the end of the action
    EXPECT_EQ(Codes(), std::vector<int>{TB_ENDTRACK});
    EXPECT_EQ(parent_obj_->scrolls[0].from, tb);
    EXPECT_EQ(parent_obj_->scrolls[0].msg, WM_HSCROLL);
}

TEST_F(ControlsTrackBar, MousePagesAndDragsTheThumb)
{
    HWND tb = MakeTrack();
    Send(tb, TBM_SETPOS, TRUE, 10);
    TrackbarGeometry g = Object(tb)->Geometry();
    RECT channel = g.Channel();
    int y = (channel.top + channel.bottom) / 2;
    // The press lands in the channel to the right of the thumb, so it pages towards the pointer,
    // 10 to 30, instead of jumping to 90.
    Press(tb, {g.PixelOf(90), y});
    EXPECT_EQ(Send(tb, TBM_GETPOS), 30);
    EXPECT_EQ(GetFocus(), tb);
    Wait(TrackBar::kFirstPageDelay);
    EXPECT_EQ(Send(tb, TBM_GETPOS), 50) << "the page repeats while held";
    Release(tb, {g.PixelOf(90), y});
    // One page from the press and one from the repeat; the release adds the end code but no third
    // page.
    EXPECT_EQ(Codes(), (std::vector<int>{TB_PAGEDOWN, TB_PAGEDOWN, TB_ENDTRACK}));

    ClearRecords();
    RECT thumb = g.Thumb(50);
    int cx = (thumb.left + thumb.right) / 2, cy = (thumb.top + thumb.bottom) / 2;
    Press(tb, {cx, cy});
    // The drag is measured from the grabbed point, so the distance between the pixels of 50 and 70
    // moves the value by just that much. The 3 pixels of vertical drift do not count.
    Move(tb, {cx + g.PixelOf(70) - g.PixelOf(50), cy + 3});
    Release(tb, {cx + g.PixelOf(70) - g.PixelOf(50), cy + 3});
    EXPECT_EQ(Send(tb, TBM_GETPOS), 70);
    EXPECT_EQ(Codes(), (std::vector<int>{TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
    // Both thumb codes carry the position, so a parent can follow the drag without asking the
    // control.
    EXPECT_EQ(parent_obj_->scrolls[0].pos, 70);
    EXPECT_EQ(parent_obj_->scrolls[1].pos, 70);
}

}  // namespace ctltest
