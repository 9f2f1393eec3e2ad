// Template 7100 and menu 7122 of the Halftone dialog. The template: the Before and After
// previews on top (as on the adjustment frame), the angle group with its box and track bar
// beside the type list and the dimension combo's placeholder, then the list area between
// the separators 7124 and 7125 (Available list, the Add / Remove / Add All / Remove All
// buttons with the split button, Selected list, the small viewer's placeholder and the
// hint), and OK, Cancel and Help in a row under it. Without an image set the dialog hides
// the list area and closes the gap. Menu 7122: one popup, "&Before" 7101 and "&After" 7103.
#pragma once

#include "platform/menu/menu_defs.h"
#include "platform/resources/resource_types.h"

namespace qvdlg {

extern const qvp::DialogTemplate kHalftoneTemplate;
extern const qvp::MenuTemplate kHalftoneMenu;

}  // namespace qvdlg
