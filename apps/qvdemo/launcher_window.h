// The launcher: a top-level window of the windowing layer listing every dialog of the
// table (those not built yet marked so), the host's image as it stands, and Run, Save and
// Close buttons. Run opens the chosen dialog on the image with the launcher as its
// parent; Save writes the image to the output path.
#pragma once

#include <string>
#include <vector>

#include "dialog_table.h"
#include "host_image.h"

namespace qvdemo {

struct LauncherOptions {
    std::string input;      // shown in the title; "" for the sample
    std::string output;     // where Save writes
    bool overwrite = false; // output may be the input
};

// Runs the launcher's message loop until it is closed; answers the exit code.
int RunLauncher(HostImage& image, const LauncherOptions& options);

}  // namespace qvdemo
