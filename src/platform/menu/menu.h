// The object behind a menu handle: an ordered list of items, each a command, a separator
// or a popup that owns a submenu. Handles come from one table, so a destroyed menu's
// handle names nothing afterwards (it is never reused for another menu).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/menu/menu_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

struct MenuItem {
  UINT flags = MF_STRING;   // kind and state bits (MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, ...)
  UINT id = 0;              // command ID (0 for popups and separators)
  std::string text;         // UTF-8 with "&" mnemonics and an optional "\t" accelerator part
  HMENU submenu = nullptr;  // owned by this item when MF_POPUP

  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool IsPopup() const { return (flags & MF_POPUP) != 0 && submenu != nullptr; }
  bool IsEnabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
};

class Menu {
 public:
  explicit Menu(bool popup) : popup_(popup) {}

  bool IsPopup() const { return popup_; }
  std::vector<MenuItem>& Items() { return items_; }
  const std::vector<MenuItem>& Items() const { return items_; }

  // The item that (item, MF_BYCOMMAND / MF_BYPOSITION) names: by command the search goes
  // depth first into submenus, and *owner receives the menu that holds it. Null when none.
  MenuItem* Find(UINT item, UINT flags, Menu** owner = nullptr, int* position = nullptr);

 private:
  bool popup_;
  std::vector<MenuItem> items_;
};

// The handle table.
HMENU AddMenu(std::unique_ptr<Menu> menu);
Menu* LookupMenu(HMENU handle);                 // null for a handle that names no menu
// Removes the menu and, recursively, the submenus its popup items own.
bool RemoveMenuObject(HMENU handle);

// The mnemonic of a text: the character after a single "&", lower-cased (0 when none).
char32_t MenuMnemonic(const std::string& text);

}  // namespace qvp
QVP_EXPORT_END
