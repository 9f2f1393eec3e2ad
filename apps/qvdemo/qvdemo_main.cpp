// qvdemo: a host program for the dialogs, written as an imaging host would be. See
// kHelpText (command_line.cpp) for what it does.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "command_line.h"
#include "dialog_table.h"
#include "exit_codes.h"
#include "gallery.h"
#include "host_image.h"
#include "host_run.h"
#include "launcher_window.h"
#include "platform/backend/backend.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"
#include "same_file.h"

namespace qvdemo {
namespace {

constexpr int kSampleWidth = 320, kSampleHeight = 240;

// A slug that matches no sample falls back to Rgb24 without a message.
SampleKind SampleNamed(const std::string& slug)
{
    for (const SampleInfo& s : kSamples)
        if (slug == s.slug)
            return s.kind;
    return SampleKind::Rgb24;
}

// Loads the input (or makes the sample); answers kExitOk or the exit code after a message.
int OpenImage(const CommandLine& cl, HostImage& image)
{
    if (cl.input.empty()) {
        const int32_t rc = image.MakeSample(SampleNamed(cl.sample), kSampleWidth, kSampleHeight);
        if (rc == QV_SUCCESS)
            return kExitOk;
        std::fprintf(stderr, "qvdemo: cannot make the sample image: %s\n", DescribeCode(rc).c_str());
        return kExitDialogFailed;
    }
    const int32_t rc = image.Load(cl.input);
    if (rc == QV_SUCCESS)
        return kExitOk;
    std::fprintf(stderr, "qvdemo: %s %s\n", cl.input.c_str(), DescribeCode(rc).c_str());
    if (rc == QV_ERR_NO_MEMORY)
        std::fprintf(stderr, "qvdemo: the demo takes pictures of up to %lld pixels\n", kMaxPixels);
    // An image that is too large gets its own exit code; other load failures count as bad input.
    return rc == QV_ERR_NO_MEMORY ? kExitTooLarge : kExitBadInput;
}

// Prints the reason itself, so callers just return a usage error. A sample has no input file to
// protect, and --overwrite waives the check.
bool RefusesToOverwriteInput(const CommandLine& cl)
{
    if (cl.input.empty() || cl.overwrite || !SameFile(cl.input, cl.output))
        return false;
    std::fprintf(stderr, "qvdemo: %s is the input image; give another -o OUT or --overwrite\n", cl.output.c_str());
    return true;
}

// With a display, a row counts as available when it has a session factory. Headless, that is not
// enough: the row must also be among those AvailableDialogs returns.
int ListDialogs()
{
    const bool probe = qvp::IsHeadlessBackend();
    const std::vector<const DialogRow*> available = probe ? AvailableDialogs() : std::vector<const DialogRow*>{};
    for (const DialogRow& row : DialogTable()) {
        bool ready = row.make_session != nullptr;
        if (probe) {
            ready = false;
            for (const DialogRow* a : available)
                ready = ready || a == &row;
        }
        std::printf("%-20s %-20s %s\n", row.slug, row.export_name, ready ? "available" : "not available yet");
    }
    return kExitOk;
}

// Runs one dialog on one image and writes the result. The name, availability and overwrite checks
// come before the image is loaded, so a bad command line fails early, and nothing is written
// unless the dialog ends with OK.
int RunDirect(const CommandLine& cl)
{
    const DialogRow* row = FindDialog(cl.dialog);
    if (!row) {
        std::fprintf(stderr, "qvdemo: no dialog named \"%s\" (see --list)\n", cl.dialog.c_str());
        return kExitUsage;
    }
    if (!row->make_session) {
        std::fprintf(stderr, "qvdemo: %s is not available yet\n", row->name);
        return kExitNotAvailable;
    }
    if (RefusesToOverwriteInput(cl))
        return kExitUsage;
    HostImage image;
    if (const int rc = OpenImage(cl, image); rc != kExitOk)
        return rc;
    // Without a display there is no user to press OK, so a script works the dialog.
    const bool scripted = qvp::IsHeadlessBackend();
    const HostRunResult r = RunDialogOnImage(*row, image, cl.value, nullptr, scripted);
    // A script failure is reported here but does not pick the exit code; the dialog's own code
    // below does.
    if (!r.failure.empty())
        std::fprintf(stderr, "qvdemo: the scripted run went wrong (is --value inside the dialog's range?):\n%s",
                     r.failure.c_str());
    if (r.code != QVDLG_OK) {
        std::fprintf(stderr, "qvdemo: %s %s; nothing written\n", row->name, DescribeDialogCode(r.code).c_str());
        // A dialog that could not run is told apart from one that ran and was cancelled or failed.
        return r.code == QVDLG_ERR_NOT_RUN ? kExitNotAvailable : kExitDialogFailed;
    }
    // A note rather than a question, unlike the launcher, as a command-line run should not stop to
    // ask.
    if (image.LosesAlpha(cl.output))
        std::fprintf(stderr, "qvdemo: note: JPEG cannot keep the alpha channel; %s is written without it\n",
                     cl.output.c_str());
    if (const int32_t rc = image.Save(cl.output); rc != QV_SUCCESS) {
        std::fprintf(stderr, "qvdemo: %s %s\n", cl.output.c_str(), DescribeCode(rc).c_str());
        return kExitWriteFailed;
    }
    std::printf("%s: %s\n%swrote %s\n", row->name, DescribeDialogCode(r.code).c_str(), r.record_after.c_str(),
                cl.output.c_str());
    return kExitOk;
}

// Needs a real display: it refuses a headless backend before any image is loaded.
int RunInteractive(const CommandLine& cl)
{
    if (qvp::IsHeadlessBackend()) {
        std::fprintf(stderr,
                     "qvdemo: no display (DISPLAY is not set, cannot be opened, or QV_BACKEND=headless);\n"
                     "        use --gallery DIR or DIALOG IMAGE -o OUT to run headless (see --help)\n");
        return kExitNoDisplay;
    }
    // A copy, because the parsed command line is const and the output may need a default.
    CommandLine with_output = cl;
    if (with_output.output.empty())
        with_output.output = "qvdemo-result.png";
    // Checked with the default filled in, so an input that is itself qvdemo-result.png is refused
    // as well.
    if (RefusesToOverwriteInput(with_output))
        return kExitUsage;
    HostImage image;
    if (const int rc = OpenImage(cl, image); rc != kExitOk)
        return rc;
    return RunLauncher(image, LauncherOptions{cl.input, with_output.output, cl.overwrite});
}

// Parses, starts the dialog kernel, runs one mode and shuts the kernel down. Help and usage errors
// return before the kernel is started, so they work even where it cannot be.
int Main(int argc, char** argv)
{
    std::string error;
    const std::optional<CommandLine> cl = ParseCommandLine(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "qvdemo: %s\n(qvdemo --help explains)\n", error.c_str());
        return kExitUsage;
    }
    if (cl->mode == CommandLine::Mode::Help) {
        std::fputs(kHelpText, stdout);
        return kExitOk;
    }
    // Replaces any value already in the environment, and does so before the kernel starts so that
    // the later calls see it.
    if (cl->mode == CommandLine::Mode::Gallery)
        setenv("QV_BACKEND", "headless", 1);  // the gallery is made without a display
    // A host initialises the dialog kernel once before any dialog and shuts it down at the end.
    if (qvdk_init() != QV_SUCCESS) {
        std::fprintf(stderr, "qvdemo: the dialog kernel cannot be initialised\n");
        return kExitDialogFailed;
    }
    int rc = kExitOk;
    switch (cl->mode) {
    case CommandLine::Mode::Gallery: rc = RunGallery(GalleryOptions{cl->gallery_dir, cl->only}); break;
    case CommandLine::Mode::List: rc = ListDialogs(); break;
    case CommandLine::Mode::Direct: rc = RunDirect(*cl); break;
    // Help has already returned, so what is left here is the interactive launcher.
    default: rc = RunInteractive(*cl); break;
    }
    // The modes return their exit codes instead of exiting, so this is reached after each of them,
    // and their local images are already destroyed by then.
    qvdk_shutdown();
    return rc;
}

}  // namespace
}  // namespace qvdemo

int main(int argc, char** argv) { return qvdemo::Main(argc, argv); }
