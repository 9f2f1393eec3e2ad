// The drop-down list combo box: its messages, the field's height, choosing by mouse and
// keyboard with the notifications in order, cancelling, owner-drawn fixed items.
#include "../controls_fixture.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combo_box.h"
#include "platform/controls/owner_draw.h"

namespace ctltest {

// Each test makes one combo with id 200 and drives it in two ways: Send calls the window procedure
// directly, while Click, Move and Key go through simulated input and pump until idle. What the
// combo reports back is read from the parent's records with CommandCodes(200), so a changed id in
// MakeCombo would leave those lists empty.
class ControlsComboBox : public ControlsFixture {
protected:
    // The rectangle gives corners, so the combo is asked for 160 × 200 pixels at (20, 20). The 200
    // covers the dropped list as well; the closed field is much lower. Extra style bits are merged
    // into the drop-down list defaults.
    HWND MakeCombo(DWORD style = 0)
    {
        return Make(WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | style, {20, 20, 180, 220}, 200);
    }
    static LRESULT Send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessage(h, msg, wp, lp); }
    static LPARAM Text(const char* s) { return reinterpret_cast<LPARAM>(s); }
    // The cast gives null for a window that is not a ComboBox, so pass a handle from MakeCombo.
    static ComboBox* Object(HWND h) { return dynamic_cast<ComboBox*>(GetWindowObject(h)); }
    void Fill(HWND h, std::initializer_list<const char*> items)
    {
        for (const char* s : items) Send(h, CB_ADDSTRING, 0, Text(s));
    }
    // Centre of item `index` of the open list, in the list's client coordinates.
    POINT ItemPoint(HWND combo, int index)
    {
        // The result is relative to the list window, so hand it to Move or Click together with the
        // list's handle, not the combo's.
        RECT rc = Object(combo)->list().ItemRect(index);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
};

TEST_F(ControlsComboBox, MessagesAndTheFieldHeight)
{
    HWND cb = MakeCombo();
    ASSERT_NE(cb, nullptr);
    Fill(cb, {"Red", "Green", "Blue"});
    RECT window;
    GetWindowRect(cb, &window);
    // Index -1 asks for the height of the selection field rather than of a list item. The window
    // adds 6 pixels to it, the same sum that makes 24 into 30 and 30 into 36 in the owner-draw
    // test.
    EXPECT_EQ(RectHeight(window), Send(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)) + 6)
        << "the created height is the height with the list open";

    // wp is signed so that a row can hold -1 directly; the loop casts it to WPARAM when sending.
    struct Case { const char* what; UINT msg; intptr_t wp; LPARAM lp; LRESULT expected; };
    // The rows run in order on one combo, and each builds on the state left by the rows before it.
    // Inserting Yellow at 1 gives Red, Yellow, Green, Blue, so index 4 is out of range and "blue"
    // is found at 3 despite its case. Selecting 2 picks Green; deleting Red then leaves three
    // items and moves that selection to 1. Adding or moving a row means tracing the later
    // expectations again.
    const Case cases[] = {
        {"count", CB_GETCOUNT, 0, 0, 3},
        {"insert at a position", CB_INSERTSTRING, 1, Text("Yellow"), 1},
        {"insert past the end", CB_INSERTSTRING, 9, Text("x"), CB_ERR},
        {"nothing selected", CB_GETCURSEL, 0, 0, CB_ERR},
        {"select past the end", CB_SETCURSEL, 4, 0, CB_ERR},
        {"select", CB_SETCURSEL, 2, 0, 2},
        {"selection", CB_GETCURSEL, 0, 0, 2},
        {"set data", CB_SETITEMDATA, 2, 0x55, CB_OKAY},
        {"get data", CB_GETITEMDATA, 2, 0, 0x55},
        {"data past the end", CB_GETITEMDATA, 8, 0, CB_ERR},
        {"text length", CB_GETLBTEXTLEN, 1, 0, 6},
        {"text length past the end", CB_GETLBTEXTLEN, 8, 0, CB_ERR},
        {"exact search", CB_FINDSTRINGEXACT, -1, Text("blue"), 3},
        {"delete answers the count left", CB_DELETESTRING, 0, 0, 3},
        {"the selection moved with its item", CB_GETCURSEL, 0, 0, 1},
        {"delete past the end", CB_DELETESTRING, 5, 0, CB_ERR},
        {"closed", CB_GETDROPPEDSTATE, 0, 0, FALSE},
        {"no edit field", CB_GETEDITSEL, 0, 0, CB_ERR},
    };
    for (const Case& c : cases) EXPECT_EQ(Send(cb, c.msg, static_cast<WPARAM>(c.wp), c.lp), c.expected) << c.what;
    // The window text of a drop-down list follows the selected item, which is still Green after
    // the deletion.
    EXPECT_EQ(GetWindowTextString(cb), "Green");
    // CB_GETLBTEXT is not told the size of the buffer, so the array must hold the longest item
    // read plus its terminator.
    char text[16] = {};
    Send(cb, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Yellow");
    EXPECT_TRUE(CommandCodes(200).empty()) << "messages never notify";
}

TEST_F(ControlsComboBox, MouseOpensTheListAndChoosesAnItem)
{
    HWND cb = MakeCombo();
    Fill(cb, {"Red", "Green", "Blue"});
    Send(cb, CB_SETCURSEL, 0);
    RECT field = Object(cb)->FieldRect();
    // The point is an offset from the field's own corner, so it stays inside the field if the
    // border changes.
    Click(cb, {field.left + 5, field.top + 3});
    ASSERT_TRUE(Object(cb)->dropped()) << "a click opens the list and it stays open";
    HWND list = Object(cb)->list_window();
    EXPECT_TRUE(IsWindowVisible(list));
    RECT combo_rc, list_rc;
    GetWindowRect(cb, &combo_rc);
    GetWindowRect(list, &list_rc);
    // Both rectangles are in screen coordinates: the list hangs directly under the combo, flush
    // with its left edge.
    EXPECT_EQ(list_rc.top, combo_rc.bottom);
    EXPECT_EQ(list_rc.left, combo_rc.left);

    Move(list, ItemPoint(cb, 1));
    EXPECT_EQ(Object(cb)->list().selection(), 1) << "hovering highlights";
    Click(list, ItemPoint(cb, 2));
    EXPECT_FALSE(Object(cb)->dropped());
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 2);
    // The order matters: the click first brings the focus, SELENDOK comes before CLOSEUP, and
    // SELCHANGE comes last. Hovering over item 1 adds no SELCHANGE of its own, nor does the
    // CB_SETCURSEL sent at the start.
    EXPECT_EQ(CommandCodes(200), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    // The mouse must be free again once the list has closed, or later clicks would still go to it.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlsComboBox, PressOutsideCancels)
{
    HWND cb = MakeCombo();
    Fill(cb, {"Red", "Green", "Blue"});
    Send(cb, CB_SETCURSEL, 1);
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    ASSERT_TRUE(Object(cb)->dropped());
    HWND list = Object(cb)->list_window();
    // Moves the highlight from 1 to 2 first; without this the restored selection could not be told
    // from one that never changed.
    Move(list, ItemPoint(cb, 2));
    // The point is inside the parent but well to the right of the combo, whose right edge is at
    // 180.
    Click(parent_hwnd(), {400, 300});
    EXPECT_FALSE(Object(cb)->dropped());
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1) << "the selection from before opening comes back";
    // A cancelled choice ends with SELENDCANCEL and sends no SELCHANGE. Opening by message brings
    // no SETFOCUS either.
    EXPECT_EQ(CommandCodes(200), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ControlsComboBox, KeyboardChoosesInPlaceAndInTheList)
{
    HWND cb = MakeCombo();
    Fill(cb, {"Red", "Green", "Blue", "Black"});
    SetFocus(cb);
    Pump();
    // Drops what taking the focus recorded, so the lists below start with the first key.
    ClearRecords();
    // With nothing selected the first Down goes to item 0 and the second to item 1. While the list
    // is closed, each step notifies at once.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);
    EXPECT_EQ(CommandCodes(200), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE}));
    ClearRecords();
    Key(VK_F4);
    ASSERT_TRUE(Object(cb)->dropped());
    Key(VK_DOWN);
    Key(VK_DOWN);
    // The highlight has gone from 1 to 3 and CB_GETCURSEL already reports it while the list is
    // open, but SELCHANGE is held back until Return, so two steps give a single notification.
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 3);
    Key(VK_RETURN);
    EXPECT_FALSE(Object(cb)->dropped());
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 3);
    EXPECT_EQ(CommandCodes(200), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));

    // Alt+Down opens, Escape puts the selection back.
    ClearRecords();
    // Alt has to stay down while Down is pressed, so the raw headless calls are used here instead
    // of the fixture's Key, with one Pump at the end.
    headless::KeyDown(VK_MENU);
    headless::Key(VK_DOWN);
    headless::KeyUp(VK_MENU);
    Pump();
    ASSERT_TRUE(Object(cb)->dropped());
    // Up moves the highlight from 3 to 2, so finding 3 after Escape shows that the old selection
    // came back.
    Key(VK_UP);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Object(cb)->dropped());
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 3);
    EXPECT_EQ(CommandCodes(200), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));

    // Typing a letter finds the next item starting with it.
    ClearRecords();
    // The search starts after the current item and wraps round: from Black at 3 it passes Red and
    // Green and stops at Blue, 2. A search that included the current item would stay on Black.
    headless::Char('b');
    Pump();
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 2);
    EXPECT_EQ(CommandCodes(200), std::vector<int>{CBN_SELCHANGE});
}

TEST_F(ControlsComboBox, OpenListScrollsWithItsOwnBarAndStaysOpen)
{
    HWND cb = MakeCombo();
    for (int i = 0; i < 30; ++i) Send(cb, CB_ADDSTRING, 0, Text(("colour " + std::to_string(i)).c_str()));
    // The Escape at the end reaches the combo through the keyboard focus, which CB_SHOWDROPDOWN is
    // not relied on to set.
    SetFocus(cb);
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    HWND list = Object(cb)->list_window();
    ASSERT_TRUE(GetWindowLongPtr(list, GWL_STYLE) & WS_VSCROLL) << "thirty items need the list's bar";
    RECT window;
    GetWindowRect(list, &window);
    // The bar lies outside the list's client area, so the point is taken from the window rectangle
    // and passed to headless::Click without the fixture's client conversion.
    POINT down_arrow{window.right - 5, window.bottom - 5};  // the bar's lower arrow, screen coordinates
    headless::Click(MouseButton::Left, down_arrow);
    Pump();
    EXPECT_TRUE(Object(cb)->dropped());
    // One click on the arrow scrolls by one row, so the first visible item goes from 0 to 1.
    EXPECT_EQ(Send(cb, CB_GETTOPINDEX), 1);
    EXPECT_EQ(GetCapture(), list) << "the list takes the mouse back";
    Key(VK_ESCAPE);
    EXPECT_FALSE(Object(cb)->dropped());
}

TEST_F(ControlsComboBox, OwnerDrawnFixedItemsHaveTheirOwnHeights)
{
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<UINT> measured;
    // The hook must be in place before MakeCombo, because the combo asks for its measurements
    // while it is being created.
    parent().hook = [&](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            EXPECT_EQ(mis->CtlType, ODT_COMBOBOX);
            EXPECT_EQ(mis->CtlID, 200u);
            measured.push_back(mis->itemID);
            // Writing into the sender's structure is the answer: item -1 stands for the selection
            // field, which gets 24 pixels, and list items get 18.
            mis->itemHeight = mis->itemID == static_cast<UINT>(-1) ? 24 : 18;
            return TRUE;
        }
        if (msg == WM_DRAWITEM) {
            // The structure is copied because the pointer is good only while the message is being
            // handled.
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
            return TRUE;
        }
        return std::nullopt;
    };
    HWND cb = MakeCombo(CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    // With the fixed style the combo asks once for the items and once for the field, even though
    // it holds no items yet.
    EXPECT_EQ(measured, (std::vector<UINT>{0, static_cast<UINT>(-1)}));
    EXPECT_EQ(Send(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 24);
    EXPECT_EQ(Send(cb, CB_GETITEMHEIGHT, 0), 18);
    RECT window;
    GetWindowRect(cb, &window);
    EXPECT_EQ(RectHeight(window), 30);
    Fill(cb, {"one", "two"});
    Send(cb, CB_SETITEMDATA, 1, 9);
    Send(cb, CB_SETCURSEL, 1);
    // Forgets earlier drawing, so that after UpdateWindow the last record is the field showing
    // item 1 with its data 9.
    drawn.clear();
    UpdateWindow(cb);
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn.back().itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(drawn.back().itemID, 1u);
    EXPECT_EQ(drawn.back().itemData, 9u);
    EXPECT_EQ(drawn.back().hwndItem, cb);

    drawn.clear();
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    // Paints the popup at once, giving one record for each of the two items.
    UpdateWindow(Object(cb)->list_window());
    ASSERT_EQ(drawn.size(), 2u) << "the open list draws its items through the combo's parent";
    EXPECT_EQ(drawn[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(RectHeight(drawn[1].rcItem), 18);
    EXPECT_FALSE(drawn[0].itemState & ODS_COMBOBOXEDIT);
    Send(cb, CB_SHOWDROPDOWN, FALSE);

    // Setting the field height resizes the window straight away, to 30 + 6 = 36; a height of 0 is
    // refused.
    Send(cb, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30);
    GetWindowRect(cb, &window);
    EXPECT_EQ(RectHeight(window), 36);
    EXPECT_EQ(Send(cb, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0), CB_ERR);
}

}  // namespace ctltest
