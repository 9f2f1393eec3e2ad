/*
 * Implements menus by handle: each call resolves its handle through LookupMenu, finds the item it
 * names and reads or edits it in place in the menu's item vector. New items come from MakeItem for
 * the editing calls and from Build for resource templates, and both reduce the caller's flags to
 * the bits an item may store. Detach serves both ways of removing an item. Two file-level
 * variables, the finder and the list of registered templates, matter only to LoadMenu.
 */
#include "platform/menu/menu_api.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/menu/menu.h"

namespace qvp {

namespace {

// Addressing bits must not end up in an item, so MF_BYPOSITION is absent: flags of 0x0409 are
// stored as 0x0009 (checked and grayed).
constexpr UINT kStoredBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK |
                             MF_HILITE | MF_SEPARATOR | MF_DEFAULT | MF_RIGHTJUSTIFY;

MenuResourceFinder g_finder = nullptr;

std::vector<const MenuTemplate*>& Registered() {
  static std::vector<const MenuTemplate*> list;
  return list;
}

// Recurses for popups. A submenu is filled before AddMenu gives it a handle, and a popup's
// template ID is ignored, so its item keeps ID 0.
void Build(Menu& menu, std::span<const MenuItemTemplate> items) {
  for (const MenuItemTemplate& t : items) {
    MenuItem item;
    item.flags = t.flags & kStoredBits;
    item.text = t.text ? t.text : "";
    if (t.flags & MF_POPUP) {
      auto sub = std::make_unique<Menu>(true);
      Build(*sub, t.items);
      item.submenu = AddMenu(std::move(sub));
    } else if (!(t.flags & MF_SEPARATOR)) {
      item.id = t.id;
    }
    menu.Items().push_back(std::move(item));
  }
}

// Visits the commands of the whole tree, depth first. Popups and separators are never passed to
// fn, and a popup whose handle no longer names a menu is skipped.
template <typename Fn>
void ForEachCommand(Menu& menu, Fn&& fn) {
  for (MenuItem& it : menu.Items()) {
    if (it.IsPopup()) {
      if (Menu* sub = LookupMenu(it.submenu)) ForEachCommand(*sub, fn);
    } else if (!it.IsSeparator()) {
      fn(it);
    }
  }
}

// True when `inner` is `menu` or is reachable from it through popup items.
bool Reaches(const Menu* menu, const Menu* inner) {
  // Equality comes first so that a menu offered as its own submenu also counts as a cycle.
  if (menu == inner) return true;
  for (const MenuItem& it : menu->Items()) {
    if (!it.IsPopup()) continue;
    const Menu* sub = LookupMenu(it.submenu);
    if (sub && Reaches(sub, inner)) return true;
  }
  return false;
}

// Fills an item from the (flags, idOrSubmenu, text) arguments; false when a popup's
// submenu is not a menu or would make a cycle.
bool MakeItem(Menu* holder, UINT flags, uintptr_t idOrSubmenu, const char* text, MenuItem* out) {
  MenuItem item;
  // MF_HILITE is masked out although it is a stored bit, so callers of the editing functions
  // cannot set a highlight; its value 0x0080 is also that of MF_CHANGE.
  item.flags = flags & kStoredBits & ~MF_HILITE;
  if (flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(idOrSubmenu);
    Menu* subMenu = LookupMenu(sub);
    if (subMenu == nullptr || Reaches(subMenu, holder)) return false;  // a cycle would never end
    item.submenu = sub;
  } else if (!(flags & MF_SEPARATOR)) {
    item.id = static_cast<UINT>(idOrSubmenu);
    item.text = text ? text : "";
  }
  // A popup with null text keeps the empty string, and a separator gets neither ID nor text. The
  // output is written only on success.
  if ((flags & MF_POPUP) && text) item.text = text;
  *out = std::move(item);
  return true;
}

bool Detach(HMENU menu, UINT item, UINT flags, bool destroySubmenu) {
  Menu* m = LookupMenu(menu);
  if (m == nullptr) return false;
  Menu* owner = nullptr;
  int pos = -1;
  if (m->Find(item, flags, &owner, &pos) == nullptr) return false;
  // Copied before the erase, which destroys the element, because the submenu handle is still
  // needed. Erasing before destroying means the owner never lists a submenu that is already gone.
  const MenuItem removed = owner->Items()[static_cast<size_t>(pos)];
  owner->Items().erase(owner->Items().begin() + pos);
  if (destroySubmenu && (removed.flags & MF_POPUP)) RemoveMenuObject(removed.submenu);
  return true;
}

// The result points into the owning menu's vector, so it must not be kept across an insertion or
// removal there.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags) {
  Menu* m = LookupMenu(menu);
  return m ? m->Find(item, flags) : nullptr;
}

}  // namespace

HMENU CreateMenu() { return AddMenu(std::make_unique<Menu>(false)); }
HMENU CreatePopupMenu() { return AddMenu(std::make_unique<Menu>(true)); }
BOOL DestroyMenu(HMENU menu) { return RemoveMenuObject(menu) ? TRUE : FALSE; }
BOOL IsMenu(HMENU menu) { return LookupMenu(menu) ? TRUE : FALSE; }

HMENU LoadMenuIndirect(const MenuTemplate* menuTemplate) {
  // LoadMenu relies on this to turn a resource that was not found into a null handle.
  if (menuTemplate == nullptr) return nullptr;
  auto menu = std::make_unique<Menu>(false);
  Build(*menu, menuTemplate->items);
  return AddMenu(std::move(menu));
}

HMENU LoadMenu(HINSTANCE instance, UINT id) {
  // The finder has precedence. The registered list is matched by ID alone, without regard to the
  // instance.
  const MenuTemplate* found = g_finder ? g_finder(instance, id) : nullptr;
  if (found == nullptr) {
    for (const MenuTemplate* t : Registered()) {
      if (t->id == id) found = t;
    }
  }
  return LoadMenuIndirect(found);
}

void SetMenuResourceFinder(MenuResourceFinder finder) { g_finder = finder; }

void RegisterMenuTemplate(const MenuTemplate* menuTemplate) {
  if (menuTemplate == nullptr) return;
  auto& list = Registered();
  // One entry per ID: a later registration replaces the earlier one, and registering the same
  // template twice leaves it listed once.
  std::erase_if(list, [&](const MenuTemplate* t) { return t->id == menuTemplate->id; });
  list.push_back(menuTemplate);
}

BOOL AppendMenu(HMENU menu, UINT flags, uintptr_t idOrSubmenu, const char* text) {
  Menu* m = LookupMenu(menu);
  MenuItem item;
  if (m == nullptr || !MakeItem(m, flags, idOrSubmenu, text, &item)) return FALSE;
  m->Items().push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, uintptr_t idOrSubmenu, const char* text) {
  Menu* m = LookupMenu(menu);
  MenuItem item;
  if (m == nullptr || !MakeItem(m, flags, idOrSubmenu, text, &item)) return FALSE;
  Menu* owner = m;
  int pos = -1;
  if (flags & MF_BYPOSITION) {
    // Clamping makes any large position mean the end: with 3 items, 0xFFFFFFFF becomes 3.
    pos = static_cast<int>(std::min<size_t>(position, m->Items().size()));
  } else if (m->Find(position, MF_BYCOMMAND, &owner, &pos) == nullptr) {
    return FALSE;
  }
  owner->Items().insert(owner->Items().begin() + pos, std::move(item));
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, uintptr_t idOrSubmenu, const char* text) {
  Menu* m = LookupMenu(menu);
  if (m == nullptr) return FALSE;
  Menu* owner = nullptr;
  // Only the addressing bit goes to Find; the other flags describe the replacement. Everything is
  // validated before the old item is touched.
  MenuItem* target = m->Find(item, flags & MF_BYPOSITION, &owner);
  MenuItem replacement;
  if (target == nullptr || !MakeItem(owner, flags & ~MF_BYPOSITION, idOrSubmenu, text, &replacement)) return FALSE;
  // Passing the same submenu handle again keeps that submenu alive, so a popup can be renamed or
  // grayed. Turning a popup into a command leaves the replacement's handle null, which destroys
  // the old submenu.
  if ((target->flags & MF_POPUP) && target->submenu != replacement.submenu) RemoveMenuObject(target->submenu);
  *target = std::move(replacement);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) { return Detach(menu, item, flags, false) ? TRUE : FALSE; }
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) { return Detach(menu, item, flags, true) ? TRUE : FALSE; }

UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = FindItem(menu, item, flags);
  if (it == nullptr) return MENU_ITEM_NOT_FOUND;
  const UINT previous = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = FindItem(menu, item, flags);
  if (it == nullptr) return MENU_ITEM_NOT_FOUND;
  const UINT previous = it->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so MF_ENABLED (0) clears them. An item with 0x0009 given
  // MF_DISABLED becomes 0x000A, and the answer is 0x0001.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  Menu* m = LookupMenu(menu);
  if (m == nullptr || first > last || check < first || check > last) return FALSE;
  if (flags & MF_BYPOSITION) {
    if (last >= m->Items().size()) return FALSE;
    // The range includes both ends: first 2, last 4 and check 3 leave only position 3 checked
    // among the three.
    for (UINT p = first; p <= last; ++p) {
      MenuItem& it = m->Items()[p];
      it.flags = (it.flags & ~MF_CHECKED) | (p == check ? MF_CHECKED : 0);
    }
    return TRUE;
  }
  // Fails before changing anything when the ID to check does not exist, so a group is not left
  // with nothing checked. The walk after it covers submenus too, so IDs in the range change
  // wherever they sit in the tree.
  if (m->Find(check, MF_BYCOMMAND) == nullptr) return FALSE;
  ForEachCommand(*m, [&](MenuItem& it) {
    if (it.id >= first && it.id <= last) it.flags = (it.flags & ~MF_CHECKED) | (it.id == check ? MF_CHECKED : 0);
  });
  return TRUE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = FindItem(menu, item, flags);
  if (it == nullptr) return MENU_ITEM_NOT_FOUND;
  UINT state = it->flags & kStoredBits;
  if (it->IsPopup()) {
    const Menu* sub = LookupMenu(it->submenu);
    const UINT count = sub ? static_cast<UINT>(std::min<size_t>(sub->Items().size(), 0xFF)) : 0;
    // The count is capped at 255 to fit its byte, and item flags above the low byte give way to
    // it: a grayed popup (0x11) with 5 items answers 0x0511.
    state = (count << 8) | (state & 0xFF);
  }
  return state;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = LookupMenu(menu);
  return m ? static_cast<int>(m->Items().size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = LookupMenu(menu);
  if (m == nullptr || position < 0 || static_cast<size_t>(position) >= m->Items().size()) return 0xFFFFFFFF;
  const MenuItem& it = m->Items()[static_cast<size_t>(position)];
  // Tests the bare flag rather than IsPopup(), so a popup item without a submenu handle also
  // answers 0xFFFFFFFF.
  if (it.flags & MF_POPUP) return 0xFFFFFFFF;
  return it.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = LookupMenu(menu);
  if (m == nullptr || position < 0 || static_cast<size_t>(position) >= m->Items().size()) return nullptr;
  const MenuItem& it = m->Items()[static_cast<size_t>(position)];
  return it.IsPopup() ? it.submenu : nullptr;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  MenuItem* it = FindItem(menu, item, flags);
  if (it == nullptr) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  const std::string& text = it->text;
  if (buffer == nullptr) return static_cast<int>(text.size());
  if (size <= 0) return 0;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  // When text[n], the first byte left out, is a UTF-8 continuation byte, the cut would split a
  // character, so n moves back to its lead byte. For "aé" (61 C3 A9) and size 3, n goes from 2 to
  // 1 and only "a" is copied.
  if (n < text.size()) {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

std::string GetMenuStringValue(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = FindItem(menu, item, flags);
  return it ? it->text : std::string();
}

}  // namespace qvp
