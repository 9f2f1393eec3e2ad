// The launcher, a small editor: a top-level window of the windowing layer listing every
// dialog of the table (those not built yet marked so), the host's image as it stands, and
// Open..., Save, Save As..., Undo, Run and Close buttons. Open and Save As go through the
// library's file dialogs (PNG and JPEG, starting in the last folder used) and the caption
// names the open file; Run applies the chosen dialog to the image as it stands, so dialogs
// chain, and Undo takes the last applied one back. Save writes to the output path (the file
// last opened or saved as), asking first when that is the opened file; a file that cannot
// be opened is refused with a message box naming it and the reason, the image staying.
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
enum LauncherControl : int {
    kLauncherList = 100,
    kLauncherRun = 101,
    kLauncherSave = 102,
    kLauncherClose = 103,
    kLauncherStatus = 104,
    kLauncherOpen = 105,
    kLauncherSaveAs = 106,
    kLauncherUndo = 107,
};

struct LauncherOptions {
    std::string input;      // shown in the title; "" for the sample
    std::string output;     // where Save writes
    bool overwrite = false; // output may be the input without asking
};

// Runs the launcher's message loop until it is closed; answers the exit code. With a
// script, the loop runs under it (headless: the gallery's picture of the launcher) and a
// failed script answers kExitDialogFailed after printing its failures.
int RunLauncher(HostImage& image, const LauncherOptions& options, qvp::automation::Script* script = nullptr);

}  // namespace qvdemo
