// The user of the X11 test programs: a second thread with its own X connection that presses,
// drags and types with XTest's synthetic input, started once the dialog is up, and what it
// needs to know where to press.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef CursorShape

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "x11_test_support.h"

namespace x11test {

// What every program does first: Xlib made safe for the user's thread (it has its own
// connection, Xlib's globals are shared), the X11 backend, the dialog kernel. False, said on
// stderr, when the kernel does not start.
inline bool StartDialogs()
{
    XInitThreads();
    setenv("QV_BACKEND", "x11", 1);
    if (qvdk_init() == 1)
        return true;
    std::fprintf(stderr, "x11 test: the dialog kernel did not start\n");
    return false;
}

// The middle of a window, in screen coordinates.
inline qvp::POINT Middle(qvp::HWND window)
{
    qvp::RECT r{};
    qvp::GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void Click(Display* d, qvp::POINT at, unsigned button = 1)
{
    XTestFakeMotionEvent(d, -1, at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(d, button, True, 10);
    XTestFakeButtonEvent(d, button, False, 10);
    XFlush(d);
}

// Presses `button` at `from`, moves to `to` in `steps` even steps and lets go there.
inline void Drag(Display* d, qvp::POINT from, qvp::POINT to, unsigned button = 1, int steps = 8)
{
    XTestFakeMotionEvent(d, -1, from.x, from.y, CurrentTime);
    XTestFakeButtonEvent(d, button, True, 10);
    for (int step = 1; step <= steps; ++step)
        XTestFakeMotionEvent(d, -1, from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps,
                             10);
    XTestFakeButtonEvent(d, button, False, 10);
    XFlush(d);
}

inline void Key(Display* d, KeySym sym, bool ctrl = false)
{
    const KeyCode ctrl_code = XKeysymToKeycode(d, XK_Control_L), code = XKeysymToKeycode(d, sym);
    if (ctrl)
        XTestFakeKeyEvent(d, ctrl_code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (ctrl)
        XTestFakeKeyEvent(d, ctrl_code, False, CurrentTime);
    XFlush(d);
}

// The whole screen as a binary PPM (QV_X11_TEST_SHOT in the programs that offer it).
inline void SaveScreen(Display* d, const char* path)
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

// Runs `dialog` (an export) on this thread while `user` plays the user on another. `ready`
// runs inside the dialog's modal loop every 30 ms (a thread timer) until it answers true:
// there it notes where the controls are; `user` starts only then, with its own connection.
// A dialog that is not ready within 20 s fails a check and is left to end without a user;
// one still up 10 s after the user's last input fails one and is sent Escape.
inline int32_t RunWithUser(const std::function<bool()>& ready, const std::function<void(Display*)>& user,
                           const std::function<int32_t()>& dialog)
{
    static std::mutex m;
    static std::condition_variable cv;
    static bool is_ready, finished;
    static const std::function<bool()>* probe;
    {
        std::lock_guard<std::mutex> lock(m);
        is_ready = finished = false;
        probe = &ready;
    }
    const qvp::UINT_PTR timer = qvp::SetTimer(nullptr, 0, 30, [](qvp::HWND, qvp::UINT, qvp::UINT_PTR, qvp::DWORD) {
        std::lock_guard<std::mutex> lock(m);
        if (!is_ready && (*probe)()) {
            is_ready = true;
            cv.notify_all();
        }
    });
    std::thread other([&] {
        bool up = false;
        {
            std::unique_lock<std::mutex> lock(m);
            up = cv.wait_for(lock, std::chrono::seconds(20), [] { return is_ready || finished; }) && is_ready;
        }
        Check(up, "the dialog came up within 20 s");
        Display* d = up ? XOpenDisplay(nullptr) : nullptr;
        Check(!up || d, "the user opens the display");
        if (d) {
            user(d);
            // A dialog still up 10 s after the last input failed; Escape lets the run end.
            std::unique_lock<std::mutex> lock(m);
            if (!cv.wait_for(lock, std::chrono::seconds(10), [] { return finished; })) {
                Check(false, "the dialog ended within 10 s of the user's last input");
                Key(d, XK_Escape);
            }
            lock.unlock();
            XCloseDisplay(d);
        }
    });
    const int32_t result = dialog();
    {
        std::lock_guard<std::mutex> lock(m);
        finished = true;
        cv.notify_all();
    }
    other.join();
    qvp::KillTimer(nullptr, timer);
    return result;
}

}  // namespace x11test
