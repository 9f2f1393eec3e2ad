// The tables of the library's resource module. Each dialog's resources live in their own
// file and are listed here.
#pragma once

#include <span>

#include "platform/resources/resource_types.h"

namespace qvdlg {

extern const std::span<const qvp::DialogTemplate> kDialogTemplates;
extern const std::span<const qvp::MenuTemplate> kMenuTemplates;
extern const std::span<const qvp::ToolbarTemplate> kToolbarTemplates;
extern const std::span<const qvp::StringEntry> kStringTable;
extern const std::span<const qvp::CursorResource> kCursorResources;
extern const std::span<const qvp::BitmapResource> kBitmapResources;

}  // namespace qvdlg
