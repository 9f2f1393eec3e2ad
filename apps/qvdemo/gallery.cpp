/*
 * Runs the chosen dialogs on sample images under automation scripts and writes pictures, records
 * and an index page into one folder. Each combination of dialog, sample and setting gets its own
 * image, session and script, and leaves a GalleryEntry with the file names and problems from which
 * the index is made. The launcher and the two control pages follow. A problem in one run does not
 * stop the others; it only changes the exit code at the end.
 */
#include "gallery.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

#include "controls_gallery.h"
#include "curve_editor_gallery.h"
#include "dialog_table.h"
#include "exit_codes.h"
#include "gallery_page.h"
#include "host_image.h"
#include "launcher_window.h"
#include "preview_probe.h"
#include "qvdlg/qvdlg.h"
#include "qvplatform/qvp_automation.h"

namespace qvdemo {

namespace {

namespace qa = qvp::automation;

constexpr int kIdOk = 1;
constexpr int kVirtualKeyHome = 0x24, kVirtualKeyDown = 0x28;
constexpr unsigned kSettleMs = 100;   // the dialog paints and its previews fill
constexpr unsigned kPreviewMs = 500;  // the dialog's delayed preview refresh has run

// Creates each missing folder on the way: "a/b" makes "a" at the slash and "a/b" at the end. The
// slash is appended after the test, and the empty path before a leading slash is skipped.
bool MakeDirs(const std::string& dir)
{
    std::string path;
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!path.empty() && ::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
                return false;
        }
        if (i < dir.size())
            path += dir[i];
    }
    // EEXIST is also what mkdir answers when a plain file has the name, so the result is checked
    // to be a folder. An empty `dir` fails here.
    struct stat st{};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes to a temporary name in the same folder and renames it over the target, so the target
// holds either its old text or all of the new one.
bool WriteText(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".part~";
    FILE* f = std::fopen(temp.c_str(), "w");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that the stream is closed on every path; the rename is reached only
    // when write and close both succeeded.
    if (std::fclose(f) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string ResultText(int32_t rc)
{
    switch (rc) {
    case QVDLG_OK: return "100 (OK)";
    case QVDLG_CANCEL: return "101 (Cancel)";
    default: return std::to_string(rc);
    }
}

// One dialog on one sample. Fills `entry` with what was written and what went wrong.
void RunOne(const DialogRow& row, const SampleInfo& sample, const GallerySetting& setting,
            const GalleryOptions& options, GalleryEntry& entry)
{
    entry.dialog = row.name;
    entry.sample = sample.title + setting.title;
    // `stem` is used for the names kept in the entry, which are relative to the index page; `base`
    // adds the folder for writing.
    const std::string stem = std::string(row.slug) + "-" + sample.slug + setting.slug;
    const std::string base = options.dir + "/" + stem;

    HostImage image;
    // Without a sample there is nothing to run on, so this is the one problem that ends the run
    // early. Later ones are noted and the run goes on.
    if (int32_t rc = image.MakeSample(sample.kind, options.width, options.height); rc != QV_SUCCESS) {
        entry.problems.push_back("sample image: " + DescribeCode(rc));
        return;
    }
    // Saved before the dialog runs, because the "after" picture comes from this same image.
    if (image.Save(base + "-before.png") == QV_SUCCESS)
        entry.before_png = stem + "-before.png";
    else
        entry.problems.push_back("cannot write " + base + "-before.png");

    // Declared after `image` and so destroyed before it, which keeps the bitmap alive for as long
    // as the session has it.
    std::unique_ptr<DialogSession> session = row.make_session();
    session->Fill(image.bitmap());
    entry.record_before = session->RecordText();

    PreviewProbe preview;  // the host's preview callback, registered for the run
    const std::string shot = base + "-dialog.png";
    qa::Script user;
    // These calls only queue steps; they are played during qa::Run below. The extra shots are
    // queued ahead of the change of setting, and the longer wait lets the preview catch up before
    // the dialog's picture is taken. The OK click comes last, since it ends the dialog.
    user.wait(kSettleMs);
    session->AddGalleryShots(user, base);
    session->ChangeSetting(user, setting.value);
    user.wait(kPreviewMs).snapshot(qa::Target::ActiveDialog(), shot).click(kIdOk);
    int32_t rc = 0;
    // The export returns only when the dialog has closed, so the result, the record and the
    // preview count are read after this line.
    const qa::RunResult run = qa::Run(user, [&] { rc = session->Call(nullptr); });
    entry.result = ResultText(rc);
    entry.record_after = session->RecordText();
    entry.preview_calls = preview.calls();
    if (!run.ok)
        entry.problems.push_back("script: " + run.message());
    // Cancel counts as a problem too, as the script always presses OK.
    if (rc != QVDLG_OK)
        entry.problems.push_back("the export answered " + ResultText(rc));

    // The script writes this picture itself, so the entry names it only if the file is there.
    struct stat st{};
    if (::stat(shot.c_str(), &st) == 0)
        entry.dialog_png = stem + "-dialog.png";
    if (image.Save(base + "-after.png") == QV_SUCCESS)
        entry.after_png = stem + "-after.png";
    else
        entry.problems.push_back("cannot write " + base + "-after.png");

    const std::string record = "before\n" + entry.record_before + "\nafter (result " + entry.result + ")\n" +
                               entry.record_after;
    if (WriteText(base + "-record.txt", record))
        entry.record_txt = stem + "-record.txt";
    else
        entry.problems.push_back("cannot write " + base + "-record.txt");
}

// The launcher as a user meets it: the list, then the first dialog run from it with OK,
// the result shown and saved. Answers the pictures written.
std::vector<std::string> LauncherPictures(const GalleryOptions& options, const DialogRow& first)
{
    HostImage image;
    // An empty answer means failure, here and below; RunGallery counts it against the exit code.
    if (image.MakeSample(SampleKind::Rgb24, options.width, options.height) != QV_SUCCESS)
        return {};
    const std::string start = "launcher.png", after = "launcher-after-" + std::string(first.slug) + ".png";
    qa::Script user;
    user.wait(kSettleMs).snapshot(qa::Target::ActiveDialog(), options.dir + "/" + start);
    // The list holds every row in the table's order: Home, then Down to `first`'s line.
    user.click(kLauncherList).key(kVirtualKeyHome);
    // One Down for each row before `first`: none for the front row, two for the third. Rows are
    // compared by address, so `first` has to be a row of DialogTable itself and not a copy.
    for (const DialogRow& row : DialogTable()) {
        if (&row == &first)
            break;
        user.key(kVirtualKeyDown);
    }
    user.click(kLauncherRun);
    user.wait(kSettleMs);
    // This session serves only to queue the steps of its dialog's user and is gone after the
    // statement.
    first.make_session()->ChangeSetting(user, first.gallery_value);
    user.wait(kPreviewMs).click(kIdOk).wait(kSettleMs).click(kLauncherSave).wait(kSettleMs);
    user.snapshot(qa::Target::ActiveDialog(), options.dir + "/" + after).click(kLauncherClose);
    const LauncherOptions launcher{"", options.dir + "/launcher-result.png", false};
    if (RunLauncher(image, launcher, &user) != kExitOk)
        return {};
    return {start, after};
}

}  // namespace

// Answers kExitWriteFailed when the folder or the index cannot be written, kExitUsage for an
// unknown name, and kExitDialogFailed when everything was written but some part reported a
// problem.
int RunGallery(const GalleryOptions& options)
{
    if (!MakeDirs(options.dir)) {
        std::fprintf(stderr, "qvdemo: cannot create the folder %s\n", options.dir.c_str());
        return kExitWriteFailed;
    }
    std::vector<const DialogRow*> rows;
    // Only the full gallery probes the dialogs. A dialog asked for by name is run in any case, so
    // one that cannot run shows up as a failed entry.
    if (options.only.empty()) {
        rows = AvailableDialogs();
    } else {
        for (const std::string& name : options.only) {
            const DialogRow* row = FindDialog(name);
            // Names are checked before any dialog is run, so a mistyped one leaves no half-made
            // gallery.
            if (!row || !row->make_session) {
                std::fprintf(stderr, "qvdemo: no dialog \"%s\" the demo can run (see --list)\n", name.c_str());
                return kExitUsage;
            }
            rows.push_back(row);
        }
    }

    std::vector<GalleryEntry> entries;
    bool all_ok = true;
    for (const DialogRow* row : rows)
        for (const SampleInfo& sample : kSamples) {
            if (!(row->samples & SampleBit(sample.kind)))
                continue;
            // A short-lived session is asked for the settings; RunOne makes its own for every
            // picture, so no record carries over. The list comes back by value and thus outlives
            // the session that made it.
            for (const GallerySetting& setting :
                 row->make_session()->GallerySettings(SampleBits(sample.kind), row->gallery_value)) {
                // The reference holds only until the next emplace_back, which may move the
                // entries; it is not used beyond this pass.
                GalleryEntry& entry = entries.emplace_back();
                RunOne(*row, sample, setting, options, entry);
                std::printf("%-20s %-14s %s\n", row->name, entry.sample.c_str(),
                            entry.problems.empty() ? "ok" : entry.problems.front().c_str());
                all_ok = all_ok && entry.problems.empty();
            }
        }

    std::vector<std::string> launcher;
    if (!rows.empty()) {
        // The launcher starts with its first row selected, whichever dialogs the gallery ran.
        launcher = LauncherPictures(options, DialogTable().front());
        all_ok = all_ok && !launcher.empty();
    }

    // The shared controls on a page of their own, linked from the index.
    const std::vector<std::string> controls = WriteControlsGallery(options.dir);
    for (const std::string& problem : controls)
        std::fprintf(stderr, "qvdemo: shared controls: %s\n", problem.c_str());
    all_ok = all_ok && controls.empty();
    // The remap dialogs' curve editor, likewise.
    const std::vector<std::string> curves = WriteCurveEditorGallery(options.dir);
    for (const std::string& problem : curves)
        std::fprintf(stderr, "qvdemo: curve editor: %s\n", problem.c_str());
    all_ok = all_ok && curves.empty();

    const std::string index = options.dir + "/index.html";
    std::string page = GalleryPage(entries, launcher);
    // insert throws when rfind finds nothing, so GalleryPage's text must contain "</body>". The
    // second search finds the same tag, now behind the first link, which puts the curve editor's
    // link after the shared controls'.
    page.insert(page.rfind("</body>"), "<p><a href=\"controls.html\">The shared controls</a></p>\n");
    page.insert(page.rfind("</body>"), "<p><a href=\"curves.html\">The curve editor</a></p>\n");
    if (!WriteText(index, page)) {
        std::fprintf(stderr, "qvdemo: cannot write %s\n", index.c_str());
        return kExitWriteFailed;
    }
    std::printf("wrote %s (%zu dialogs, %zu runs)\n", index.c_str(), rows.size(), entries.size());
    // The index is in place by now, so a failing exit code still leaves a page on which the
    // problems of the runs can be looked up.
    return all_ok ? kExitOk : kExitDialogFailed;
}

}  // namespace qvdemo
