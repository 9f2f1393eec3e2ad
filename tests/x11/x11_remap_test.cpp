// Remap Intensity and Remap Hue on a real X display: a second thread with its own X
// connection drags the middle of the curve upward in the curve editor with XTest's
// synthetic input and presses OK; the host's bitmap must come back remapped (record flag
// bit 0), lighter for intensity and with other hues for hue.
//
// Run by scripts/x11-test.sh under Xvfb; not part of the headless test suites. Exit code 0
// when every check passed.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#undef CursorShape

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/message_api.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"
#include "x11_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(10);
constexpr int kPlotInset = 3;  // the editor's plot: its centred square less 3 pixels a side

using x11test::Check;
using x11test::g_failures;

// Handoff between the dialog's thread, which runs Probe, and the driver thread in Drive. The
// points mean something only once ready is true, and they then stay fixed until the next RunDialog
// resets the flags.
struct Shared {
    std::mutex m;
    std::condition_variable cv;
    int editor_id = 0;
    bool ready = false, finished = false;
    qvp::POINT from{}, to{}, ok{};  // screen points
};
Shared g_shared;

// Inside the dialog's modal loop: finds the editor's plot and the OK button.
void Probe(qvp::HWND, qvp::UINT, qvp::UINT_PTR, qvp::DWORD)
{
    using namespace qvp;
    const HWND dialog = GetActiveWindow();
    // The timer keeps firing while the dialog is open, so the first successful probe is the one
    // that counts; later ticks leave the points alone while the driver reads them.
    if (!dialog || g_shared.ready)
        return;
    const HWND editor = GetDlgItem(dialog, g_shared.editor_id), ok = GetDlgItem(dialog, IDOK);
    if (!editor || !ok || !IsWindowVisible(dialog))
        return;
    RECT client{}, okRect{};
    GetClientRect(editor, &client);
    // For a 200 by 160 client area, half is 80, left 23, bottom 157 and plot 154. The drag then
    // runs from (100, 80), the middle of the plot, to (100, 34), four fifths of the way up; y
    // grows downward.
    const int half = std::min(client.right, client.bottom) / 2;
    const int left = client.right / 2 - half + kPlotInset, bottom = client.bottom / 2 + half - kPlotInset;
    const int plot = 2 * half - 2 * kPlotInset;
    POINT from{left + plot / 2, bottom - plot / 2}, to{left + plot / 2, bottom - plot * 4 / 5};
    // XTest motion takes root window coordinates, so client points would put the pointer in the
    // wrong place.
    ClientToScreen(editor, &from);
    ClientToScreen(editor, &to);
    GetWindowRect(ok, &okRect);
    std::lock_guard<std::mutex> lock(g_shared.m);
    g_shared.from = from;
    g_shared.to = to;
    g_shared.ok = POINT{(okRect.left + okRect.right) / 2, (okRect.top + okRect.bottom) / 2};
    g_shared.ready = true;
    g_shared.cv.notify_all();
}

void Drive()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        Check(false, "the driver cannot open the display");
        return;
    }
    {
        std::unique_lock<std::mutex> lock(g_shared.m);
        // The predicate covers a probe that finished before this wait began. Testing finished as
        // well ends the wait early when the dialog call returns without ever showing a window.
        g_shared.cv.wait_until(lock, Clock::now() + kDeadline, [] { return g_shared.ready || g_shared.finished; });
    }
    if (!g_shared.ready) {
        Check(false, "the dialog did not come up in time");
        XCloseDisplay(d);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first preview
    XTestFakeMotionEvent(d, -1, g_shared.from.x, g_shared.from.y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    for (int step = 1; step <= 10; ++step) {
        // Multiplying before dividing makes the last step land exactly on to.y: from 80 to 34 the
        // first step gives 76, the fifth 57 and the tenth 34.
        const int y = g_shared.from.y + (g_shared.to.y - g_shared.from.y) * step / 10;
        XTestFakeMotionEvent(d, -1, g_shared.from.x, y, 10);
        XFlush(d);
    }
    XTestFakeButtonEvent(d, 1, False, 10);
    // Nothing here waits for a reply, so without the flush the release could sit in Xlib's buffer
    // during the sleep.
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the After preview follows
    XTestFakeMotionEvent(d, -1, g_shared.ok.x, g_shared.ok.y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, 10);
    XFlush(d);
    XCloseDisplay(d);
}

// The call blocks in the modal loop, so the flags, the timer and the driver thread must all be set
// up before it. Joining before the return also means the driver's own Check calls are over when
// main goes on to its checks.
template <class Call>
int32_t RunDialog(int editor_id, Call call)
{
    g_shared.editor_id = editor_id;
    g_shared.ready = g_shared.finished = false;
    const qvp::UINT_PTR timer = qvp::SetTimer(nullptr, 0, 30, &Probe);
    std::thread user(Drive);
    const int32_t result = call();
    {
        std::lock_guard<std::mutex> lock(g_shared.m);
        // Releases a driver still waiting for ready; otherwise the join would last until
        // kDeadline.
        g_shared.finished = true;
        g_shared.cv.notify_all();
    }
    user.join();
    qvp::KillTimer(nullptr, timer);
    return result;
}

}  // namespace

int main()
{
    // Must come before any other Xlib call, since the dialog and the driver use Xlib from two
    // threads.
    XInitThreads();
    setenv("QV_BACKEND", "x11", 1);
    if (qvdk_init() != 1) {
        std::fprintf(stderr, "x11 remap test: the dialog kernel did not start\n");
        return 1;
    }
    QvBitmap host{}, original{};
    qvk_alloc_bitmap(&host, 164, 1, 160, 120, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
    // Red rises with x, green with y, and blue cycles between 30 and 229; pixel x 80, y 60 gets
    // 127, 127, 170.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            qvk_put_pixel(&host, y, x, QV_RGB(x * 255 / 160, y * 255 / 120, (x + y) % 200 + 30));
    qvk_copy_bitmap(&original, &host, 164);

    QvRemapIntensityParams ri{};
    ri.size = sizeof ri;
    ri.bitmap = &host;
    ri.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS;
    const int32_t intensity = RunDialog(10902, [&] { return Q_DlgRemapIntensity(nullptr, &ri); });
    Check(intensity == QVDLG_OK, "Remap Intensity ended with OK (result " + std::to_string(intensity) + ")");
    Check(x11test::Sum(host) > x11test::Sum(original), "the lifted curve made the host's bitmap lighter");
    Check(ri.master == nullptr && ri.length == 0, "with flag bit 0 no tables are handed out");

    // The intensity run changed the host's pixels, so the hue run starts again from the untouched
    // copy.
    qvk_free_bitmap(&host);
    qvk_copy_bitmap(&host, &original, 164);
    QvRemapHueParams rh{};
    rh.size = sizeof rh;
    rh.bitmap = &host;
    rh.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS;
    const int32_t hue = RunDialog(10803, [&] { return Q_DlgRemapHue(nullptr, &rh); });
    Check(hue == QVDLG_OK, "Remap Hue ended with OK (result " + std::to_string(hue) + ")");
    // More than 4800 of the 19200 pixels must differ. Not every pixel can be expected to, as a
    // grey one has no hue to shift.
    Check(x11test::DifferingPixels(host, original) > 160 * 120 / 4, "the lifted hue curve changed the hues");

    qvk_free_bitmap(&host);
    qvk_free_bitmap(&original);
    std::printf("x11 remap: %s\n", g_failures ? "FAILED" : "passed");
    return g_failures ? 1 : 0;
}
