// Popup menus on screen: TrackPopupMenu opens a menu at a point and runs a nested loop in
// which the mouse and the keyboard drive it, as on a classic desktop:
//  - the pointer highlights items; hovering (or clicking) a popup item opens its submenu
//    beside it; releasing a button over an enabled command chooses it;
//  - Up/Down move the highlight (skipping separators, wrapping), Home/End jump, Right or
//    Enter opens a submenu, Left closes one, Enter chooses, a mnemonic letter chooses the
//    item it marks (or moves between items sharing it), Esc closes one level;
//  - a press outside every open menu, Alt, or the owner going away dismisses the menu.
// The owner receives WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP (per opened menu),
// WM_MENUSELECT and WM_EXITMENULOOP unless TPM_NONOTIFY is given.
#pragma once

#include <string>

#include "platform/menu/menu_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Shows `menu` with (x, y) placed by the TPM_ alignment flags (kept on the screen) and
// tracks it until a choice or a dismissal. With TPM_RETURNCMD answers the chosen command
// (0 when dismissed); otherwise posts WM_COMMAND (MAKEWPARAM(id, 0), 0) to `owner` for a
// choice and answers TRUE. Answers 0 for a bad menu or owner, an empty menu, or while
// another menu is being tracked. `reserved` and `ignored` are kept for the classic form.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void* params);
// Ends the menu being tracked as a dismissal. FALSE when none is open.
BOOL EndMenu();

// The screen rectangle of item `position` of `menu` while it is open on screen
// (`hwnd` is accepted for the classic form and ignored). FALSE when it is not open.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* out);

// For the automation driver and tests.
// The menu being tracked (its top level), or null.
HMENU GetTrackedMenu();
// The window of open level `depth` (0 is the top level), or null.
HWND GetTrackedMenuWindow(int depth);
// Chooses command `id` (found at any depth of the tracked menu) as a click on it would.
// FALSE with a reason in *error when no menu is open or the command is missing, a popup,
// or disabled.
BOOL ChooseTrackedMenuCommand(UINT id, std::string* error);

}  // namespace qvp
QVP_EXPORT_END
