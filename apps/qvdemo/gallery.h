// Gallery mode: every available dialog on every built-in sample under a short script of a
// user (change the setting, wait for the preview, press OK), written to a folder with an
// index.html that shows the dialog, Before, After and the record side by side.
#pragma once

#include <string>
#include <vector>

namespace qvdemo {

struct GalleryOptions {
    std::string dir;
    std::vector<std::string> only;  // dialog names; empty: every available dialog
    int width = 200, height = 150;  // sample size
};

// Answers the process exit code (0 when every run closed with OK and every file was written).
int RunGallery(const GalleryOptions& options);

}  // namespace qvdemo
