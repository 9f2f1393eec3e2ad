/*
 * Checks an open popup menu driven by simulated mouse and keyboard input. TrackPopupMenu runs its
 * own loop and returns only when the menu closes, so the steps of a test are queued beforehand and
 * run while it waits. The fixture provides an owner window that records the messages sent by the
 * menu, and a menu loaded from a template. The choice comes back as the result or as a posted
 * WM_COMMAND, which arrives once the message queue has been run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/window_class.h"
#include "platform/menu/menu_api.h"
#include "platform/menu/scripted_steps.h"
#include "platform/menu/menu_tracker.h"
#include "platform/platform.h"

using namespace qvp;
using qvp::testing_support::CentreOf;
using qvp::testing_support::ScriptedSteps;

namespace {

constexpr MenuItemTemplate kModelItems[] = {
    {MF_STRING, 3340, "HSB &Hue"},
    {MF_STRING, 3341, "HSB &Brightness"},
};
// The tests address items by position: 0 HSB, 1 the grey Hue, 2 the separator, 3 RGB, 4 the
// submenu, 5 Reverse, 6 Reset.
constexpr MenuItemTemplate kItems[] = {
    {MF_STRING, 9670, "&HSB"},
    {MF_STRING | MF_GRAYED, 9671, "H&ue"},
    {MF_SEPARATOR},
    {MF_STRING | MF_CHECKED, 9674, "&RGB\tCtrl+R"},
    {MF_POPUP, 0, "Color &Model", kModelItems},
    {MF_STRING, 9675, "Re&verse"},
    {MF_STRING, 9676, "&Reset"},
};
constexpr MenuItemTemplate kBar[] = {{MF_POPUP, 0, "_PopUp", kItems}};
constexpr MenuTemplate kMenu{9610, kBar};

// An owner window that records what the menu tells it.
class OwnerWindow : public Window {
 public:
  // Only takes notes; each message still goes on to the base class for its normal handling.
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_COMMAND) commands.push_back(LOWORD(wp));
    if (msg == WM_INITMENUPOPUP) initPopups.push_back(reinterpret_cast<HMENU>(wp));
    if (msg == WM_ENTERMENULOOP || msg == WM_EXITMENULOOP) loopNotices.push_back(msg);
    return Window::WindowProc(msg, wp, lp);
  }
  std::vector<UINT> commands;
  std::vector<HMENU> initPopups;
  std::vector<UINT> loopNotices;
};

class MenuTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpszClassName = "MenuTestOwner";
    // SetUp runs for every test but the class outlives them, so it is registered only if it is not
    // there yet.
    if (!GetClassInfo(nullptr, wc.lpszClassName, &wc)) RegisterClass(&wc);
    ASSERT_NE(CreateWindowForObject(&owner_, 0, "MenuTestOwner", "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50,
                                    400, 300, nullptr, nullptr, nullptr),
              nullptr);
    SetFocus(owner_.hwnd());
    bar_ = LoadMenuIndirect(&kMenu);
    menu_ = GetSubMenu(bar_, 0);
    // Handles the messages left over from creating the window before a test starts its own input.
    headless::RunUntilIdle();
  }
  void TearDown() override {
    DestroyMenu(bar_);
    DestroyWindow(owner_.hwnd());
    headless::RunUntilIdle();
  }
  // The screen centre of item `position` of `menu` while it is open.
  static POINT ItemCentre(HMENU menu, UINT position) {
    RECT r{};
    // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
    EXPECT_TRUE(GetMenuItemRect(nullptr, menu, position, &r)) << "item " << position << " is not on screen";
    return CentreOf(r);
  }
  // Blocks until the menu closes, so the script has to be set up before the call.
  UINT Track(UINT flags, int x = 120, int y = 100) {
    return static_cast<UINT>(TrackPopupMenu(menu_, flags, x, y, 0, owner_.hwnd(), nullptr));
  }

  OwnerWindow owner_;
  HMENU bar_ = nullptr;
  HMENU menu_ = nullptr;
};

TEST_F(MenuTrackingTest, ClickChoosesAndReturnsTheCommand) {
  ScriptedSteps steps;
  // The item's place is worked out inside the step, since the menu has no position on the screen
  // before Track has opened it.
  steps.Then([&] { headless::MouseMove(ItemCentre(menu_, 3)); })
      .Then([&] { headless::Click(MouseButton::Left, ItemCentre(menu_, 3)); });
  EXPECT_EQ(Track(TPM_RETURNCMD | TPM_LEFTALIGN), 9674u);
  EXPECT_TRUE(steps.AllRan());
  EXPECT_EQ(GetTrackedMenu(), nullptr);
  headless::RunUntilIdle();
  EXPECT_TRUE(owner_.commands.empty());  // TPM_RETURNCMD posts nothing
  EXPECT_EQ(owner_.loopNotices, (std::vector<UINT>{WM_ENTERMENULOOP, WM_EXITMENULOOP}));
  ASSERT_FALSE(owner_.initPopups.empty());
  EXPECT_EQ(owner_.initPopups[0], menu_);
}

TEST_F(MenuTrackingTest, ChoiceWithoutReturnCmdPostsWmCommand) {
  ScriptedSteps steps;
  steps.Then([&] { headless::Click(MouseButton::Left, ItemCentre(menu_, 0)); });
  // Without TPM_RETURNCMD the result only says that something was chosen, 1 and not 9670. The
  // command itself is posted and shows up after RunUntilIdle.
  EXPECT_EQ(Track(TPM_LEFTALIGN), 1u);
  headless::RunUntilIdle();
  EXPECT_EQ(owner_.commands, std::vector<UINT>{9670});
}

TEST_F(MenuTrackingTest, DismissalChoosesNothing) {
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  // All four ways of closing must look alike to the caller: result 0, no window left and no
  // command posted.
  const Case cases[] = {
      {"Esc", [] { headless::Key(VK_ESCAPE); }},
      {"a click outside", [] { headless::Click(MouseButton::Left, POINT{600, 600}); }},
      {"Alt", [] { headless::Key(VK_MENU); }},
      {"EndMenu", [] { EndMenu(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSteps steps;
    steps.Then(c.act);
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    EXPECT_TRUE(steps.AllRan());
    EXPECT_EQ(GetTrackedMenuWindow(0), nullptr);
  }
  headless::RunUntilIdle();
  EXPECT_TRUE(owner_.commands.empty());
}

TEST_F(MenuTrackingTest, KeyboardMovesOverSeparatorsAndChooses) {
  ScriptedSteps steps;
  // Down ×3 from nothing: HSB, the grey Hue (highlighted but not choosable), RGB (over the
  // separator); Enter chooses RGB.
  steps.Then([] { headless::Key(VK_DOWN); })
      .Then([] { headless::Key(VK_DOWN); })
      .Then([] { headless::Key(VK_RETURN); })  // on the grey item: nothing
      .Then([] { headless::Key(VK_DOWN); })
      .Then([] { headless::Key(VK_RETURN); });
  EXPECT_EQ(Track(TPM_RETURNCMD), 9674u);
  EXPECT_TRUE(steps.AllRan());

  ScriptedSteps wrap;
  // Up starts from the end of the list, so Enter chooses Reset at position 6.
  wrap.Then([] { headless::Key(VK_UP); }).Then([] { headless::Key(VK_RETURN); });  // up from nothing: the last
  EXPECT_EQ(Track(TPM_RETURNCMD), 9676u);
}

TEST_F(MenuTrackingTest, MnemonicsChooseOrCycle) {
  ScriptedSteps steps;
  steps.Then([] { headless::Type("v"); });  // unique: chooses Reverse at once
  EXPECT_EQ(Track(TPM_RETURNCMD), 9675u);

  ScriptedSteps shared;  // "R" marks RGB and Reset: the first press highlights, Enter chooses
  // The first press highlights RGB and the second moves on to Reset, hence 9676 and not 9674. With
  // a shared letter typing alone never chooses.
  shared.Then([] { headless::Type("r"); }).Then([] { headless::Type("r"); }).Then([] { headless::Key(VK_RETURN); });
  EXPECT_EQ(Track(TPM_RETURNCMD), 9676u);
}

TEST_F(MenuTrackingTest, CascadingSubmenuByMouseAndKeyboard) {
  HMENU models = GetSubMenu(menu_, 4);
  ScriptedSteps steps;
  steps.Then([&] { headless::MouseMove(ItemCentre(menu_, 4)); })
      .Then([&] {
        ASSERT_NE(GetTrackedMenuWindow(1), nullptr);  // hovering opened it beside its item
        RECT parent{}, sub{};
        GetWindowRect(GetTrackedMenuWindow(0), &parent);
        GetWindowRect(GetTrackedMenuWindow(1), &sub);
        // The submenu may overlap its parent's right edge by up to 4 pixels.
        EXPECT_GE(sub.left, parent.right - 4);
        headless::Click(MouseButton::Left, ItemCentre(models, 1));
      });
  EXPECT_EQ(Track(TPM_RETURNCMD), 3341u);
  // A submenu is announced to the owner with WM_INITMENUPOPUP just like the top menu.
  EXPECT_NE(std::find(owner_.initPopups.begin(), owner_.initPopups.end(), models), owner_.initPopups.end());

  ScriptedSteps keys;
  keys.Then([] { headless::Type("m"); })  // opens Color Model with its first item
      .Then([] { headless::Key(VK_LEFT); })  // closes it again
      .Then([] { EXPECT_EQ(GetTrackedMenuWindow(1), nullptr); headless::Key(VK_RIGHT); })
      .Then([] { headless::Key(VK_DOWN); })
      .Then([] { headless::Key(VK_ESCAPE); })  // closes the submenu only
      .Then([] { EXPECT_NE(GetTrackedMenuWindow(0), nullptr); headless::Key(VK_RIGHT); })
      .Then([] { headless::Key(VK_RETURN); });
  // Down had moved to the second entry, but Esc closed the submenu and Right opened it anew on its
  // first item. That is why Enter yields 3340 and not 3341.
  EXPECT_EQ(Track(TPM_RETURNCMD), 3340u);
  EXPECT_TRUE(keys.AllRan());
}

TEST_F(MenuTrackingTest, AlignmentFlagsPlaceTheMenu) {
  struct Case {
    UINT flags;
    int expectLeftFromX;  // in widths: 0 left, -1/2 centre, -1 right
  };
  for (const Case c : {Case{TPM_LEFTALIGN, 0}, Case{TPM_CENTERALIGN, 1}, Case{TPM_RIGHTALIGN, 2}}) {
    SCOPED_TRACE(c.flags);
    RECT r{};
    ScriptedSteps steps;
    steps.Then([&] {
      // The rectangle is read while the menu is open, because its window is gone once Track
      // returns.
      GetWindowRect(GetTrackedMenuWindow(0), &r);
      headless::Key(VK_ESCAPE);
    });
    Track(TPM_RETURNCMD | c.flags, 300, 120);
    const int w = RectWidth(r);
    // The case number picks the shift: 0 none, 1 half the width, 2 the full width. A menu 120 wide
    // would start at 300, 240 and 180.
    EXPECT_EQ(r.left, 300 - (c.expectLeftFromX == 0 ? 0 : c.expectLeftFromX == 1 ? w / 2 : w));
    EXPECT_EQ(r.top, 120);
  }
  // Near the screen's bottom right the menu stays on the screen, opening up and left.
  RECT r{};
  ScriptedSteps steps;
  steps.Then([&] {
    GetWindowRect(GetTrackedMenuWindow(0), &r);
    headless::Key(VK_ESCAPE);
  });
  // Five pixels from both edges leave no room for the menu to open down and right.
  Track(TPM_RETURNCMD, GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5);
  EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(MenuTrackingTest, GreyItemsAndTheDriverHook) {
  std::string error;
  EXPECT_FALSE(ChooseTrackedMenuCommand(9670, &error));
  EXPECT_NE(error.find("no menu is open"), std::string::npos);

  ScriptedSteps steps;
  steps.Then([&] { headless::Click(MouseButton::Left, ItemCentre(menu_, 1)); })  // grey: stays open
      .Then([&] {
        EXPECT_NE(GetTrackedMenu(), nullptr);
        EXPECT_FALSE(ChooseTrackedMenuCommand(9671, &error));
        EXPECT_EQ(error, "menu command 9671 is disabled");
        EXPECT_FALSE(ChooseTrackedMenuCommand(4242, &error));
        // 3341 belongs to the submenu, which no step has opened; the call finds it all the same
        // and ends the tracking with that command.
        EXPECT_TRUE(ChooseTrackedMenuCommand(3341, &error));  // at any depth
      });
  EXPECT_EQ(Track(TPM_RETURNCMD), 3341u);
}

TEST_F(MenuTrackingTest, BadArgumentsAndExhaustedScripts) {
  EXPECT_EQ(TrackPopupMenu(nullptr, TPM_RETURNCMD, 0, 0, 0, owner_.hwnd(), nullptr), 0);
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 0);
  // A menu without items has nothing to choose, so tracking ends at once with 0.
  HMENU empty = CreatePopupMenu();
  EXPECT_EQ(TrackPopupMenu(empty, TPM_RETURNCMD, 0, 0, 0, owner_.hwnd(), nullptr), 0);
  DestroyMenu(empty);
  // No input can ever come: the menu gives up as dismissed instead of hanging.
  EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
  EXPECT_EQ(GetTrackedMenuWindow(0), nullptr);
}

}  // namespace
