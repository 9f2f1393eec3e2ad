// Menus by handle: creating, loading from resources, editing and querying. Every function
// answers the conventional failure value (null, FALSE, 0 or 0xFFFFFFFF) for a handle that
// names no menu or an item that does not exist; none crashes.
//
// An item is named by (item, flags): with MF_BYPOSITION a zero-based position in that
// menu, otherwise (MF_BYCOMMAND) a command ID searched depth first through the submenus.
#pragma once

#include <string>

#include "platform/menu/menu_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

HMENU CreateMenu();        // an empty menu bar
HMENU CreatePopupMenu();   // an empty popup menu
// Destroys the menu and the submenus of its popup items.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// Builds a menu from resource data. The result is a menu bar whose items are the
// template's top-level items; dialogs take its popups with GetSubMenu(menu, 0).
HMENU LoadMenuIndirect(const MenuTemplate* menuTemplate);
// Finds menu resource `id` in the module (null: the current resource module) and builds it.
// Null when there is no such resource.
HMENU LoadMenu(HINSTANCE instance, UINT id);
// Where LoadMenu looks resources up. The resource layer installs its finder once; a
// module argument of null means its current resource module.
using MenuResourceFinder = const MenuTemplate* (*)(HINSTANCE instance, UINT id);
void SetMenuResourceFinder(MenuResourceFinder finder);
// A fallback list for modules without a finder (tests, small programs): LoadMenu looks
// here when the finder is absent or finds nothing. The template must outlive its use.
void RegisterMenuTemplate(const MenuTemplate* menuTemplate);

// Adding and changing items. `flags` is MF_STRING, MF_SEPARATOR or MF_POPUP plus state bits;
// for MF_POPUP `idOrSubmenu` is the submenu handle, which the item then owns.
BOOL AppendMenu(HMENU menu, UINT flags, uintptr_t idOrSubmenu, const char* text);
// Inserts before the item named by (position, flags & MF_BYPOSITION); with MF_BYPOSITION a
// position past the end appends; by command, an ID that is not found fails.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, uintptr_t idOrSubmenu, const char* text);
// Replaces kind, state, ID and text of an item (a popup's old submenu is destroyed when it
// is replaced by another).
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, uintptr_t idOrSubmenu, const char* text);
// Removes an item; a popup item's submenu survives (the caller may still use it).
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// Removes an item and destroys its submenu.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);

// State. Check and enable answer the previous state (MF_CHECKED/MF_UNCHECKED, or
// MF_ENABLED/MF_GRAYED/MF_DISABLED) or 0xFFFFFFFF when the item does not exist.
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);   // flags: MF_CHECKED or MF_UNCHECKED
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);  // flags: MF_ENABLED, MF_GRAYED or MF_DISABLED
// Checks `check` and unchecks every other item from `first` to `last` (radio group).
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// The item's flags; for a popup item the submenu's item count in the high byte.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// Queries.
int GetMenuItemCount(HMENU menu);                 // -1 for a bad handle
UINT GetMenuItemID(HMENU menu, int position);     // 0xFFFFFFFF for a popup or a bad position
HMENU GetSubMenu(HMENU menu, int position);       // null unless that item is a popup
// Copies the item's text (with its "&" and "\t" as stored) into buffer, cut to size - 1
// bytes at a character boundary; answers the copied length, or with a null buffer the
// full length; 0 when the item does not exist.
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);
std::string GetMenuStringValue(HMENU menu, UINT item, UINT flags);

}  // namespace qvp
QVP_EXPORT_END
