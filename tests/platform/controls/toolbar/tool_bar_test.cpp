// The toolbar: buttons from a bitmap strip with separators, check groups and check
// buttons, state per command, deletion by index, hit testing, WM_COMMAND on a click, hot
// tracking, tool tips asked with the command ID, Shift+drag customisation, and the
// common-controls version query with its "absent" answers.
#include "../controls_fixture.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/controls/toolbar/tool_bar.h"
#include "platform/controls/tooltip/tool_tip.h"

namespace ctltest {

namespace {

// Makes a strip of 16 by 15 pictures side by side, which the fixture below hands to the toolbar
// before it adds buttons that refer to the pictures by index. The caller owns the bitmap and must
// delete it. The negative height makes the rows run from the top down, so a pixel's index grows
// along each row and then downwards.
HBITMAP MakeButtonStrip(int count)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16 * count;
    info.bmiHeader.biHeight = -15;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<uint32_t*>(bits);
    // The first three columns of a picture are grey and the rest has a colour of its own. With
    // five pictures a row is 80 pixels, so pixel 100 is column 20 of row 1: 20 / 16 = 1 picks the
    // second picture and the colour 0x80 * 2 = 0x100.
    for (int i = 0; i < 16 * count * 15; ++i) px[i] = (i % 16 < 3) ? 0xC0C0C0 : 0x000080u * static_cast<uint32_t>(1 + (i % (16 * count)) / 16);
    return bm;
}

// For a separator the image argument is not a picture but the width in pixels, as in the fixture's
// Button(8, 0, TBSTYLE_SEP).
TBBUTTON Button(int image, int command, BYTE style)
{
    TBBUTTON b{};
    b.iBitmap = image;
    b.idCommand = command;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = style;
    return b;
}

}  // namespace

// Gives each test a fresh bar of six entries: a check group of two, a separator, a check button
// and two plain buttons. Messages address them either by index, where the separator counts, or by
// command ID, so 26202 is the button at index 3.
class ControlsToolBar : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // CCS_NORESIZE and CCS_NOPARENTALIGN keep the bar at the given 300 by 30 instead of along
        // the parent's edge, so the coordinates in the tests stay fixed. CCS_ADJUSTABLE is what
        // permits the Shift+drag.
        tb_ = Make(TOOLBARCLASSNAME, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_ADJUSTABLE,
                   {0, 0, 300, 30}, 700);
        ASSERT_NE(tb_, nullptr);
        strip_ = MakeButtonStrip(5);
        // With a null instance the second member is a bitmap handle rather than a resource ID. The
        // reply is the index of the first new picture, 0 on an empty bar.
        TBADDBITMAP add{nullptr, reinterpret_cast<uintptr_t>(strip_)};
        EXPECT_EQ(SendMessage(tb_, TB_ADDBITMAP, 5, reinterpret_cast<LPARAM>(&add)), 0);
        TBBUTTON buttons[] = {
            Button(0, 26200, TBSTYLE_CHECKGROUP), Button(1, 26201, TBSTYLE_CHECKGROUP), Button(8, 0, TBSTYLE_SEP),
            Button(2, 26202, TBSTYLE_CHECK), Button(3, 26203, TBSTYLE_BUTTON), Button(4, 26212, TBSTYLE_BUTTON),
        };
        EXPECT_TRUE(SendMessage(tb_, TB_ADDBUTTONSA, 6, reinterpret_cast<LPARAM>(buttons)));
        Pump();
        // Drops whatever creation and layout sent, so the tests compare complete lists of commands
        // and notifications.
        ClearRecords();
    }
    void TearDown() override
    {
        // The bitmap is deleted only after the base teardown, because the bar was given this very
        // handle.
        ControlsFixture::TearDown();
        DeleteObject(AsGdiObj(strip_));
    }
    // Looks the button up by command ID, in the bar's client coordinates. The place is asked for
    // anew on each call, so it follows deletions and hidden buttons.
    POINT Centre(int command) const
    {
        RECT rc{};
        SendMessage(tb_, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&rc));
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // Comparing with TRUE matters: a reply of -1, which state queries can give for an unknown
    // command, does not pass as checked.
    bool Checked(int command) const { return SendMessage(tb_, TB_ISBUTTONCHECKED, static_cast<WPARAM>(command), 0) == TRUE; }
    std::vector<int> Commands() const
    {
        std::vector<int> out;
        for (const Command& c : parent_obj_->commands) out.push_back(c.id);
        return out;
    }
    ToolBar* Object() const { return dynamic_cast<ToolBar*>(GetWindowObject(tb_)); }
    HWND tb_ = nullptr;
    HBITMAP strip_ = nullptr;
};

TEST_F(ControlsToolBar, LayoutAndHitTesting)
{
    EXPECT_EQ(SendMessage(tb_, TB_BUTTONCOUNT, 0, 0), 6);
    RECT first{}, sep{};
    SendMessage(tb_, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessage(tb_, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&sep));
    EXPECT_EQ(RectWidth(first), 16 + 7);
    EXPECT_EQ(RectHeight(first), 15 + 7);
    // The separator is exactly as wide as its image member said, without the 7 pixels that a
    // button gets on top of its picture.
    EXPECT_EQ(RectWidth(sep), 8);
    EXPECT_EQ(SendMessage(tb_, TB_GETBUTTONSIZE, 0, 0), MAKELONG(23, 22));
    POINT on_sep{sep.left + 2, sep.top + 2};
    // Any negative reply means that no button was hit; it covers separators as well as empty
    // space.
    EXPECT_LT(SendMessage(tb_, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&on_sep)), 0);
    POINT on_fit = Centre(26201);
    EXPECT_EQ(SendMessage(tb_, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&on_fit)), 1);
    // The entries end at 5 * 23 + 8 = 123, so x 290 is still on the 300 pixel bar but past its
    // last button.
    POINT beyond{290, 10};
    EXPECT_LT(SendMessage(tb_, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&beyond)), 0);
    EXPECT_EQ(SendMessage(tb_, TB_COMMANDTOINDEX, 26202, 0), 3);
    EXPECT_EQ(SendMessage(tb_, TB_COMMANDTOINDEX, 999, 0), -1);
}

TEST_F(ControlsToolBar, CheckGroupsCheckButtonsAndCommands)
{
    Click(tb_, Centre(26200));
    EXPECT_TRUE(Checked(26200));
    // A full second between clicks exceeds the usual double-click time, so the next press counts
    // as a new single click.
    Wait(1000);
    Click(tb_, Centre(26201));
    EXPECT_TRUE(Checked(26201));
    EXPECT_FALSE(Checked(26200)) << "one of a group";
    Wait(1000);
    Click(tb_, Centre(26201));
    EXPECT_TRUE(Checked(26201)) << "a checked group button stays checked";
    Wait(1000);
    Click(tb_, Centre(26202));
    EXPECT_TRUE(Checked(26202));
    Wait(1000);
    Click(tb_, Centre(26202));
    EXPECT_FALSE(Checked(26202)) << "a check button toggles";
    // Five clicks give five commands: 26201 is reported a second time although that click changed
    // no check.
    EXPECT_EQ(Commands(), (std::vector<int>{26200, 26201, 26201, 26202, 26202}));
    EXPECT_EQ(parent_obj_->commands[0].from, tb_);

    // Checking by message obeys the group too and clears the neighbour.
    SendMessage(tb_, TB_CHECKBUTTON, 26200, MAKELPARAM(TRUE, 0));
    EXPECT_TRUE(Checked(26200));
    EXPECT_FALSE(Checked(26201));

    // A press that leaves the button before the release does nothing.
    ClearRecords();
    Wait(1000);
    Press(tb_, Centre(26203));
    Move(tb_, Centre(26212));
    Release(tb_, Centre(26212));
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(GetFocus() == tb_, false) << "clicking never takes the focus";
}

TEST_F(ControlsToolBar, StatePerCommandAndDeletionByIndex)
{
    EXPECT_TRUE(SendMessage(tb_, TB_ENABLEBUTTON, 26212, MAKELPARAM(FALSE, 0)));
    EXPECT_EQ(SendMessage(tb_, TB_ISBUTTONENABLED, 26212, 0), FALSE);
    Click(tb_, Centre(26212));
    EXPECT_TRUE(Commands().empty()) << "a disabled button does nothing";
    // The query has three answers: TRUE, FALSE and -1 for a command that the bar does not have.
    EXPECT_EQ(SendMessage(tb_, TB_ISBUTTONENABLED, 4242, 0), -1);
    SendMessage(tb_, TB_PRESSBUTTON, 26203, MAKELPARAM(TRUE, 0));
    EXPECT_EQ(SendMessage(tb_, TB_GETSTATE, 26203, 0), TBSTATE_ENABLED | TBSTATE_PRESSED);

    // As a processing dialog trims its bar: by index, from the end.
    for (int index : {5, 4, 3, 2}) EXPECT_TRUE(SendMessage(tb_, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0));
    // The deletions above ran from 5 down to 2 because removing a button shifts those after it; in
    // rising order the later indexes would hit the wrong button or none. Two buttons are left, so
    // 7 is out of range.
    EXPECT_FALSE(SendMessage(tb_, TB_DELETEBUTTON, 7, 0));
    EXPECT_EQ(SendMessage(tb_, TB_BUTTONCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(tb_, TB_COMMANDTOINDEX, 26212, 0), -1);
    TBBUTTON b{};
    EXPECT_TRUE(SendMessage(tb_, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&b)));
    EXPECT_EQ(b.idCommand, 26201);
    SIZE max{};
    SendMessage(tb_, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&max));
    // Only two buttons of 23 pixels remain, and the separator's 8 went with it.
    EXPECT_EQ(max.cx, 2 * 23);

    SendMessage(tb_, TB_HIDEBUTTON, 26200, MAKELPARAM(TRUE, 0));
    RECT rc{};
    // The hidden button keeps its index, so the visible one is still asked for as 1 while its left
    // edge moves to 0.
    SendMessage(tb_, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 0) << "hidden buttons take no room";
}

TEST_F(ControlsToolBar, HotTrackingAndToolTipsWithTheCommandId)
{
    HWND tip = reinterpret_cast<HWND>(SendMessage(tb_, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tip, nullptr);
    std::vector<uintptr_t> asked;
    parent().hook = [&](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg != WM_NOTIFY) return std::nullopt;
        // The cast comes before the code is known, which works because the header is the first
        // member. The rest of the structure may be touched only after the code has matched.
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lp);
        if (info->hdr.code != TTN_NEEDTEXTA) return std::nullopt;
        asked.push_back(info->hdr.idFrom);
        std::strcpy(info->szText, "Fit to window");
        return 0;
    };
    Move(tb_, Centre(26201));
    // Hot tracking reports the index 1, whereas the tip asks with the ID 26201.
    EXPECT_EQ(Object()->hot_item(), 1);
    Wait(500);
    ASSERT_TRUE(IsWindowVisible(tip));
    // One entry means that the text was asked for once during the whole wait.
    EXPECT_EQ(asked, std::vector<uintptr_t>{26201});
    EXPECT_EQ(dynamic_cast<ToolTip*>(GetWindowObject(tip))->shown_text(), "Fit to window");
    Move(parent_hwnd(), {200, 200});
    Wait(ToolBar::kTopMargin * 100);
    EXPECT_EQ(Object()->hot_item(), -1) << "leaving the bar ends hot tracking";
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ControlsToolBar, ShiftDragAsksBeforeDeletingAndMoving)
{
    // The parent must agree, as an unanswered query counts as a refusal and the button would stay.
    parent().hook = [](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_NOTIFY) {
            UINT code = reinterpret_cast<NMHDR*>(lp)->code;
            if (code == TBN_QUERYDELETE || code == TBN_QUERYINSERT) return TRUE;
        }
        return std::nullopt;
    };
    headless::KeyDown(VK_SHIFT);
    Press(tb_, Centre(26203));
    Release(tb_, {Centre(26203).x, 200});  // dropped below the bar
    headless::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(SendMessage(tb_, TB_COMMANDTOINDEX, 26203, 0), -1);
    // The order is the contract: permission comes first, then the last notice about the button,
    // then the end of the drag, and the change of the bar as a whole at the very end.
    EXPECT_EQ(NotifyCodes(700), (std::vector<UINT>{TBN_BEGINDRAG, TBN_QUERYDELETE, TBN_DELETINGBUTTON, TBN_ENDDRAG, TBN_TOOLBARCHANGE}));
    EXPECT_TRUE(Commands().empty());
}

TEST(ControlsCommonControlsVersion, AnswersFourWhenTheQueryIsMissing)
{
    // The major version is in the high word and the minor in the low word: 5.81 is 0x50051, and
    // the fallback 4.0 below is 0x40000.
    EXPECT_EQ(QueryCommonControlsVersion(), (5u << 16) | 81u);
    DLLVERSIONINFO info{};
    EXPECT_EQ(DllGetVersion(&info), E_INVALIDARG) << "cbSize must be set";
    // However the version query fails, the caller gets the same 4.0 and never an error.
    for (auto mode : {CommonControlsAvailability::kNoVersionExport, CommonControlsAvailability::kAbsent,
                      CommonControlsAvailability::kVersionFails}) {
        SetCommonControlsAvailabilityForTesting(mode);
        EXPECT_EQ(QueryCommonControlsVersion(), 0x40000u);
    }
    // The mode is a setting outside this test, so it has to be put back before the lookups here
    // and for the tests that follow.
    SetCommonControlsAvailabilityForTesting(CommonControlsAvailability::kPresent);
    EXPECT_NE(GetCommonControlsProc("DllGetVersion"), nullptr);
    EXPECT_EQ(GetCommonControlsProc("Nothing"), nullptr);
}

}  // namespace ctltest
