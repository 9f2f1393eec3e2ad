// The stress binary (not part of ctest): sequences per dialog, 1000 by default.
// Usage: qvdlg_stress [--sequences N] [--first-seed S] [--dialog NAME] [--verbose]
// Replays one failure with --dialog NAME --first-seed SEED --sequences 1 --verbose.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qvdlgkernel/qvdlgkernel.h"
#include "stress/dialog_stress.h"

// Runs the chosen dialogs one after another, each with the same run of consecutive seeds, and goes
// on after a failure so that one run reports them all. The exit code is 0 when every sequence
// passed, 1 when some failed, and 2 for bad arguments or a kernel that did not start.
int main(int argc, char** argv)
{
    using namespace qvdlg::stress;
    int sequences = 1000;
    uint32_t first_seed = 1;
    std::string only;
    StressOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails this test and ends in the usage message.
        if (arg == "--sequences" && i + 1 < argc)
            sequences = std::atoi(argv[++i]);
        else if (arg == "--first-seed" && i + 1 < argc)
            first_seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--dialog" && i + 1 < argc)
            only = argv[++i];
        else if (arg == "--verbose")
            options.verbose = true;
        else {
            std::fprintf(stderr, "usage: %s [--sequences N] [--first-seed S] [--dialog NAME] [--verbose]\n", argv[0]);
            return 2;
        }
    }
    if (qvdk_init() != 1) {
        std::fprintf(stderr, "the dialog kernel did not start\n");
        return 2;
    }
    int failures = 0;
    for (const StressDialog& d : StressDialogs()) {
        if (!only.empty() && only != d.name)
            continue;
        int failed_here = 0;
        for (int n = 0; n < sequences; ++n) {
            // An empty string means the sequence passed. With --first-seed 5 and --sequences 3 the
            // seeds are 5, 6 and 7.
            const std::string failure = RunStressSequence(d, first_seed + static_cast<uint32_t>(n), options);
            if (!failure.empty()) {
                std::fprintf(stderr, "FAIL %s\n", failure.c_str());
                ++failed_here;
            }
        }
        std::printf("%-16s %d sequences, %d failed\n", d.name, sequences, failed_here);
        // Flushed per dialog, so finished results are not lost in the buffer if a later dialog
        // crashes.
        std::fflush(stdout);
        failures += failed_here;
    }
    qvdk_shutdown();
    return failures == 0 ? 0 : 1;
}
