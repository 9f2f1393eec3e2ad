// The launcher: a top-level window of the windowing layer listing every dialog of the
// table (those not built yet marked so), the host's image as it stands, and Run, Save and
// Close buttons. Run opens the chosen dialog on the image with the launcher as its
// parent; Save writes the image to the output path.
#pragma once

#include <string>
#include <vector>

#include "dialog_table.h"
#include "host_image.h"

namespace qvp::automation {
class Script;
}

namespace qvdemo {

// The launcher's control IDs (scripts use them).
enum LauncherControl : int { kLauncherList = 100, kLauncherRun = 101, kLauncherSave = 102, kLauncherClose = 103 };

struct LauncherOptions {
    std::string input;      // shown in the title; "" for the sample
    std::string output;     // where Save writes
    bool overwrite = false; // output may be the input
};

// Runs the launcher's message loop until it is closed; answers the exit code. With a
// script, the loop runs under it (headless: the gallery's picture of the launcher) and a
// failed script answers kExitDialogFailed after printing its failures.
int RunLauncher(HostImage& image, const LauncherOptions& options, qvp::automation::Script* script = nullptr);

}  // namespace qvdemo
