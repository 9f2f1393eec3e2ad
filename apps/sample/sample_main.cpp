// qvsample OUT.png: the sample window is a dialog built from a template through the
// framework classes; the automation driver plays a user who types a name, ticks the check
// box, takes a snapshot (OUT.png) and presses OK. Prints what the dialog handed back.
#include <cstdio>
#include <cstdlib>

#include "platform/dialog/dialog_defs.h"
#include "platform/platform.h"
#include "qvplatform/qvp_automation.h"
#include "sample_dialog.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    setenv("QV_BACKEND", "headless", 1);
    sample::UseSampleResources();

    namespace qa = qvp::automation;
    sample::SettingsDialog dialog;
    intptr_t result = 0;
    qa::Script user;
    user.click(sample::kNameEdit)
        .key('A', qa::kCtrl)
        .typeText("Headless Demo Run")  // longer than the limit: cut to 12 characters
        .click(sample::kShowGrid)
        .wait(100)
        .snapshot(qa::Target::ActiveDialog(), argv[1])
        .click(qvp::IDOK);
    const qa::RunResult run = qa::Run(user, [&] { result = dialog.DoModal(); });
    if (!run.ok) {
        std::fprintf(stderr, "qvsample: the scripted run failed:\n%s", run.message().c_str());
        return 1;
    }
    std::printf("dialog answered %ld: name \"%s\", show grid %d\nwrote %s\n", static_cast<long>(result),
                dialog.name.c_str(), dialog.showGrid, argv[1]);
    return result == qvp::IDOK ? 0 : 1;
}
