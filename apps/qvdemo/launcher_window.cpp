/*
 * Runs a one-window editor around a HostImage that the caller owns. RunLauncher keeps the state in
 * a local Launcher, publishes it through g_launcher, builds the controls and enters the message
 * loop; LauncherProc turns button and list messages into open, save, run and undo actions that
 * work on that state. Actions that change the picture end in ShowImageChanged, which refreshes the
 * caption and the Undo button and asks for a repaint. Image replacement goes through Swap, so the
 * caller's object stays the same one and holds the final picture when the launcher returns.
 */
#include "launcher_window.h"

#include <cstdio>

#include "editor_files.h"
#include "host_run.h"
#include "platform/controls/basic/basic_controls.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/msgbox/message_box.h"
#include "platform/platform.h"
#include "qvdlg/qvdlg.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvdisplay.h"
#include "same_file.h"
#include "exit_codes.h"

namespace qvdemo {

namespace {

using namespace qvp;

constexpr int kList = kLauncherList, kRun = kLauncherRun, kSave = kLauncherSave, kClose = kLauncherClose;
constexpr int kStatus = kLauncherStatus;
// The step between buttons is the 68 pixel width plus a gap of 6.
constexpr int kMargin = 8, kListWidth = 270, kButtonHeight = 24, kButtonWidth = 68, kButtonStep = 74;
// 8 + 270 + 8 = 286: the picture starts one margin right of the list.
constexpr int kPictureLeft = kMargin * 2 + kListWidth;
constexpr const char* kClassName = "QvDemoLauncher";

// The image is borrowed from RunLauncher's caller; before_last_run is owned here and holds a
// single step of undo.
struct Launcher {
    HostImage* image = nullptr;
    LauncherOptions options;
    HWND window = nullptr, list = nullptr, status = nullptr, undo_button = nullptr;
    bool saved = true;
    HostImage before_last_run;  // what Undo restores; empty when there is nothing to undo
    std::string last_folder;     // where Open and Save As start
};

// Points at a local of RunLauncher, so it is valid just while that function runs; the helpers
// below dereference it unchecked.
Launcher* g_launcher = nullptr;  // one launcher per process

void SetStatus(const std::string& text) { SetWindowText(g_launcher->status, text.c_str()); }

// "qvdemo - photo.png (160 x 120, 24 bits)": the open file's name and what it holds.
void UpdateCaption()
{
    const std::string& input = g_launcher->options.input;
    const std::string name = input.empty() ? std::string("sample image") : FileNameOf(input);
    SetWindowText(g_launcher->window, ("qvdemo - " + name + " (" + g_launcher->image->Describe() + ")").c_str());
}

void UpdateUndo() { EnableWindow(g_launcher->undo_button, g_launcher->before_last_run.empty() ? FALSE : TRUE); }

void ShowImageChanged()
{
    UpdateCaption();
    UpdateUndo();
    // The whole client area is erased too, so a smaller picture leaves no rim of the larger one
    // before it.
    InvalidateRect(g_launcher->window, nullptr, TRUE);
}

// Maps the list's selection back to a table row through the item data stored when the list was
// filled. Answers null when nothing is selected or the stored number is outside the table.
const DialogRow* Selected()
{
    const LRESULT index = SendMessage(g_launcher->list, LB_GETCURSEL, 0, 0);
    if (index < 0)
        return nullptr;
    const LRESULT row = SendMessage(g_launcher->list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    const auto& table = DialogTable();
    return row >= 0 && static_cast<size_t>(row) < table.size() ? &table[static_cast<size_t>(row)] : nullptr;
}

void RunSelected()
{
    const DialogRow* row = Selected();
    if (!row) {
        SetStatus("Choose a dialog first.");
        return;
    }
    if (!row->make_session) {
        MessageBox(g_launcher->window, (std::string(row->name) + " is not available yet.").c_str(), "qvdemo",
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The image before this run, for Undo; kept only when the dialog changes it (OK).
    HostImage before;
    // The copy has to succeed before the dialog may touch the image; otherwise an applied change
    // could not be taken back.
    if (const int32_t rc = before.CopyFrom(*g_launcher->image); rc != QV_SUCCESS) {
        SetStatus("Not run: the image " + DescribeCode(rc) + " to keep for Undo.");
        return;
    }
    // No preset value and no script: the user works the dialog, with the launcher as its parent.
    const HostRunResult r = RunDialogOnImage(*row, *g_launcher->image, std::nullopt, g_launcher->window, false);
    if (r.code == QVDLG_OK) {
        g_launcher->saved = false;
        // After the swap `before` holds the older undo copy, which goes when the function returns;
        // hence one level of undo. On any other code the new copy is dropped instead and the
        // earlier undo step stays.
        g_launcher->before_last_run.Swap(before);
    }
    SetStatus(std::string(row->name) + ": " + DescribeDialogCode(r.code) + ".");
    ShowImageChanged();
}

void UndoLastRun()
{
    if (g_launcher->before_last_run.empty()) {
        SetStatus("Nothing to undo.");
        return;
    }
    g_launcher->image->Swap(g_launcher->before_last_run);
    // The swap left the undone picture here. Clearing it means there is no redo, and it makes
    // empty() true so that the button is disabled.
    g_launcher->before_last_run.Clear();
    SetStatus("The last dialog was undone.");
    ShowImageChanged();
}

void OpenImage()
{
    const std::optional<std::string> path = AskImagePath(g_launcher->window, false, g_launcher->last_folder, "");
    if (!path)
        return;
    // Remembered before loading, so the next file dialog starts in this folder even when the file
    // is refused.
    g_launcher->last_folder = FolderOf(*path);
    // Loading into a local keeps the current image intact until the file is known to be good.
    HostImage loaded;
    if (const int32_t rc = loaded.Load(*path); rc != QV_SUCCESS) {
        // The image as it was stays; the box names the file and the reason.
        const std::string text = "Cannot open " + *path + ":\nthe file " + DescribeCode(rc) +
                                 (rc == QV_ERR_NO_MEMORY ? " (the demo takes up to " + std::to_string(kMaxPixels) +
                                                               " pixels)."
                                                         : ".");
        MessageBox(g_launcher->window, text.c_str(), "qvdemo", MB_OK | MB_ICONEXCLAMATION);
        SetStatus("Not opened: " + FileNameOf(*path) + ".");
        return;
    }
    g_launcher->image->Swap(loaded);
    // The kept copy belongs to the previous file; Undo would otherwise put that picture under the
    // new file's name.
    g_launcher->before_last_run.Clear();
    g_launcher->options.input = *path;
    g_launcher->options.output = *path;
    // Input and output are now the same file, so SaveImage will ask before replacing it. A
    // permission to overwrite given at the start does not carry over to a file opened later.
    g_launcher->options.overwrite = false;
    g_launcher->saved = true;
    SetStatus("Opened " + FileNameOf(*path) + ".");
    ShowImageChanged();
}

// Writes the image to `path`; a JPEG name asks first when the alpha channel would be lost.
void SaveImageTo(const std::string& path)
{
    if (g_launcher->image->LosesAlpha(path)) {
        const std::string text = "JPEG cannot keep the image's transparency (alpha channel).\nSave " +
                                 FileNameOf(path) + " without it?";
        if (MessageBox(g_launcher->window, text.c_str(), "qvdemo", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            SetStatus("Not saved.");
            return;
        }
    }
    const int32_t rc = g_launcher->image->Save(path);
    if (rc == QV_SUCCESS) {
        g_launcher->saved = true;
        // Later plain saves go to the name that was last written; a failed save leaves the old
        // target. When SaveImage calls, `path` is options.output itself, and the self-assignment
        // is harmless for std::string.
        g_launcher->options.output = path;
        SetStatus("Saved " + path + ".");
    } else {
        // The temporary file is gone and an earlier file under that name is untouched.
        const std::string text = "Cannot save " + path + ":\nthe file " + DescribeCode(rc) + ".";
        MessageBox(g_launcher->window, text.c_str(), "qvdemo", MB_OK | MB_ICONEXCLAMATION);
        SetStatus(path + " " + DescribeCode(rc) + ".");
    }
}

void SaveImageAs()
{
    const std::string& current = g_launcher->options.output;
    const std::optional<std::string> path =
        AskImagePath(g_launcher->window, true, g_launcher->last_folder, FileNameOf(current));
    if (!path)
        return;  // the file dialog asked before replacing an existing file
    g_launcher->last_folder = FolderOf(*path);
    SaveImageTo(*path);
}

// Asks when the output is the opened file, however the two paths are spelled as far as SameFile
// can tell. The sample image has an empty input and so skips the question. The answer is not
// remembered: the next save to that file asks again.
void SaveImage()
{
    const LauncherOptions& o = g_launcher->options;
    if (!o.input.empty() && !o.overwrite && SameFile(o.input, o.output)) {
        const std::string text = FileNameOf(o.output) + " is the opened image. Replace it?";
        if (MessageBox(g_launcher->window, text.c_str(), "qvdemo", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            SetStatus("Not saved.");
            return;
        }
    }
    SaveImageTo(o.output);
}

void PaintPicture(HDC dc)
{
    const QvBitmap* bmp = g_launcher->image->bitmap();
    RECT client{};
    GetClientRect(g_launcher->window, &client);
    const int room_w = client.right - kPictureLeft - kMargin;
    // Takes off 48: a margin above, then a margin, the button row and a margin below.
    const int room_h = client.bottom - 2 * kMargin - kButtonHeight - kMargin;
    // Besides skipping a window too small to draw in, this keeps zero out of the divisions below.
    if (room_w <= 0 || room_h <= 0 || bmp->width <= 0 || bmp->height <= 0)
        return;
    // Fit the picture into the room, never enlarging it.
    int w = bmp->width, h = bmp->height;
    if (w > room_w || h > room_h) {
        // Compares the aspect ratios by cross-multiplying, in long long because the products can
        // exceed int. For 4000 x 1000 in a room of 400 x 300, 1200000 > 400000, so the width is
        // the limit: the height becomes 1000 * 400 / 4000 = 100 and the width 400.
        if (static_cast<long long>(w) * room_h > static_cast<long long>(h) * room_w) {
            h = static_cast<int>(static_cast<long long>(h) * room_w / w);
            w = room_w;
        } else {
            w = static_cast<int>(static_cast<long long>(w) * room_h / h);
            h = room_h;
        }
    }
    const QVRECT src{0, 0, bmp->width, bmp->height};
    const QVRECT dst{kPictureLeft, kMargin, kPictureLeft + w, kMargin + h};
    qvdsp_paint(dc, bmp, &src, nullptr, &dst, nullptr, SRCCOPY);
}

// Handles the commands, painting and the end of the loop; the rest goes to DefWindowProc.
LRESULT LauncherProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case kList:
            // The list also reports other events under this ID; they are swallowed without action.
            if (HIWORD(wp) == LBN_DBLCLK)
                RunSelected();
            return 0;
        case kRun: RunSelected(); return 0;
        case kSave: SaveImage(); return 0;
        case kLauncherOpen: OpenImage(); return 0;
        case kLauncherSaveAs: SaveImageAs(); return 0;
        case kLauncherUndo: UndoLastRun(); return 0;
        // Destroying the window brings WM_DESTROY, whose quit message ends the loop in
        // RunLauncher.
        case kClose: DestroyWindow(hwnd); return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(hwnd, &ps);
        PaintPicture(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Makes a visible child of the launcher window, which must exist already. Positions are in the
// parent's client coordinates, and the ID comes back in WM_COMMAND.
HWND Child(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id)
{
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, g_launcher->window,
                          ControlId(id), nullptr, nullptr);
}

}  // namespace

// Sets up in a fixed order: control classes, state, window, children, list contents, then the
// loop. The image must outlive the call.
int RunLauncher(HostImage& image, const LauncherOptions& options, qvp::automation::Script* script)
{
    EnsureBasicControlsRegistered();
    RegisterControlClasses();
    Launcher launcher;
    launcher.image = &image;
    launcher.options = options;
    launcher.last_folder = options.input.empty() ? std::string() : FolderOf(options.input);
    // Set before the window is created, because Child and the actions behind LauncherProc find
    // their state through it.
    g_launcher = &launcher;

    WNDCLASS wc{};
    wc.lpfnWndProc = LauncherProc;
    // A class brush may be a system colour index plus one, which tells index 0 apart from no
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kClassName;
    RegisterClass(&wc);

    const int width = 780, height = 420;
    launcher.window = CreateWindowEx(0, kClassName, "qvdemo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, width,
                                     height, nullptr, nullptr, nullptr, nullptr);
    if (!launcher.window) {
        std::fprintf(stderr, "qvdemo: cannot create the launcher window\n");
        g_launcher = nullptr;
        return kExitNoDisplay;
    }
    RECT client{};
    // The 780 x 420 above includes the frame and caption, so the layout is measured from the real
    // client area. It is computed once here.
    GetClientRect(launcher.window, &client);
    const int list_h = client.bottom - 3 * kMargin - kButtonHeight;
    // LBS_NOTIFY makes the list report double-clicks, which LauncherProc needs to start a dialog.
    launcher.list = Child(WC_LISTBOX, "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, kMargin, kMargin,
                          kListWidth, list_h, kList);
    const int by = client.bottom - kMargin - kButtonHeight;
    const struct {
        const char* text;
        int id;
        DWORD style;
    } kButtons[] = {
        {"&Open...", kLauncherOpen, 0}, {"&Save", kSave, 0},         {"Save &As...", kLauncherSaveAs, 0},
        {"&Undo", kLauncherUndo, 0},    {"&Run", kRun, BS_DEFPUSHBUTTON}, {"Close", kClose, 0},
    };
    int bx = kMargin;
    for (const auto& b : kButtons) {
        HWND button = Child(kButtonClass, b.text, WS_TABSTOP | b.style, bx, by, kButtonWidth, kButtonHeight, b.id);
        if (b.id == kLauncherUndo)
            launcher.undo_button = button;
        bx += kButtonStep;
    }
    // After six buttons bx is 8 + 6 * 74 = 452, so the text starts at 460 and takes the width left
    // up to the right margin.
    launcher.status = Child(kStaticClass, "Choose a dialog and press Run (or double-click it).", 0, bx + kMargin,
                            by + 4, client.right - bx - 2 * kMargin, kButtonHeight - 4, kStatus);
    UpdateCaption();
    UpdateUndo();

    const auto& table = DialogTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string label =
            std::string(table[i].name) + (table[i].make_session ? "" : "  (not available yet)");
        const LRESULT index = SendMessage(launcher.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
        // The table index travels with the item, so Selected need not rely on list position
        // matching table order.
        SendMessage(launcher.list, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(i));
    }
    SendMessage(launcher.list, LB_SETCURSEL, 0, 0);
    SetFocus(launcher.list);

    int rc = kExitOk;
    if (!script) {
        RunMessageLoop();
    } else {
        // The loop is passed in as a callable so that the script drives the same loop a user
        // would.
        const qvp::automation::RunResult run = qvp::automation::Run(*script, [] { RunMessageLoop(); });
        if (!run.ok) {
            std::fprintf(stderr, "qvdemo: the scripted launcher run went wrong:\n%s", run.message().c_str());
            rc = kExitDialogFailed;
        }
    }
    // Closing by the user has already destroyed the window; a loop that ended some other way
    // leaves it open. It has to be gone before its class can be unregistered.
    if (IsWindow(launcher.window))
        DestroyWindow(launcher.window);
    UnregisterClass(kClassName, nullptr);
    // The Launcher it points to dies on return.
    g_launcher = nullptr;
    return rc;
}

}  // namespace qvdemo
