// Menu flags (MF_*), popup tracking flags (TPM_*) and the menu resource form, with the
// conventional names and values.
#pragma once

#include <span>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// How an item is named by the functions that take (menu, item, flags).
constexpr UINT MF_BYCOMMAND = 0x0000;    // item is a command ID, searched in submenus too
constexpr UINT MF_BYPOSITION = 0x0400;   // item is a zero-based position in this menu

// Item kinds and states (AppendMenu, InsertMenu, ModifyMenu, GetMenuState, resources).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;       // disabled and drawn grey
constexpr UINT MF_DISABLED = 0x0002;     // disabled, drawn normally
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;        // the item opens a submenu; its "ID" is the submenu handle
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;      // drawn bold
constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
// Old-style operation bits of ChangeMenu, kept for completeness of the numbering.
constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;  // the right button chooses too
constexpr UINT TPM_LEFTALIGN = 0x0000;    // x is the menu's left edge
constexpr UINT TPM_CENTERALIGN = 0x0004;  // x is its horizontal centre
constexpr UINT TPM_RIGHTALIGN = 0x0008;   // x is its right edge
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;     // no WM_INITMENUPOPUP / WM_MENUSELECT to the owner
constexpr UINT TPM_RETURNCMD = 0x0100;    // answer the chosen ID instead of posting WM_COMMAND

// The error answer of the state functions (CheckMenuItem, EnableMenuItem, GetMenuState).
constexpr UINT MENU_ITEM_NOT_FOUND = 0xFFFFFFFF;

// A menu resource as data: a menu bar (or plain menu) whose items are commands,
// separators (MF_SEPARATOR) and popups (MF_POPUP with their own items). Text may hold
// "&" before the mnemonic ("&&" for a literal one) and "\t" before an accelerator text.
struct MenuItemTemplate {
  constexpr MenuItemTemplate(UINT flags_ = MF_STRING, UINT id_ = 0, const char* text_ = "",
                             std::span<const MenuItemTemplate> items_ = {})
      : flags(flags_), id(id_), text(text_), items(items_) {}

  UINT flags;                                // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, ...
  UINT id;                                   // command ID; 0 for popups and separators
  const char* text;                          // UTF-8
  std::span<const MenuItemTemplate> items;   // a popup's items
};

struct MenuTemplate {
  UINT id = 0;                               // resource ID
  std::span<const MenuItemTemplate> items;
};

}  // namespace qvp
QVP_EXPORT_END
