// The framework's toolbar: loading a toolbar resource with its bitmap, button styles that
// carry the state, the size the bar layout gets, tool tips, and customisation
// notifications reflected to the bar.
#include "../framework_fixture.h"
#include "platform/controls/imagelist/image_list.h"
#include "platform/controls/toolbar/framework_tool_bar.h"

namespace ctltest {

namespace {

// Stands in for an application's toolbar: it handles its own notifications and records their codes
// in order. The tests create it under a parent, load buttons from a resource, then change it by
// index, by command ID or with the mouse. What OnChildNotify answers decides how a customisation
// drag goes on and whether the parent hears of it.
class RecordingToolBar : public fw::ToolBar {
public:
    std::vector<UINT> reflected;

protected:
    // Returning true marks the notification as handled, which keeps it from the parent. Anything
    // but WM_NOTIFY is declined and takes its normal way. The two query codes need TRUE as their
    // result, because a zero would refuse the deletion or insertion and end the drag without a
    // change.
    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override
    {
        if (msg != WM_NOTIFY) return false;
        UINT code = reinterpret_cast<NMHDR*>(lp)->code;
        reflected.push_back(code);
        *result = (code == TBN_QUERYDELETE || code == TBN_QUERYINSERT) ? TRUE : 0;
        return true;
    }
};

}  // namespace

class ControlsFrameworkToolBar : public FrameworkFixture {};

TEST_F(ControlsFrameworkToolBar, LoadsTheResourceAndKeepsStatesInTheStyles)
{
    RecordingToolBar bar;
    ASSERT_TRUE(bar.Create(parent_hwnd(), WS_CHILD | WS_VISIBLE | fw::CBRS_TOP | fw::CBRS_TOOLTIPS, 26000, TBSTYLE_FLAT));
    ASSERT_TRUE(bar.LoadToolBar(21209, Module()));
    EXPECT_FALSE(bar.LoadToolBar(4444, Module())) << "an unknown toolbar resource";
    // Loading again must replace the first set, not add to it: the bar still has 6 buttons and 5
    // pictures, the difference being the separator, which has no picture.
    ASSERT_TRUE(bar.LoadToolBar(21209, Module()));
    EXPECT_EQ(bar.GetCount(), 6);
    EXPECT_EQ(ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST))), 5)
        << "loading twice keeps one set of pictures";
    // Index 2 is the separator, whose ID is 0. It takes up an index all the same, so command 26203
    // is found at 4.
    EXPECT_EQ(bar.GetItemID(2), 0u);
    EXPECT_EQ(bar.GetItemID(5), 26212u);
    EXPECT_EQ(bar.CommandToIndex(26203), 4);
    EXPECT_NE(bar.SendMessage(TB_GETTOOLTIPS), 0);

    // Buttons 0 and 1 are neighbours and form one group that the separator at index 2 closes.
    // SetButtonStyle replaces style and state together, so leaving out TBBS_CHECKED means
    // unchecked.
    bar.SetButtonStyle(0, fw::TBBS_CHECKGROUP | fw::TBBS_CHECKED);
    bar.SetButtonStyle(1, fw::TBBS_CHECKGROUP);
    bar.SetButtonStyle(3, fw::TBBS_CHECKBOX);
    bar.SetButtonStyle(5, fw::TBBS_BUTTON | fw::TBBS_DISABLED);
    EXPECT_EQ(bar.GetButtonStyle(0), fw::TBBS_CHECKGROUP | fw::TBBS_CHECKED);
    EXPECT_EQ(bar.GetButtonStyle(5), fw::TBBS_BUTTON | fw::TBBS_DISABLED);
    // The style was set by index 5, while this message asks by the command ID of the same button.
    EXPECT_EQ(bar.SendMessage(TB_ISBUTTONENABLED, 26212), FALSE);

    RECT fit = bar.GetItemRect(1);
    Click(bar.hwnd(), {(fit.left + fit.right) / 2, (fit.top + fit.bottom) / 2});
    // The click moved the check within the group, and both changes show up in the styles although
    // no SetButtonStyle call made them.
    EXPECT_EQ(bar.GetButtonStyle(1), fw::TBBS_CHECKGROUP | fw::TBBS_CHECKED);
    EXPECT_EQ(bar.GetButtonStyle(0), fw::TBBS_CHECKGROUP);
    EXPECT_EQ(CommandCodes(26201).size(), 1u) << "WM_COMMAND with the command ID reaches the parent";

    SIZE size = bar.CalcFixedLayout(true, true);
    // A picture 15 high plus 7 for the button's edges and padding gives 22, with the border added
    // above and below.
    EXPECT_EQ(size.cy, 15 + 7 + 2 * fw::ToolBar::kBorder);
    RECT client;
    GetClientRect(parent_hwnd(), &client);
    EXPECT_EQ(size.cx, client.right);
    // The bar layout puts it at the top with that height.
    fw::RepositionBars(parent_hwnd(), 26000, 26100, 0);
    RECT placed = bar.GetWindowRect();
    EXPECT_EQ(RectHeight(placed), size.cy);
    EXPECT_EQ(placed.top, 0);
}

TEST_F(ControlsFrameworkToolBar, CustomisationNotificationsAreReflectedToTheBar)
{
    RecordingToolBar bar;
    ASSERT_TRUE(bar.Create(parent_hwnd(), WS_CHILD | WS_VISIBLE | fw::CBRS_TOP, 26000, CCS_ADJUSTABLE));
    ASSERT_TRUE(bar.LoadToolBar(21209, Module()));
    RECT first = bar.GetItemRect(0);
    // Shift has to be down before the press, since it turns the press into a customisation drag
    // instead of a click.
    headless::KeyDown(VK_SHIFT);
    Press(bar.hwnd(), {first.left + 3, first.top + 3});
    // The release at y 250 falls well below the bar, which means delete; a drop on the bar would
    // mean a move.
    Release(bar.hwnd(), {first.left + 3, 250});
    headless::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(bar.reflected, (std::vector<UINT>{TBN_BEGINDRAG, TBN_QUERYDELETE, TBN_DELETINGBUTTON, TBN_ENDDRAG, TBN_TOOLBARCHANGE}));
    EXPECT_EQ(bar.GetCount(), 5);
    EXPECT_TRUE(NotifyCodes(26000).empty()) << "the parent does not see what the bar handled";
}

}  // namespace ctltest
