// The Brightness dialog on a real X display: a host window of another toolkit (a bare X
// window) owns it through WrapNativeParent; a second thread, with its own X connection,
// checks the window-manager hints, drags the track bar's thumb, moves it on with a key,
// types a value into the box and presses OK with XTest's
// synthetic input; the record and the host's bitmap must come back changed.
//
// With --lose-display the X server (process QV_X11_TEST_XVFB_PID) is killed while the dialog
// runs: the dialog must end as Cancel would, promptly, with the record and bitmap untouched.
//
// Run by scripts/x11-test.sh under Xvfb; not part of the headless test suites. Exit code 0
// when every check passed. QV_X11_TEST_SHOT=file.ppm saves the screen after the drag.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef CursorShape

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/x11/native_parent.h"
#include "platform/backend/x11/x11_backend.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/sys_color.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/system/clipboard.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"
#include "x11_test_support.h"
#include "x11_user.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kEventDeadline = std::chrono::seconds(10);

using x11test::Check;
using x11test::g_failures;
using x11test::Sum;

// What the dialog's thread tells the driver: where to press, and how far the value went.
struct Shared {
    std::mutex m;
    std::condition_variable cv;
    bool ready = false;
    unsigned long dialogXid = 0;
    qvp::POINT thumb{}, ok{}, edit{};
    int position = 0;
    bool finished = false;
    qvp::POINT captionPoint{};                   // in the dialog's X window
    unsigned long captionPixel = 0;              // 0xRRGGBB the caption must show there
    bool sharedMemory = false;                   // the backend presents through MIT-SHM
    bool hostOwnsClipboard = false;              // the driver took CLIPBOARD: read it
    std::optional<std::string> clipboardRead;    // what the dialog's side read
};

constexpr int kTypedValue = 250;
constexpr const char* kOurText = "Brightness \xC2\xB1 5 \xE2\x9C\x93";     // "± 5 ✓"
constexpr const char* kHostText = "from the host \xC3\xA4\xC3\xB6";        // "äö"
Shared g_shared;

// Runs inside the dialog's modal loop (a thread timer): finds the dialog, its track bar and
// its OK button, and reports the track bar's position on every tick.
void Probe(qvp::HWND, qvp::UINT, qvp::UINT_PTR, qvp::DWORD)
{
    using namespace qvp;
    const HWND dialog = GetActiveWindow();
    if (!dialog) return;
    HWND track = nullptr, edit = nullptr;
    EnumChildWindows(dialog, [&](HWND child) {
        char cls[64] = {};
        GetClassName(child, cls, sizeof cls);
        if (std::string(cls) == "msctls_trackbar32") track = child;
        if (strcasecmp(cls, "Edit") == 0) edit = child;
        return TRUE;
    });
    const HWND okButton = GetDlgItem(dialog, IDOK);
    if (!track || !okButton || !edit) return;
    RECT thumb{}, okRect{};
    SendMessage(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    POINT t{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    ClientToScreen(track, &t);
    GetWindowRect(okButton, &okRect);
    bool readClipboard = false;
    {
        std::lock_guard<std::mutex> lock(g_shared.m);
        readClipboard = g_shared.hostOwnsClipboard && !g_shared.clipboardRead;
    }
    // Reading waits for the other client's answer, so it is done outside the lock.
    const std::optional<std::string> read = readClipboard ? GetClipboardText() : std::nullopt;
    if (!g_shared.ready) SetClipboardText(kOurText);
    std::lock_guard<std::mutex> lock(g_shared.m);
    if (readClipboard) g_shared.clipboardRead = read.value_or("(nothing)");
    if (!g_shared.ready) {
        g_shared.thumb = t;
        g_shared.ok = POINT{(okRect.left + okRect.right) / 2, (okRect.top + okRect.bottom) / 2};
        g_shared.dialogXid = x11::NativeWindowOf(dialog);
        RECT editRect{};
        GetWindowRect(edit, &editRect);
        g_shared.edit = POINT{(editRect.left + editRect.right) / 2, (editRect.top + editRect.bottom) / 2};
        RECT win{};
        GetWindowRect(dialog, &win);
        g_shared.captionPoint = POINT{(win.right - win.left) / 2, 10};  // right of the title text
        const COLORREF c = GetSysColor(COLOR_ACTIVECAPTION);
        g_shared.captionPixel = (static_cast<unsigned long>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        g_shared.sharedMemory = x11::CurrentX11() && x11::CurrentX11()->usesSharedMemory();
        g_shared.ready = true;
    }
    g_shared.position = static_cast<int>(SendMessage(track, TBM_GETPOS, 0, 0));
    g_shared.cv.notify_all();
}

template <class Pred>
bool WaitFor(Pred pred)
{
    std::unique_lock<std::mutex> lock(g_shared.m);
    return g_shared.cv.wait_until(lock, Clock::now() + kEventDeadline, pred);
}

std::vector<unsigned long> Atoms(Display* d, Window w, Atom property, Atom type)
{
    Atom got = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(d, w, property, 0, 64, False, type, &got, &format, &n, &after, &data) == Success && data) {
        auto* v = reinterpret_cast<unsigned long*>(data);
        out.assign(v, v + n);
    }
    if (data) XFree(data);
    return out;
}

std::string Utf8Property(Display* d, Window w, const char* name)
{
    Atom got = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1024, False, XInternAtom(d, "UTF8_STRING", False),
                           &got, &format, &n, &after, &data) == Success && data)
        out.assign(reinterpret_cast<char*>(data), n);
    if (data) XFree(data);
    return out;
}

// Asks for CLIPBOARD as UTF-8 text on `self` and waits (bounded) for the owner's answer.
std::optional<std::string> ReadClipboard(Display* d, Window self)
{
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom prop = XInternAtom(d, "X11_TEST_PASTE", False);
    XConvertSelection(d, clipboard, utf8, prop, self, CurrentTime);
    XFlush(d);
    const auto deadline = Clock::now() + kEventDeadline;
    XEvent e;
    while (!XCheckTypedWindowEvent(d, self, SelectionNotify, &e)) {
        if (Clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (e.xselection.property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> out;
    if (XGetWindowProperty(d, self, prop, 0, 4096, True, utf8, &type, &format, &n, &after, &data) == Success && data)
        out = std::string(reinterpret_cast<char*>(data), n);
    if (data) XFree(data);
    return out;
}

// Owns CLIPBOARD with kHostText and answers requests until the dialog's side has read it.
void ServeClipboard(Display* d, Window self)
{
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    XSetSelectionOwner(d, clipboard, self, CurrentTime);
    XFlush(d);
    {
        std::lock_guard<std::mutex> lock(g_shared.m);
        g_shared.hostOwnsClipboard = true;
    }
    const auto deadline = Clock::now() + kEventDeadline;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(g_shared.m);
            if (g_shared.clipboardRead || g_shared.finished) break;
        }
        if (Clock::now() > deadline) break;
        XEvent e;
        if (!XCheckTypedWindowEvent(d, self, SelectionRequest, &e)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        const XSelectionRequestEvent& r = e.xselectionrequest;
        XEvent reply{};
        reply.xselection = XSelectionEvent{SelectionNotify, 0, True, d, r.requestor, r.selection, r.target, None, r.time};
        if (r.target == utf8) {
            XChangeProperty(d, r.requestor, r.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(kHostText), static_cast<int>(std::strlen(kHostText)));
            reply.xselection.property = r.property;
        }
        XSendEvent(d, r.requestor, False, NoEventMask, &reply);
        XFlush(d);
    }
}

// The second thread: a user with a mouse, through XTest.
void Drive(Window hostXid)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        Check(false, "the driver cannot open the display");
        return;
    }
    if (!WaitFor([] { return g_shared.ready || g_shared.finished; }) || !g_shared.ready) {
        Check(false, "the dialog did not come up in time");
        XCloseDisplay(d);
        return;
    }
    const Window dialog = g_shared.dialogXid;
    Check(dialog != 0, "the dialog has an X window");
    Check(Utf8Property(d, dialog, "_NET_WM_NAME") == "Brightness", "the dialog's _NET_WM_NAME is \"Brightness\"");
    Window transientFor = 0;
    XGetTransientForHint(d, dialog, &transientFor);
    Check(transientFor == hostXid, "the dialog is transient for the host's X window");
    const auto states = Atoms(d, dialog, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM);
    Check(states.size() == 1 && states[0] == XInternAtom(d, "_NET_WM_STATE_MODAL", False), "the dialog is marked modal");
    const auto protocols = Atoms(d, dialog, XInternAtom(d, "WM_PROTOCOLS", False), XA_ATOM);
    Check(protocols.size() == 1 && protocols[0] == XInternAtom(d, "WM_DELETE_WINDOW", False),
          "the dialog takes WM_DELETE_WINDOW");
    // The pixels reached the server: the active caption's colour is on screen.
    XImage* px = XGetImage(d, dialog, g_shared.captionPoint.x, g_shared.captionPoint.y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long caption = px ? XGetPixel(px, 0, 0) & 0xFFFFFF : 0xFFFFFFFF;
    if (px) XDestroyImage(px);
    Check(caption == g_shared.captionPixel, "the dialog's caption is on the X window");
    const bool wantShm = std::getenv("QV_X11_NO_SHM") == nullptr;
    Check(g_shared.sharedMemory == wantShm, wantShm ? "the backend presents through MIT-SHM" : "QV_X11_NO_SHM uses XPutImage");
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    Check(focus == dialog, "without a window manager the dialog takes the keyboard focus itself");

    // The clipboard both ways: our text to another client, another client's text to us.
    const Window self = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const std::optional<std::string> pasted = ReadClipboard(d, self);
    Check(pasted == std::string(kOurText), "another client reads our CLIPBOARD text (" + pasted.value_or("nothing") + ")");
    ServeClipboard(d, self);
    {
        std::lock_guard<std::mutex> lock(g_shared.m);
        Check(g_shared.clipboardRead == std::string(kHostText),
              "we read another client's CLIPBOARD text (" + g_shared.clipboardRead.value_or("nothing") + ")");
    }

    const qvp::POINT from = g_shared.thumb;
    const int start = g_shared.position;
    XTestFakeMotionEvent(d, -1, from.x, from.y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    for (int dx = 4; dx <= 60; dx += 4) {
        XTestFakeMotionEvent(d, -1, from.x + dx, from.y, 10);
        XFlush(d);
    }
    XTestFakeButtonEvent(d, 1, False, 10);
    XFlush(d);
    const bool moved = WaitFor([start] { return g_shared.position > start; });
    Check(moved, "dragging the thumb to the right raised the track bar's position");
    // The pressed track bar has the focus: the Right key moves it one line further.
    int dragged = 0;
    {
        std::lock_guard<std::mutex> lock(g_shared.m);
        dragged = g_shared.position;
    }
    const KeyCode right = XKeysymToKeycode(d, XK_Right);
    XTestFakeKeyEvent(d, right, True, CurrentTime);
    XTestFakeKeyEvent(d, right, False, 10);
    XFlush(d);
    Check(WaitFor([dragged] { return g_shared.position > dragged; }), "the Right key moved the track bar on");

    // Typing: select the box's text with Shift+Home, type a value, Tab out: the bar follows.
    auto key = [d](KeySym sym, bool down) { XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), down, CurrentTime); };
    auto tap = [&](KeySym sym) { key(sym, true); key(sym, false); };
    XTestFakeMotionEvent(d, -1, g_shared.edit.x, g_shared.edit.y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    tap(XK_End);
    key(XK_Shift_L, true);
    tap(XK_Home);
    key(XK_Shift_L, false);
    tap(XK_2);
    tap(XK_5);
    tap(XK_0);
    tap(XK_Tab);
    XFlush(d);
    Check(WaitFor([] { return g_shared.position == kTypedValue; }), "the typed value moved the track bar to 250");
    if (const char* shot = std::getenv("QV_X11_TEST_SHOT")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the preview repaint
        x11test::SaveScreen(d, shot);
    }
    XTestFakeMotionEvent(d, -1, g_shared.ok.x, g_shared.ok.y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, 10);
    XTestFakeButtonEvent(d, 1, False, 10);
    XFlush(d);
    // If the click got lost, Escape still ends the dialog (with Cancel, which fails below).
    if (!WaitFor([] { return g_shared.finished; })) {
        const KeyCode esc = XKeysymToKeycode(d, XK_Escape);
        XTestFakeKeyEvent(d, esc, True, CurrentTime);
        XTestFakeKeyEvent(d, esc, False, CurrentTime);
        XFlush(d);
        Check(false, "pressing OK did not end the dialog in time");
    }
    XCloseDisplay(d);
}

// The second thread of --lose-display: once the dialog is up, the server goes away.
void KillServer()
{
    const char* pid = std::getenv("QV_X11_TEST_XVFB_PID");
    if (!pid || !WaitFor([] { return g_shared.ready || g_shared.finished; }) || !g_shared.ready) {
        Check(false, pid ? "the dialog did not come up in time" : "QV_X11_TEST_XVFB_PID is not set");
        return;
    }
    kill(static_cast<pid_t>(std::atoi(pid)), SIGKILL);
    Check(WaitFor([] { return g_shared.finished; }), "the dialog ended within 10 s of losing the display");
}

bool SamePixels(const QvBitmap& a, const QvBitmap& b) { return x11test::DifferingPixels(a, b) == 0; }

}  // namespace

void MakeHost(QvBitmap& host, QvBitmap& original)
{
    qvk_alloc_bitmap(&host, 164, 1, 160, 120, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) qvk_put_pixel(&host, y, x, QV_RGB(x * 255 / 160, y * 255 / 120, 90));
    qvk_copy_bitmap(&original, &host, 164);
}

QvSliderParams Record(QvBitmap& host)
{
    QvSliderParams rec{};
    rec.size = sizeof rec;
    rec.bitmap = &host;
    rec.value = 0;
    rec.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS;
    return rec;
}

// Runs the dialog while `second` plays the user (or the server's end) on another thread.
template <class Fn>
int32_t RunDialog(qvp::HWND parent, QvSliderParams& rec, Fn second)
{
    const qvp::UINT_PTR timer = qvp::SetTimer(nullptr, 0, 30, &Probe);
    std::thread other(second);
    const int32_t result = Q_DlgBrightness(parent, &rec);
    {
        std::lock_guard<std::mutex> lock(g_shared.m);
        g_shared.finished = true;
        g_shared.cv.notify_all();
    }
    other.join();
    qvp::KillTimer(nullptr, timer);
    return result;
}

int LoseDisplay()
{
    QvBitmap host{}, original{};
    MakeHost(host, original);
    QvSliderParams rec = Record(host);
    const int32_t result = RunDialog(nullptr, rec, KillServer);
    Check(result == QVDLG_CANCEL, "losing the display ends the dialog with Cancel (result " + std::to_string(result) + ")");
    Check(rec.value == 0, "the record is unchanged");
    Check(SamePixels(host, original), "the host's bitmap is unchanged");
    qvk_free_bitmap(&host);
    qvk_free_bitmap(&original);
    return g_failures;
}

int RunColorPickerOnX11();  // x11_color_picker.cpp

int main(int argc, char** argv)
{
    if (!x11test::StartDialogs())
        return 1;
    if (argc > 1 && std::string(argv[1]) == "--color")
        return RunColorPickerOnX11() ? 1 : 0;
    if (argc > 1 && std::string(argv[1]) == "--lose-display") {
        const int failures = LoseDisplay();
        std::printf("x11 lost display: %s\n", failures ? "FAILED" : "passed");
        return failures ? 1 : 0;
    }
    QvBitmap host{}, original{};
    MakeHost(host, original);

    // The host: a plain X window made by "another toolkit" on its own connection.
    Display* hostDisplay = XOpenDisplay(nullptr);
    if (!hostDisplay) {
        std::fprintf(stderr, "x11 test: cannot open the X display\n");
        return 1;
    }
    const Window hostXid = XCreateSimpleWindow(hostDisplay, DefaultRootWindow(hostDisplay), 40, 30, 700, 560, 0, 0,
                                               0x406080);
    XMapWindow(hostDisplay, hostXid);
    XSync(hostDisplay, False);
    const qvp::HWND parent = qvp::x11::WrapNativeParent(hostXid);
    Check(parent != nullptr, "WrapNativeParent wraps the host's X window");

    QvSliderParams rec = Record(host);
    const int32_t result = RunDialog(parent, rec, [hostXid] { Drive(hostXid); });

    Check(result == QVDLG_OK, "the dialog ended with OK (result " + std::to_string(result) + ")");
    Check(rec.value == kTypedValue && rec.value == g_shared.position,
          "the record holds the dragged value (" + std::to_string(rec.value) + ", track bar " +
              std::to_string(g_shared.position) + ")");
    Check(Sum(host) > Sum(original), "the host's bitmap came back brighter");
    qvip_brightness(&original, rec.value);
    Check(SamePixels(host, original), "the host's bitmap is the brightness operation's result for the value");

    if (parent) qvp::DestroyWindow(parent);
    XDestroyWindow(hostDisplay, hostXid);
    XCloseDisplay(hostDisplay);
    qvk_free_bitmap(&host);
    qvk_free_bitmap(&original);
    std::printf("x11 dialog: %s\n", g_failures ? "FAILED" : "passed");
    return g_failures ? 1 : 0;
}
