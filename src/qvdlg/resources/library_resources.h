// The dialog library's resource module ("qvdlg"): its dialog templates, menus, toolbars,
// string table, cursors and bitmaps, registered with the platform when the library loads.
#pragma once

#include "platform/resources/resource_module.h"

namespace qvdlg {

// The empty hidden template whose 50 × 50 dialog-unit rectangle, mapped to pixels, gives the
// library's dialog-unit ratio ("MS Sans Serif", 8 points).
constexpr qvp::UINT kUnitTemplateId = 751;
inline constexpr const char* kResourceModuleName = "qvdlg";

// The library's module handle (registered on first use and at load time).
qvp::HINSTANCE LibraryResources();

}  // namespace qvdlg
