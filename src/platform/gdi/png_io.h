// PNG files of surfaces (libpng): 8-bit RGB, no alpha.
#pragma once

#include <optional>

#include "platform/gdi/surface.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

[[nodiscard]] bool SavePng(const Surface& surface, const char* path);  // false on any error
// Any PNG libpng reads (grey, palette, 16-bit, alpha dropped); nullopt on a bad or missing file.
[[nodiscard]] std::optional<Surface> LoadPng(const char* path);

}  // namespace qvp
QVP_EXPORT_END
