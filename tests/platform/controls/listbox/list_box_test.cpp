// The list box: its messages and answers, selection kept across insertions and deletions,
// mouse and keyboard selection with their notifications, scrolling, owner drawing.
#include "../controls_fixture.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/controls/listbox/list_box.h"
#include "platform/controls/owner_draw.h"

namespace ctltest {

// Drives list boxes with messages and simulated input, then checks the answers, the notification
// codes the parent recorded, the scroll state and the painted pixels. MakeList gives the control
// ID 100, the ID under which CommandCodes looks up its notifications. Records pile up until
// ClearRecords, so a test with several phases clears them in between. Where two clicks must not
// pair up as a double click, the test waits 1000 between them.
class ControlsListBox : public ControlsFixture {
protected:
    HWND MakeList(DWORD style, RECT r = {10, 10, 160, 110}) { return Make(WC_LISTBOX, style, r, 100, WS_EX_CLIENTEDGE); }
    static LRESULT Send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessage(h, msg, wp, lp); }
    static LPARAM Text(const char* s) { return reinterpret_cast<LPARAM>(s); }
    // The cast gives null for a window that is not a list box, and callers use the result
    // unchecked, so pass only handles from MakeList.
    static ListBox* Object(HWND h) { return dynamic_cast<ListBox*>(GetWindowObject(h)); }
    static WPARAM Index(int i) { return static_cast<WPARAM>(static_cast<intptr_t>(i)); }
    // Numbering restarts at 0 on each call, so a second Fill appends items whose texts repeat the
    // first ones.
    void Fill(HWND h, int n)
    {
        for (int i = 0; i < n; ++i) {
            std::string s = "item " + std::to_string(i);
            Send(h, LB_ADDSTRING, 0, Text(s.c_str()));
        }
    }
};

TEST_F(ControlsListBox, MessagesAnswerTheConventionalValues)
{
    HWND lb = MakeList(LBS_NOTIFY | LBS_SORT | WS_VSCROLL);
    ASSERT_NE(lb, nullptr);
    // Sorted insertion without regard to case.
    EXPECT_EQ(Send(lb, LB_ADDSTRING, 0, Text("pear")), 0);
    // "Apple" goes in front of "pear", then "banana" between them, leaving Apple, banana, pear for
    // the table below.
    EXPECT_EQ(Send(lb, LB_ADDSTRING, 0, Text("Apple")), 0);
    EXPECT_EQ(Send(lb, LB_ADDSTRING, 0, Text("banana")), 1);

    struct Case { const char* what; UINT msg; intptr_t wp; LPARAM lp; LRESULT expected; };
    // The rows run in order on one list and build on each other, so moving one changes later
    // answers. Inserting at -1 appends without sorting, which puts "aardvark" at index 3; deleting
    // index 0 then leaves banana, pear, aardvark. The wrapping search starts after index 2, runs
    // off the end and finds "Apple" at 0.
    const Case cases[] = {
        {"count", LB_GETCOUNT, 0, 0, 3},
        {"text length", LB_GETTEXTLEN, 1, 0, 6},
        {"text length past the end", LB_GETTEXTLEN, 5, 0, LB_ERR},
        {"select past the end", LB_SETCURSEL, 7, 0, LB_ERR},
        {"nothing selected yet", LB_GETCURSEL, 0, 0, LB_ERR},
        {"select", LB_SETCURSEL, 1, 0, 1},
        {"selection", LB_GETCURSEL, 0, 0, 1},
        {"selected state", LB_GETSEL, 1, 0, 1},
        {"unselected state", LB_GETSEL, 0, 0, 0},
        {"prefix search", LB_FINDSTRING, -1, Text("BAN"), 1},
        {"prefix search wraps", LB_FINDSTRING, 2, Text("a"), 0},
        {"exact search", LB_FINDSTRINGEXACT, -1, Text("PEAR"), 2},
        {"exact search needs the whole text", LB_FINDSTRINGEXACT, -1, Text("pea"), LB_ERR},
        {"set data", LB_SETITEMDATA, 2, 77, LB_OKAY},
        {"get data", LB_GETITEMDATA, 2, 0, 77},
        {"data past the end", LB_GETITEMDATA, 9, 0, LB_ERR},
        {"multiple selection refused", LB_SETSEL, TRUE, 0, LB_ERR},
        {"selection count refused", LB_GETSELCOUNT, 0, 0, LB_ERR},
        {"delete past the end", LB_DELETESTRING, 9, 0, LB_ERR},
        {"insert past the end", LB_INSERTSTRING, 5, Text("x"), LB_ERR},
        {"insert at the end", LB_INSERTSTRING, -1, Text("aardvark"), 3},
        {"deselect answers LB_ERR", LB_SETCURSEL, -1, 0, LB_ERR},
        {"deselected", LB_GETCURSEL, 0, 0, LB_ERR},
        {"delete answers the count left", LB_DELETESTRING, 0, 0, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Send(lb, c.msg, static_cast<WPARAM>(c.wp), c.lp), c.expected) << c.what;

    char buffer[32] = {};
    // The answer is the text's length without its terminator, 6 for "banana", the first item now
    // that "Apple" is gone.
    EXPECT_EQ(Send(lb, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "banana");
    EXPECT_EQ(Send(lb, LB_GETTEXT, 7, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    // Messages never notify: only the user's choices do.
    EXPECT_TRUE(CommandCodes(100).empty());
    EXPECT_EQ(Send(lb, LB_RESETCONTENT), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETCOUNT), 0);
    EXPECT_EQ(Send(lb, LB_FINDSTRING, Index(-1), Text("a")), LB_ERR);
}

TEST_F(ControlsListBox, SelectionFollowsItsItemAcrossInsertAndDelete)
{
    HWND lb = MakeList(LBS_NOTIFY);
    Fill(lb, 4);
    // The selected item is "item 2". The insertion in front moves it from 2 to 3, deleting index 1
    // ("item 0") brings it back to 2, and deleting index 2 removes the item itself, so nothing
    // stays selected.
    Send(lb, LB_SETCURSEL, 2);
    Send(lb, LB_INSERTSTRING, 0, Text("new first"));
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);
    Send(lb, LB_DELETESTRING, 1);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    Send(lb, LB_DELETESTRING, 2);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
}

TEST_F(ControlsListBox, MouseSelectsAndNotifies)
{
    HWND lb = MakeList(LBS_NOTIFY);
    Fill(lb, 5);
    int h = static_cast<int>(Send(lb, LB_GETITEMHEIGHT));
    // The points below are built from the row height, some only 2 pixels into a row; with tiny
    // rows they would land on the wrong item.
    ASSERT_GT(h, 8);
    // Row r covers r * h up to (r + 1) * h, so one and a half heights down is the middle of item
    // 1.
    Click(lb, {20, h + h / 2});
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 1);
    EXPECT_EQ(GetFocus(), lb);
    EXPECT_EQ(CommandCodes(100), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
    ClearRecords();
    Wait(1000);                   // no double click
    Click(lb, {20, h + h / 2});  // the same item again: no change, no notification
    EXPECT_TRUE(CommandCodes(100).empty());

    // A drag moves the selection with the pointer; each change is told.
    Wait(1000);  // far apart from the clicks above, so no double click
    // The press moves the selection from 1 to 0, and the two moves take it to 2 and 3: three
    // changes. The release on item 3 adds none, but it must give up the mouse capture.
    Press(lb, {20, 2});
    Move(lb, {20, 2 * h + 2});
    Move(lb, {20, 3 * h + 2});
    Release(lb, {20, 3 * h + 2});
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);
    EXPECT_EQ(CommandCodes(100), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(GetCapture(), nullptr);

    ClearRecords();
    Wait(1000);
    // Item 3 is still selected, so the first click on item 4 is a change; the second changes
    // nothing and is told only as a double click.
    Click(lb, {20, 4 * h + 2});
    Click(lb, {20, 4 * h + 2});
    EXPECT_EQ(CommandCodes(100), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ControlsListBox, KeysMoveTheSelection)
{
    HWND lb = MakeList(LBS_NOTIFY | WS_VSCROLL);
    Fill(lb, 20);
    Send(lb, LB_ADDSTRING, 0, Text("zebra"));
    SetFocus(lb);
    Pump();
    // A page step is one row less than the view holds.
    int page = Object(lb)->VisibleCount() - 1;
    struct Step { int key; int expected; };
    // Each step starts where the last one ended. Nothing is selected at first, so the first Down
    // lands on 0, and End reaches 20 because "zebra" follows the twenty filled items.
    const Step steps[] = {
        {VK_DOWN, 0}, {VK_DOWN, 1}, {VK_NEXT, 1 + page}, {VK_END, 20}, {VK_UP, 19}, {VK_HOME, 0}, {VK_PRIOR, 0},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Send(lb, LB_GETCURSEL), s.expected) << "key " << s.key;
        int top = static_cast<int>(Send(lb, LB_GETTOPINDEX));
        // Together the two checks say top <= selection < top + visible rows.
        EXPECT_LE(top, s.expected);
        EXPECT_GT(top + Object(lb)->VisibleCount(), s.expected) << "the selection is scrolled into view";
    }
    // Home and Prior left the selection on item 0, and "zebra" is the only text starting with z,
    // so the letter must jump to 20.
    headless::Char('z');
    Pump();
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 20);
    // One notification per change; Prior at the top changed nothing.
    EXPECT_EQ(CommandCodes(100).size(), std::size(steps) - 1 + 1 + 1);  // + LBN_SETFOCUS, + the letter
}

TEST_F(ControlsListBox, VerticalBarComesWithTheNeedAndScrolls)
{
    HWND lb = MakeList(LBS_NOTIFY | WS_VSCROLL);
    Fill(lb, 2);
    // WS_VSCROLL at creation only permits a bar; the live style bit tells whether one is showing
    // now.
    EXPECT_FALSE(GetWindowLongPtr(lb, GWL_STYLE) & WS_VSCROLL) << "two items fit";
    Fill(lb, 30);
    EXPECT_TRUE(GetWindowLongPtr(lb, GWL_STYLE) & WS_VSCROLL);
    SendMessage(lb, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1);
    SendMessage(lb, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    // 2 + 30 items make 32, so the last index, and with it nMax, is 31. The view stops scrolling
    // once the last item is on its bottom row.
    int last_top = 32 - Object(lb)->VisibleCount();
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), last_top);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(lb, SB_VERT, &si);
    EXPECT_EQ(si.nMax, 31);
    EXPECT_EQ(si.nPos, last_top);
    // Index 40 is past the last item and is refused.
    EXPECT_EQ(Send(lb, LB_SETTOPINDEX, 40), LB_ERR);
    Send(lb, LB_SETTOPINDEX, 3);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 3);
    RECT rc{};
    Send(lb, LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&rc));
    // With item 3 on top, item 4 is the second row and starts exactly one row height down.
    EXPECT_EQ(rc.top, Object(lb)->item_height());
    LRESULT hit = Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, rc.top + 1));
    // The low word carries the item's index; a zero high word says the point was inside the client
    // area.
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(hit)), 4);
    EXPECT_EQ(HIWORD(static_cast<uintptr_t>(hit)), 0);
}

TEST_F(ControlsListBox, HorizontalExtentScrollsTheText)
{
    HWND lb = MakeList(LBS_NOTIFY | WS_HSCROLL);
    Fill(lb, 3);
    EXPECT_FALSE(GetWindowLongPtr(lb, GWL_STYLE) & WS_HSCROLL);
    // The control is only 150 pixels wide, so an extent of 400 cannot fit and the bar appears.
    Send(lb, LB_SETHORIZONTALEXTENT, 400);
    EXPECT_EQ(Send(lb, LB_GETHORIZONTALEXTENT), 400);
    EXPECT_TRUE(GetWindowLongPtr(lb, GWL_STYLE) & WS_HSCROLL);
    RECT client;
    GetClientRect(lb, &client);
    SendMessage(lb, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    EXPECT_GT(Object(lb)->horizontal_offset(), 0);
    SendMessage(lb, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
    // The furthest offset puts the right end of the extent at the client's right edge.
    EXPECT_EQ(Object(lb)->horizontal_offset(), 400 - client.right);
    Send(lb, LB_SETHORIZONTALEXTENT, 0);
    EXPECT_EQ(Object(lb)->horizontal_offset(), 0);
    EXPECT_FALSE(GetWindowLongPtr(lb, GWL_STYLE) & WS_HSCROLL);
}

TEST_F(ControlsListBox, OwnerDrawAsksTheParent)
{
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<UINT> deleted;
    // The hook has to be in place before MakeList, because a fixed-height owner-drawn list asks
    // for its item height while it is being created.
    parent().hook = [&](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_MEASUREITEM) {
            reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 20;
            return TRUE;
        }
        if (msg == WM_DRAWITEM) {
            // Copied by value, since the structure behind lp is only good while the message is
            // being handled.
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
            return TRUE;
        }
        if (msg == WM_DELETEITEM) {
            deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(lp)->itemID);
            return TRUE;
        }
        return std::nullopt;
    };
    HWND lb = MakeList(LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT), 20);
    Fill(lb, 3);
    Send(lb, LB_SETITEMDATA, 1, 42);
    Send(lb, LB_SETCURSEL, 1);
    // Paints from the setup are dropped, so UpdateWindow must draw each of the three rows just
    // once, in index order.
    drawn.clear();
    UpdateWindow(lb);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].CtlType, ODT_LISTBOX);
    EXPECT_EQ(drawn[1].CtlID, 100u);
    EXPECT_EQ(drawn[1].itemData, 42u);
    EXPECT_TRUE(drawn[1].itemState & ODS_SELECTED);
    EXPECT_FALSE(drawn[0].itemState & ODS_SELECTED);
    // Two rows of 20 pixels lie above item 2.
    EXPECT_EQ(drawn[2].rcItem.top, 40);
    EXPECT_EQ(RectHeight(drawn[2].rcItem), 20);
    char text[16] = {};
    Send(lb, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "item 2");  // has-strings keeps them
    Send(lb, LB_DELETESTRING, 0);
    EXPECT_EQ(deleted, std::vector<UINT>{0});
}

TEST_F(ControlsListBox, SelectedItemIsPaintedInTheHighlightColour)
{
    HWND lb = MakeList(LBS_NOTIFY);
    Fill(lb, 3);
    Send(lb, LB_SETCURSEL, 1);
    Pump();
    int h = Object(lb)->item_height();
    // Three pixels short of the row's right end, the point is well clear of the short text and
    // hits plain background.
    POINT at = ScreenAt(lb, {RectWidth(Object(lb)->ItemRect(1)) - 3, h + h / 2});
    std::optional<Surface> screen = headless::ScreenImage();
    ASSERT_TRUE(screen.has_value());
    COLORREF c = GetSysColor(COLOR_HIGHLIGHT);
    uint32_t expected = (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    // The mask drops the top byte, leaving just the colour.
    EXPECT_EQ(screen->pixel(at.x, at.y) & 0xFFFFFF, expected);
    POINT other = ScreenAt(lb, {RectWidth(Object(lb)->ItemRect(1)) - 3, 2 * h + h / 2});
    EXPECT_NE(screen->pixel(other.x, other.y) & 0xFFFFFF, expected);
}

}  // namespace ctltest
