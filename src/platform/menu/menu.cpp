/*
 * Keeps menus in a table that owns them, finds items in a menu tree and reads the mnemonic letter
 * from a label. Items refer to submenus by handle, not by pointer, so searching and removing go
 * back to the table at every level. A submenu whose handle is gone is simply passed over.
 */
#include "platform/menu/menu.h"

#include <cwctype>
#include <map>

namespace qvp {

namespace {

struct MenuTable {
  std::map<uintptr_t, std::unique_ptr<Menu>> menus;
  // Handles are counters far from any address; they only grow, so a stale handle can
  // never name a later menu.
  uintptr_t next = 0x6D000010;
};

MenuTable& Table() {
  static MenuTable table;
  return table;
}

}  // namespace

// By position only this menu is searched; otherwise the walk goes depth first in item order and
// the first match wins. owner and position may be null and describe the menu that directly holds
// the item, which can be a submenu. They are left untouched when nothing is found.
MenuItem* Menu::Find(UINT item, UINT flags, Menu** owner, int* position) {
  if (flags & MF_BYPOSITION) {
    if (item >= items_.size()) return nullptr;
    if (owner) *owner = this;
    if (position) *position = static_cast<int>(item);
    return &items_[item];
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    MenuItem& it = items_[i];
    if (it.IsPopup()) {
      // A popup item answers to its submenu handle as its ID, as conventional.
      if (reinterpret_cast<uintptr_t>(it.submenu) == item) {
        if (owner) *owner = this;
        if (position) *position = static_cast<int>(i);
        return &it;
      }
      if (Menu* sub = LookupMenu(it.submenu)) {
        if (MenuItem* found = sub->Find(item, flags, owner, position)) return found;
      }
    } else if (!it.IsSeparator() && it.id == item) {
      if (owner) *owner = this;
      if (position) *position = static_cast<int>(i);
      return &it;
    }
  }
  return nullptr;
}

HMENU AddMenu(std::unique_ptr<Menu> menu) {
  MenuTable& t = Table();
  const uintptr_t h = t.next;
  // The first handles are 0x6D000010 and 0x6D000020.
  t.next += 0x10;
  t.menus.emplace(h, std::move(menu));
  return reinterpret_cast<HMENU>(h);
}

Menu* LookupMenu(HMENU handle) {
  MenuTable& t = Table();
  auto it = t.menus.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.menus.end() ? nullptr : it->second.get();
}

bool RemoveMenuObject(HMENU handle) {
  MenuTable& t = Table();
  auto it = t.menus.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.menus.end()) return false;
  // The entry leaves the table before its submenus are visited, while this local pointer keeps the
  // items alive for the loop. A menu that is reached again through its own submenus is then no
  // longer found, which ends the recursion.
  std::unique_ptr<Menu> menu = std::move(it->second);
  t.menus.erase(it);
  for (const MenuItem& item : menu->Items()) {
    if (item.flags & MF_POPUP) RemoveMenuObject(item.submenu);
  }
  return true;
}

char32_t MenuMnemonic(const std::string& text) {
  // Stops one short of the end, so a final lone '&' marks nothing. In "Save && E&xit" the pair is
  // skipped as a literal and the answer is 'x'.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[i + 1]);
    if (c < 0x80) return static_cast<char32_t>(std::towlower(c));
    // Decode one UTF-8 sequence.
    int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + 1 + len > text.size()) return 0;
    // The shift leaves just the payload bits of the lead byte. For C3 89, len is 2 and the mask
    // 0x1F, giving 3; the next byte adds 9, so cp is 0xC9.
    char32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + 1 + k]) & 0x3F);
    return static_cast<char32_t>(std::towlower(static_cast<wint_t>(cp)));
  }
  return 0;
}

}  // namespace qvp
