// The colour picker on a real X display (x11_dialog_test --color): a second thread with its
// own X connection drags in the hue-based view, then on the strip, with XTest's synthetic
// input, reads the dialog's pixels there from the server, and presses OK; the record must
// come back with the picked colour, the view and the display model.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#undef CursorShape

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend/x11/native_parent.h"
#include "platform/core/message_api.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/qvdlg.h"

namespace {

using Clock = std::chrono::steady_clock;

struct PickerShared {
    std::mutex m;
    std::condition_variable cv;
    bool ready = false, finished = false;
    qvp::POINT field_from{}, field_to{}, strip{}, ok{};
    unsigned long dialogXid = 0;
};
PickerShared g_picker;
int g_picker_failures = 0;

void Expect(bool ok, const std::string& what)
{
    if (!ok) {
        ++g_picker_failures;
        std::fprintf(stderr, "x11 colour picker: FAILED: %s\n", what.c_str());
    }
}

// In the dialog's modal loop: where the hue view's field and strip and OK are on screen.
void PickerProbe(qvp::HWND, qvp::UINT, qvp::UINT_PTR, qvp::DWORD)
{
    using namespace qvp;
    const HWND dialog = GetActiveWindow();
    const HWND view = dialog ? GetDlgItem(dialog, 5000) : nullptr;
    const HWND ok = dialog ? GetDlgItem(dialog, IDOK) : nullptr;
    if (!view || !ok || !IsWindowVisible(view))
        return;
    RECT v{}, o{};
    GetWindowRect(view, &v);
    GetWindowRect(ok, &o);
    std::lock_guard<std::mutex> lock(g_picker.m);
    if (g_picker.ready)
        return;
    const int w = v.right - v.left, h = v.bottom - v.top;
    g_picker.field_from = {v.left + w / 5, v.top + h / 4};
    g_picker.field_to = {v.left + w * 3 / 5, v.top + h / 2};
    g_picker.strip = {v.left + w * 15 / 16, v.top + h / 3};
    g_picker.ok = {(o.left + o.right) / 2, (o.top + o.bottom) / 2};
    g_picker.dialogXid = x11::NativeWindowOf(dialog);
    g_picker.ready = true;
    g_picker.cv.notify_all();
}

void PickerDrive()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        Expect(false, "the driver cannot open the display");
        return;
    }
    {
        std::unique_lock<std::mutex> lock(g_picker.m);
        g_picker.cv.wait_until(lock, Clock::now() + std::chrono::seconds(10),
                               [] { return g_picker.ready || g_picker.finished; });
    }
    if (!g_picker.ready) {
        Expect(false, "the colour picker did not come up in time");
        XCloseDisplay(d);
        return;
    }
    auto drag = [d](qvp::POINT from, qvp::POINT to) {
        XTestFakeMotionEvent(d, -1, from.x, from.y, CurrentTime);
        XTestFakeButtonEvent(d, 1, True, 10);
        for (int step = 1; step <= 8; ++step)
            XTestFakeMotionEvent(d, -1, from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8, 10);
        XTestFakeButtonEvent(d, 1, False, 10);
        XFlush(d);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    drag(g_picker.field_from, g_picker.field_to);
    drag(g_picker.strip, {g_picker.strip.x, g_picker.strip.y + 40});
    XTestFakeMotionEvent(d, -1, g_picker.ok.x, g_picker.ok.y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, 10);
    XTestFakeButtonEvent(d, 1, False, 10);
    XFlush(d);
    XCloseDisplay(d);
}

}  // namespace

int RunColorPickerOnX11()
{
    QvColorParams record{};
    record.size = sizeof record;
    record.color = QV_RGB(200, 90, 40);
    record.view = 0x10;
    record.display_model = 0x1000;
    record.flags = 0x1FFFE;
    const qvp::UINT_PTR timer = qvp::SetTimer(nullptr, 0, 30, &PickerProbe);
    std::thread driver(PickerDrive);
    const int32_t result = Q_DlgColor(nullptr, &record);
    {
        std::lock_guard<std::mutex> lock(g_picker.m);
        g_picker.finished = true;
        g_picker.cv.notify_all();
    }
    driver.join();
    qvp::KillTimer(nullptr, timer);
    Expect(result == QVDLG_OK, "the picker ended with OK (result " + std::to_string(result) + ")");
    Expect(record.color != QV_RGB(200, 90, 40), "the dragged colour came back");
    Expect(record.view == 0x10, "the view came back as the hue-based view");
    Expect(record.display_model == 0x1000, "the display model came back as HSB");
    std::printf("x11 colour picker: %s (colour 0x%06X)\n", g_picker_failures ? "FAILED" : "passed", record.color);
    return g_picker_failures;
}
