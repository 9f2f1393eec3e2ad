// The scroll bar control: its geometry, its messages, and what the arrows, the page areas
// (both repeating while held), the thumb and the keys tell the parent.
#include "../controls_fixture.h"
#include "platform/controls/scrollbar/scroll_bar_control.h"

namespace ctltest {

// Checks a vertical scroll bar as bare geometry, through the values its messages answer, and
// through the scroll codes it sends its parent for mouse and keys. MakeBar sets a range of 0 to 99
// with a page of 10, which makes 90 the last position. The parent records each scroll message, and
// Codes reduces those records to their codes in order of arrival. Tests clear the records before
// the input they measure.
class ControlsScrollBar : public ControlsFixture {
protected:
    HWND MakeBar()
    {
        HWND sb = Make(WC_SCROLLBAR, SBS_VERT | WS_TABSTOP, {300, 10, 317, 210}, 300);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        SendMessage(sb, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
        return sb;
    }
    std::vector<int> Codes() const
    {
        std::vector<int> out;
        for (const Scroll& s : parent_obj_->scrolls) out.push_back(s.code);
        return out;
    }
    static ScrollBarControl* Object(HWND h) { return dynamic_cast<ScrollBarControl*>(GetWindowObject(h)); }
};

TEST(ControlsScrollGeometry, ThumbCoversThePageAndRoundTrips)
{
    ScrollRange range{0, 99, 10, 0};
    ScrollLayout top = LayoutScrollBar(17, 200, true, range, 0, 17, true);
    ASSERT_TRUE(top.thumb_visible);
    EXPECT_EQ(top.thumb_start, 17);
    // The two arrows of 17 leave a track of 200 - 34 = 166 pixels; a page of 10 out of 100 units
    // gets 16 of them, rounded down.
    EXPECT_EQ(top.thumb_length, 166 * 10 / 100);
    ScrollLayout bottom = LayoutScrollBar(17, 200, true, range, range.MaxPos(), 17, true);
    EXPECT_EQ(bottom.thumb_start + bottom.thumb_length, 200 - 17);
    EXPECT_EQ(range.MaxPos(), 90);
    // The thumb can travel 166 - 16 = 150 pixels for 90 steps, more than one pixel each, so no two
    // positions need share a thumb place and each can be recovered exactly.
    for (int pos : {0, 13, 45, 90}) {
        ScrollLayout l = LayoutScrollBar(17, 200, true, range, pos, 17, true);
        EXPECT_EQ(PositionFromThumb(l, range, l.thumb_start), pos);
    }
    EXPECT_EQ(top.HitTest({5, 5}), ScrollPart::kLineUp);
    // The thumb covers 17 up to 33 and the lower arrow starts at 183, so 20 is on the thumb, 100
    // in the page area and 195 on the arrow.
    EXPECT_EQ(top.HitTest({5, 20}), ScrollPart::kThumb);
    EXPECT_EQ(top.HitTest({5, 100}), ScrollPart::kPageDown);
    EXPECT_EQ(top.HitTest({5, 195}), ScrollPart::kLineDown);
    // A page as large as the range leaves nothing to scroll: no thumb.
    EXPECT_FALSE(LayoutScrollBar(17, 200, true, ScrollRange{0, 9, 10, 0}, 0, 17, true).thumb_visible);
    // A short bar halves its arrows.
    EXPECT_EQ(LayoutScrollBar(17, 20, true, range, 0, 17, true).arrow, 10);
}

TEST_F(ControlsScrollBar, MessagesClampTheConventionalWay)
{
    HWND sb = MakeBar();
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 95, 0};
    EXPECT_EQ(SendMessage(sb, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si)), 90) << "max - (page - 1)";
    // The answer is the position before the call, 90; the new one, -5, is clamped to the minimum,
    // as the next line shows.
    EXPECT_EQ(SendMessage(sb, SBM_SETPOS, static_cast<WPARAM>(-5), TRUE), 90);
    EXPECT_EQ(SendMessage(sb, SBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(SendMessage(sb, SBM_SETRANGE, 10, 20), 0);
    int lo = 0, hi = 0;
    SendMessage(sb, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 20);
    // The old position 0 lies below the new minimum and is pulled up to 10. The page of 10
    // survives the change of range.
    EXPECT_EQ(SendMessage(sb, SBM_GETPOS, 0, 0), 10);
    SCROLLINFO out{sizeof out, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_TRUE(SendMessage(sb, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&out)));
    EXPECT_EQ(out.nPage, 10u);
    EXPECT_EQ(out.nMax, 20);
}

TEST_F(ControlsScrollBar, ArrowsAndPagesRepeatWhileHeld)
{
    HWND sb = MakeBar();
    ClearRecords();
    Press(sb, {8, 195});
    EXPECT_EQ(Codes(), std::vector<int>{SB_LINEDOWN}) << "the first step comes with the press";
    // One tick short of the first delay nothing more may arrive. The single tick after it brings
    // the second step, and one repeat interval the third.
    Wait(ScrollBarControl::kFirstRepeatDelay - 1);
    EXPECT_EQ(Codes().size(), 1u);
    Wait(1);
    Wait(ScrollBarControl::kRepeatInterval);
    EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}));
    Release(sb, {8, 195});
    EXPECT_EQ(Codes().back(), SB_ENDSCROLL);
    EXPECT_EQ(parent_obj_->scrolls[0].from, sb);
    EXPECT_EQ(parent_obj_->scrolls[0].msg, WM_VSCROLL);

    ClearRecords();
    Wait(1000);
    // This point is below the thumb, which sits at the top, and above the lower arrow, so it
    // counts as a page down.
    Click(sb, {8, 150});
    EXPECT_EQ(Codes(), (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(SendMessage(sb, SBM_GETPOS, 0, 0), 0) << "the owner moves the bar, not the bar itself";
}

TEST_F(ControlsScrollBar, ThumbTracksAndEndsWithItsPosition)
{
    HWND sb = MakeBar();
    ClearRecords();
    // Taken before the drag, so the expected position is worked out from where the thumb was when
    // it was gripped.
    ScrollLayout l = Object(sb)->Layout();
    int centre = l.thumb_start + l.thumb_length / 2;
    Press(sb, {8, centre});
    // The thumb keeps its distance to the pointer, so 50 pixels of movement put its start at
    // thumb_start + 50.
    Move(sb, {8, centre + 50});
    // At x = 30 the pointer is also outside the 17-pixel-wide bar, yet the drag goes on.
    Move(sb, {30, centre + 1000});  // far below: the thumb stops at the end
    Release(sb, {30, centre + 1000});
    const auto& s = parent_obj_->scrolls;
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].code, SB_THUMBTRACK);
    EXPECT_EQ(s[0].pos, PositionFromThumb(l, Object(sb)->range(), l.thumb_start + 50));
    EXPECT_EQ(s[1].code, SB_THUMBTRACK);
    EXPECT_EQ(s[1].pos, 90);
    // The release first reports the final position and then ends the scroll.
    EXPECT_EQ(s[2].code, SB_THUMBPOSITION);
    EXPECT_EQ(s[2].pos, 90);
    EXPECT_EQ(s[3].code, SB_ENDSCROLL);
}

TEST_F(ControlsScrollBar, KeysAskForLinesPagesAndEnds)
{
    HWND sb = MakeBar();
    SetFocus(sb);
    Pump();
    ClearRecords();
    // Each key gives its request followed by SB_ENDSCROLL. Page up and top are sent although the
    // bar already stands at 0: it asks without checking whether there is room to move.
    for (int key : {VK_DOWN, VK_PRIOR, VK_HOME, VK_END}) Key(key);
    EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL, SB_TOP, SB_ENDSCROLL,
                                         SB_BOTTOM, SB_ENDSCROLL}));
}

}  // namespace ctltest
