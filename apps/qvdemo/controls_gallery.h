// The gallery's page of the library's shared controls (controls.html): the bitmap buttons
// in each state, the image combo boxes, and the multi-thumb slider in its forms, each in a
// small host dialog photographed headless, so that they can be judged by eye. The controls
// are not exported: this page reaches them through the library's static twin.
#pragma once

#include <string>
#include <vector>

namespace qvdemo {

// Writes the pictures and controls.html into `dir`; answers the problems met (none: empty).
std::vector<std::string> WriteControlsGallery(const std::string& dir);

}  // namespace qvdemo
