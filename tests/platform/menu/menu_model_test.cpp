/*
 * Checks menus as data, without showing them: loading from a template, looking items up, changing
 * their state and editing the tree. The fixture loads a fresh bar for each of its tests, and most
 * changes are made in the view menu two levels below it. Items are addressed by command, which
 * searches submenus too, or by position, which concerns the given menu alone. Attached submenus
 * belong to the menu above them, so destroying the bar ends them as well. The last tests do
 * without the fixture and cover bad handles and registered templates.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/menu/menu_api.h"

using namespace qvp;

namespace {

// The tests depend on the order here: the positions 0 to 4 are Hue, separator, Brightness, Wheel
// and RGB.
constexpr MenuItemTemplate kViewItems[] = {
    {MF_STRING, 3319, "HSB &Hue"},
    {MF_SEPARATOR},
    {MF_STRING, 3320, "HSB &Brightness"},
    {MF_STRING | MF_CHECKED, 3321, "HSB &Wheel"},
    {MF_STRING | MF_GRAYED, 3322, "&RGB\tCtrl+R"},
};
constexpr MenuItemTemplate kDisplayItems[] = {
    {MF_STRING, 3334, "&RGB"},
    {MF_STRING, 3335, "&HSB"},
};
constexpr MenuItemTemplate kContextItems[] = {
    {MF_POPUP, 0, "Color &Display", kDisplayItems},
    {MF_POPUP, 0, "Color &Model", kViewItems},
};
constexpr MenuItemTemplate kBar[] = {{MF_POPUP, 0, "_PopUpMenu", kContextItems}};
constexpr MenuTemplate kMenu{3301, kBar};

class MenuModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar_ = LoadMenuIndirect(&kMenu);
    // A handle borrowed from the bar; TearDown destroys only the bar, which takes the popup with
    // it.
    popup_ = GetSubMenu(bar_, 0);
  }
  void TearDown() override { DestroyMenu(bar_); }
  HMENU bar_ = nullptr;
  HMENU popup_ = nullptr;
};

TEST_F(MenuModelTest, LoadedMenuMirrorsItsTemplate) {
  ASSERT_TRUE(IsMenu(bar_));
  EXPECT_EQ(GetMenuItemCount(bar_), 1);
  ASSERT_NE(popup_, nullptr);
  EXPECT_EQ(GetMenuItemCount(popup_), 2);
  HMENU view = GetSubMenu(popup_, 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(GetMenuItemCount(view), 5);
  EXPECT_EQ(GetMenuItemID(view, 0), 3319u);
  EXPECT_EQ(GetMenuItemID(view, 1), 0u);           // separator
  EXPECT_EQ(GetMenuItemID(popup_, 0), 0xFFFFFFFFu);  // popup
  EXPECT_EQ(GetMenuState(view, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  // Looking up by command starts at the bar and descends two levels to find the item.
  EXPECT_EQ(GetMenuState(bar_, 3321, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(GetMenuState(bar_, 3322, MF_BYCOMMAND), MF_GRAYED);
  // For an item with a submenu the high byte of the state is the number of entries in it: 5 << 8
  // is 0x500, combined with MF_POPUP.
  EXPECT_EQ(GetMenuState(popup_, 1, MF_BYPOSITION), (5u << 8) | MF_POPUP);
  EXPECT_EQ(GetMenuStringValue(bar_, 3322, MF_BYCOMMAND), "&RGB\tCtrl+R");
  EXPECT_EQ(GetSubMenu(popup_, 5), nullptr);
  EXPECT_EQ(GetSubMenu(view, 0), nullptr);
}

TEST_F(MenuModelTest, CheckAndEnableAnswerThePreviousState) {
  struct Case {
    const char* name;
    UINT item, by;
  };
  // The same item by command from the top (searched through submenus) and by position.
  HMENU view = GetSubMenu(popup_, 1);
  // Command 3320 sits at position 2 of the view menu, so both rows address the same item.
  const Case cases[] = {{"by command from the bar", 3320, MF_BYCOMMAND}, {"by position", 2, MF_BYPOSITION}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A position is not searched for in submenus, so that case needs the view menu itself.
    HMENU m = c.by == MF_BYPOSITION ? view : bar_;
    // The calls undo each other in pairs, so the item ends as it began and the second case starts
    // from the same state.
    EXPECT_EQ(CheckMenuItem(m, c.item, c.by | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(m, c.item, c.by | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(m, c.item, c.by | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(m, c.item, c.by | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(view, 2, MF_BYPOSITION), MF_ENABLED | MF_UNCHECKED);
  }
  EXPECT_EQ(CheckMenuItem(bar_, 9999, MF_BYCOMMAND | MF_CHECKED), MENU_ITEM_NOT_FOUND);
  // The menu has five items, so position 5 is one past the last.
  EXPECT_EQ(EnableMenuItem(view, 5, MF_BYPOSITION | MF_GRAYED), MENU_ITEM_NOT_FOUND);
  EXPECT_EQ(GetMenuState(view, 9999, MF_BYCOMMAND), MENU_ITEM_NOT_FOUND);

  // Checks 3320 and clears the rest of the range, including 3321, which the template loads as
  // checked.
  EXPECT_TRUE(CheckMenuRadioItem(view, 3319, 3322, 3320, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(view, 3320, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(view, 3321, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(MenuModelTest, RemoveKeepsTheSubmenuDeleteDestroysIt) {
  HMENU display = GetSubMenu(popup_, 0);
  ASSERT_TRUE(RemoveMenu(popup_, 0, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(display));
  EXPECT_EQ(GetMenuItemCount(popup_), 1);
  // A removed submenu no longer hangs below the bar, so TearDown would not reach it; whoever
  // removed it destroys it.
  EXPECT_TRUE(DestroyMenu(display));

  // The view menu has moved from position 1 to 0 because the display entry before it is gone.
  HMENU view = GetSubMenu(popup_, 0);
  ASSERT_TRUE(DeleteMenu(popup_, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(view));
  EXPECT_EQ(GetMenuItemCount(popup_), 0);
}

TEST_F(MenuModelTest, ViewMenuLosesAnEntryAndTheSeparatorUnderIt) {
  HMENU view = GetSubMenu(popup_, 1);
  // The hue view is not offered: its entry goes, then the separator that moved up to 0.
  ASSERT_TRUE(DeleteMenu(bar_, 3319, MF_BYCOMMAND));
  ASSERT_TRUE(DeleteMenu(view, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(view), 3);
  EXPECT_EQ(GetMenuItemID(view, 0), 3320u);
  // The command no longer exists anywhere below the bar, so a second deletion fails.
  EXPECT_FALSE(DeleteMenu(bar_, 3319, MF_BYCOMMAND));
}

TEST_F(MenuModelTest, EditingItems) {
  HMENU view = GetSubMenu(popup_, 1);
  ASSERT_TRUE(ModifyMenu(view, 3320, MF_BYCOMMAND | MF_STRING, 3320, "HSB Brightness-based"));
  EXPECT_EQ(GetMenuStringValue(view, 3320, MF_BYCOMMAND), "HSB Brightness-based");
  // Inserts before the named item: Hue, separator, New, Brightness, which puts the new entry at
  // position 2.
  ASSERT_TRUE(InsertMenu(view, 3320, MF_BYCOMMAND | MF_STRING, 3399, "&New"));
  EXPECT_EQ(GetMenuItemID(view, 2), 3399u);
  // A position beyond the end appends. The menu holds six items by now, so the separator lands at
  // position 6.
  ASSERT_TRUE(InsertMenu(view, 99, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
  EXPECT_EQ(GetMenuState(view, 6, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  EXPECT_FALSE(InsertMenu(view, 4242, MF_BYCOMMAND | MF_STRING, 1, "x"));
  // A menu cannot become its own submenu, directly or through a descendant.
  EXPECT_FALSE(AppendMenu(view, MF_POPUP, reinterpret_cast<uintptr_t>(view), "loop"));
  // The view menu hangs below popup_, so attaching popup_ to it would close a circle.
  EXPECT_FALSE(AppendMenu(view, MF_POPUP, reinterpret_cast<uintptr_t>(popup_), "loop"));

  HMENU extra = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(extra, MF_STRING, 7, "Seven"));
  // From here on the view menu owns extra, so the test does not destroy it separately.
  ASSERT_TRUE(AppendMenu(view, MF_POPUP, reinterpret_cast<uintptr_t>(extra), "&More"));
  EXPECT_EQ(GetSubMenu(view, GetMenuItemCount(view) - 1), extra);
  EXPECT_EQ(GetMenuStringValue(bar_, 7, MF_BYCOMMAND), "Seven");
}

TEST_F(MenuModelTest, MenuStringIsCutAtACharacterBoundary) {
  HMENU m = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(m, MF_STRING, 1, "Grün"));
  char buf[4];
  EXPECT_EQ(GetMenuString(m, 1, nullptr, 0, MF_BYCOMMAND), 5);  // "ü" takes two bytes
  // Four bytes leave room for three and the terminator. The third byte would be the first half of
  // the two-byte letter, so the copy stops after two.
  EXPECT_EQ(GetMenuString(m, 1, buf, sizeof buf, MF_BYCOMMAND), 2);
  EXPECT_STREQ(buf, "Gr");
  // A missing item also empties the buffer, which still held the text of the call before.
  EXPECT_EQ(GetMenuString(m, 2, buf, sizeof buf, MF_BYCOMMAND), 0);
  EXPECT_STREQ(buf, "");
  DestroyMenu(m);
}

TEST(MenuHandleTest, BadHandlesAnswerTheFailureValues) {
  HMENU m = CreatePopupMenu();
  ASSERT_TRUE(DestroyMenu(m));
  // Null and a handle that was valid a moment ago must give the same answers.
  for (HMENU bad : {static_cast<HMENU>(nullptr), m}) {
    EXPECT_FALSE(IsMenu(bad));
    EXPECT_FALSE(DestroyMenu(bad));
    EXPECT_EQ(GetMenuItemCount(bad), -1);
    EXPECT_EQ(GetSubMenu(bad, 0), nullptr);
    EXPECT_EQ(CheckMenuItem(bad, 0, MF_BYPOSITION), MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(GetMenuItemID(bad, 0), 0xFFFFFFFFu);
    EXPECT_FALSE(AppendMenu(bad, MF_STRING, 1, "x"));
  }
  // A destroyed handle is never handed out again.
  HMENU next = CreatePopupMenu();
  EXPECT_NE(next, m);
  DestroyMenu(next);
}

TEST(MenuHandleTest, LoadMenuFindsRegisteredResources) {
  // LoadMenu finds the template by its number, 3301, so it has to be registered first.
  RegisterMenuTemplate(&kMenu);
  HMENU m = LoadMenu(nullptr, 3301);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetMenuStringValue(GetSubMenu(m, 0), 0, MF_BYPOSITION), "Color &Display");
  DestroyMenu(m);
  EXPECT_EQ(LoadMenu(nullptr, 4711), nullptr);
}

}  // namespace
