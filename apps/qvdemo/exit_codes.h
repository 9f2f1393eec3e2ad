// The process exit codes of qvdemo (listed in --help).
#pragma once

namespace qvdemo {

enum ExitCode : int {
    kExitOk = 0,
    kExitDialogFailed = 1,   // the dialog was cancelled, failed, or a scripted run went wrong
    kExitUsage = 2,          // bad command line
    kExitBadInput = 3,       // the input image is missing, unreadable or corrupt
    kExitTooLarge = 4,       // the input image is too large
    kExitWriteFailed = 5,    // an output file or folder cannot be written
    kExitNoDisplay = 6,      // an interactive run was asked for without a display
    kExitNotAvailable = 7,   // the dialog is not built yet
};

}  // namespace qvdemo
