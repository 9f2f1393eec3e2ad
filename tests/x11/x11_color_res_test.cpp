// The Color Resolution dialog on a real X display, driven by XTest from a second thread with
// its own connection: the bits-per-pixel list (which has the focus) goes to its first item
// with Home, the After preview follows, and Return presses OK. The host's bitmap must come
// back at 1 bit per pixel, the record saying so. Run by scripts/x11-test.sh under Xvfb;
// exit code 0 when every check passed. QV_X11_TEST_SHOT=file.ppm saves the screen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef CursorShape

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBitsList = 3501, kAfterViewer = 27001;

int g_failures = 0;
std::atomic<bool> g_ready{false}, g_finished{false};

void Check(bool ok, const std::string& what)
{
    if (!ok) {
        ++g_failures;
        std::fprintf(stderr, "x11 colour resolution: FAILED: %s\n", what.c_str());
    }
}

// Inside the dialog's loop: is the dialog up with its lists?
void Probe(qvp::HWND, qvp::UINT, qvp::UINT_PTR, qvp::DWORD)
{
    const qvp::HWND dialog = qvp::GetActiveWindow();
    if (dialog && qvp::GetDlgItem(dialog, kBitsList) && qvp::GetDlgItem(dialog, kAfterViewer))
        g_ready = true;
}

void Key(Display* d, KeySym sym)
{
    const KeyCode code = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, code, True, 0);
    XTestFakeKeyEvent(d, code, False, 0);
    XFlush(d);
}

void SaveScreen(Display* d, const char* path)
{
    const int w = DisplayWidth(d, 0), h = DisplayHeight(d, 0);
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, w, h, AllPlanes, ZPixmap);
    FILE* f = image ? std::fopen(path, "wb") : nullptr;
    if (f) {
        std::fprintf(f, "P6\n%d %d\n255\n", w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                              static_cast<unsigned char>(p)};
                std::fwrite(rgb, 1, 3, f);
            }
        std::fclose(f);
    }
    if (image)
        XDestroyImage(image);
}

void Drive()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        Check(false, "the driver cannot open the display");
        return;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!g_ready && !g_finished && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Check(g_ready, "the dialog came up");
    if (g_ready) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Key(d, XK_Home);  // 1 bit per pixel
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        if (const char* shot = std::getenv("QV_X11_TEST_SHOT"))
            SaveScreen(d, shot);
        Key(d, XK_Return);  // OK
    }
    XCloseDisplay(d);
}

}  // namespace

int main()
{
    XInitThreads();
    setenv("QV_BACKEND", "x11", 1);
    if (qvdk_init() != 1) {
        std::fprintf(stderr, "x11 colour resolution: the dialog kernel did not start\n");
        return 1;
    }
    QvBitmap host{};
    qvk_alloc_bitmap(&host, 164, 1, 160, 120, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            qvk_put_pixel(&host, y, x, QV_RGB(x * 255 / 160, y * 255 / 120, 90));

    QvColorResParams rec{};
    rec.size = sizeof rec;
    rec.bitmap = &host;
    rec.bits_per_pixel = 24;
    rec.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | 0x10 | 0x20;  // byte order and file button shown
    rec.options = 0x3FFFFFFF;
    const qvp::UINT_PTR timer = qvp::SetTimer(nullptr, 0, 30, &Probe);
    std::thread driver(Drive);
    const int32_t result = Q_DlgColorRes(nullptr, &rec);
    g_finished = true;
    driver.join();
    qvp::KillTimer(nullptr, timer);

    Check(result == QVDLG_OK, "the dialog ended with OK (result " + std::to_string(result) + ")");
    Check(rec.bits_per_pixel == 1, "the record holds 1 bit per pixel (" + std::to_string(rec.bits_per_pixel) + ")");
    Check(rec.conversion_flags == 1, "the conversion flags are the fixed palette without dithering");
    Check(host.bits_per_pixel == 1, "the host's bitmap came back at 1 bit per pixel");
    qvk_free_bitmap(&host);
    std::printf("x11 colour resolution: %s\n", g_failures ? "FAILED" : "passed");
    return g_failures ? 1 : 0;
}
