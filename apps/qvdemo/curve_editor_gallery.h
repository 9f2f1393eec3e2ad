// The gallery's page of the curve editor (curves.html): the remap dialogs' curve editor in
// each mode, with a multi-point curve, a selected point, a mirrored curve and each channel's
// colour, in a small host dialog photographed headless. The editor is not exported: this
// page reaches it through the library's static twin.
#pragma once

#include <string>
#include <vector>

namespace qvdemo {

// Writes curve-editor.png and curves.html into `dir`; answers the problems met (none: empty).
std::vector<std::string> WriteCurveEditorGallery(const std::string& dir);

}  // namespace qvdemo
