// The status bar control: its place at the parent's bottom, parts with right edges,
// texts with their drawing flags, borders, part rectangles, simple mode, owner drawing.
#include "../controls_fixture.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/controls/statusbar/status_bar_control.h"

namespace ctltest {

// Drives one status bar through window messages and reads the result back through other messages,
// window rectangles or the update region. The tests build the bar with MakeBar and then split it
// with SB_SETPARTS, because part indexes and part rectangles mean something only after that split.
// Owner drawing is watched from the other side, by a hook on the parent that receives WM_DRAWITEM.
// Where repainting is measured, pending paints are pumped away first, so that the update region
// shows just the last change.
class ControlsStatusBar : public ControlsFixture {
protected:
    // The 10 by 10 rectangle has no effect on the final place, since the bar sizes itself to its
    // parent. The ID 800 comes back as CtlID in owner drawing.
    HWND MakeBar(DWORD style = 0) { return Make(STATUSCLASSNAME, style, {0, 0, 10, 10}, 800, 0, "Ready"); }
};

TEST_F(ControlsStatusBar, SitsAtTheBottomAndSplitsIntoParts)
{
    HWND sb = MakeBar(SBARS_SIZEGRIP);
    RECT bar, parent_rc;
    GetWindowRect(sb, &bar);
    GetWindowRect(parent_hwnd(), &parent_rc);
    EXPECT_EQ(bar.bottom, parent_rc.bottom);
    EXPECT_EQ(RectWidth(bar), RectWidth(parent_rc));
    EXPECT_EQ(GetWindowTextString(sb), "Ready");

    // These are right edges in client coordinates, not widths; -1 lets the last part run to the
    // end of the bar.
    int rights[] = {100, 200, -1};
    EXPECT_TRUE(SendMessage(sb, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rights)));
    int back[4] = {};
    // There is room for four edges but the reply is 3: the message answers the number of parts,
    // not the number of entries asked for.
    EXPECT_EQ(SendMessage(sb, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(back)), 3);
    EXPECT_EQ(back[1], 200);
    int borders[3] = {};
    EXPECT_TRUE(SendMessage(sb, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders)));
    EXPECT_EQ(borders[1], StatusBarControl::kVerticalBorder);
    EXPECT_EQ(borders[2], StatusBarControl::kSpacing);
    RECT part{};
    EXPECT_TRUE(SendMessage(sb, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part)));
    // A part begins one spacing after the right edge of the part before it, so part 1 starts at
    // 100 plus the gap, while its own right edge stays exactly 200.
    EXPECT_EQ(part.left, 100 + borders[2]);
    EXPECT_EQ(part.right, 200);
    EXPECT_EQ(part.top, borders[1]);
    SendMessage(sb, SB_GETRECT, 2, reinterpret_cast<LPARAM>(&part));
    RECT client;
    GetClientRect(sb, &client);
    EXPECT_EQ(part.right, client.right - GetSystemMetrics(SM_CXVSCROLL)) << "the last part stops at the grip";
    // With three parts the valid indexes are 0 to 2, so 5 has to fail.
    EXPECT_FALSE(SendMessage(sb, SB_GETRECT, 5, reinterpret_cast<LPARAM>(&part)));
    // A status bar takes at most 256 parts; 300 must be refused as a whole.
    int too_many[300] = {};
    EXPECT_FALSE(SendMessage(sb, SB_SETPARTS, 300, reinterpret_cast<LPARAM>(too_many)));
}

TEST_F(ControlsStatusBar, TextsCarryTheirFlags)
{
    HWND sb = MakeBar();
    int rights[] = {120, -1};
    SendMessage(sb, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
    // The part index sits in the low byte of wParam and the drawing flags above it. The replies
    // below pack the text length, 3 for "37%", in the low word and the same flags in the high
    // word.
    EXPECT_TRUE(SendMessage(sb, SB_SETTEXTA, 1 | SBT_POPOUT, reinterpret_cast<LPARAM>("37%")));
    char buffer[32] = {};
    EXPECT_EQ(SendMessage(sb, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(buffer)), MAKELONG(3, SBT_POPOUT));
    EXPECT_STREQ(buffer, "37%");
    EXPECT_EQ(SendMessage(sb, SB_GETTEXTLENGTHA, 1, 0), MAKELONG(3, SBT_POPOUT));
    EXPECT_FALSE(SendMessage(sb, SB_SETTEXTA, 7, reinterpret_cast<LPARAM>("x")));

    std::vector<DRAWITEMSTRUCT> drawn;
    // The structure is copied because the pointer is good only while the message is being handled.
    // Other messages get an empty optional, which means the hook has no answer for them.
    parent().hook = [&](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_DRAWITEM) {
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
            return TRUE;
        }
        return std::nullopt;
    };
    // With SBT_OWNERDRAW the last argument is not a string but a plain value that the parent gets
    // back as itemData.
    SendMessage(sb, SB_SETTEXTA, 0 | SBT_OWNERDRAW, 0x77);
    // UpdateWindow paints at once, so WM_DRAWITEM has arrived before the count is checked. One
    // entry also shows that part 1, an ordinary text, asks for no owner drawing.
    UpdateWindow(sb);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].itemID, 0u);
    EXPECT_EQ(drawn[0].itemData, 0x77u);
    EXPECT_EQ(drawn[0].CtlID, 800u);

    SendMessage(sb, SB_SIMPLE, TRUE, 0);
    EXPECT_TRUE(SendMessage(sb, SB_ISSIMPLE, 0, 0));
    SendMessage(sb, SB_SETTEXTA, StatusBarControl::kSimplePart, reinterpret_cast<LPARAM>("Working..."));
    // The bar still holds its two parts, but in simple mode it counts as a single one.
    EXPECT_EQ(dynamic_cast<StatusBarControl*>(GetWindowObject(sb))->part_count(), 1);
    SendMessage(sb, SB_SIMPLE, FALSE, 0);
    EXPECT_EQ(SendMessage(sb, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(buffer)), MAKELONG(3, SBT_POPOUT)) << "parts keep their texts";
}

// A progress pane's text changes many times a second: setting a part's text repaints only
// that part, and setting the text it already has repaints nothing.
TEST_F(ControlsStatusBar, SettingATextRepaintsOnlyItsPart)
{
    HWND sb = MakeBar();
    int rights[] = {120, -1};
    SendMessage(sb, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
    SendMessage(sb, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("Processing"));
    SendMessage(sb, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("36%"));
    // Painting has to finish here; otherwise the area left from the first texts would hide whether
    // a later message repaints anything.
    Pump();
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(sb, &update, FALSE));
    SendMessage(sb, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("36%"));
    EXPECT_FALSE(GetUpdateRect(sb, &update, FALSE)) << "the same text";
    SendMessage(sb, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("37%"));
    RECT part{};
    SendMessage(sb, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part));
    ASSERT_TRUE(GetUpdateRect(sb, &update, FALSE));
    // The horizontal edges tell the parts apart: an update that also covered part 0 would start
    // further left than part 1.
    EXPECT_EQ(update.left, part.left);
    EXPECT_EQ(update.right, part.right);
    Pump();
    // The text is unchanged and only the border style differs, so a comparison of the text alone
    // would wrongly skip this repaint.
    SendMessage(sb, SB_SETTEXTA, 1 | SBT_POPOUT, reinterpret_cast<LPARAM>("37%"));
    EXPECT_TRUE(GetUpdateRect(sb, &update, FALSE)) << "new drawing flags";
    Pump();
    char buffer[32] = {};
    SendMessage(sb, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "Processing");
}

}  // namespace ctltest
