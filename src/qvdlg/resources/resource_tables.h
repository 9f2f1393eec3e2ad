// The tables of the library's resource module. Each dialog's resources live in their own
// file and are listed in resource_tables.cpp; the tables are built at their first use, so
// that nothing depends on the order in which the library's files are initialised.
#pragma once

#include <span>

#include "platform/resources/resource_types.h"

namespace qvdlg {

std::span<const qvp::DialogTemplate> DialogTemplates();
std::span<const qvp::MenuTemplate> MenuTemplates();
std::span<const qvp::ToolbarTemplate> ToolbarTemplates();
std::span<const qvp::StringEntry> StringTable();
std::span<const qvp::CursorResource> CursorResources();
std::span<const qvp::BitmapResource> BitmapResources();

}  // namespace qvdlg
