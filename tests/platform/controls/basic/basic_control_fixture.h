// A top-level host window that records the notifications its controls send.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/basic/basic_controls.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/platform.h"

namespace qvp::testing {

// One WM_COMMAND taken apart: the low word of wParam is the control's id, the high word its
// notification code.
struct Notification {
    int id;
    UINT code;
};

// Stands in for a dialog as the parent of the controls under test. It notes each message before
// passing it to Window, so default handling still takes place.
class NotificationHost : public Window {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_COMMAND) notifications.push_back({LOWORD(wp), HIWORD(wp)});
        // Copies the state alone, since the structure behind lParam is only good while the message
        // is being handled.
        if (msg == WM_DRAWITEM) drawStates.push_back(reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->itemState);
        return Window::WindowProc(msg, wp, lp);
    }
    int Count(UINT code) const
    {
        int n = 0;
        for (const Notification& note : notifications) n += note.code == code;
        return n;
    }
    std::vector<Notification> notifications;
    std::vector<UINT> drawStates;
};

class BasicControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureBasicControlsRegistered();
        host = CreateWindowForObject(&hostObject, 0, kStaticClass, "Host", WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100,
                                     400, 200, nullptr, nullptr, nullptr);
        ASSERT_TRUE(host);
        font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    }
    void TearDown() override
    {
        // Destroying the host takes its child controls with it. This comes before the font is
        // deleted because the controls made by Make still use it.
        DestroyWindow(host);
        DeleteObject(reinterpret_cast<HGDIOBJ>(font));
    }
    // Takes edges in the host's client area, not a size: the default {10, 10, 160, 32} gives a
    // control 150 wide and 22 high.
    HWND Make(const char* cls, const char* text, DWORD style, int id, RECT r = {10, 10, 160, 32}, DWORD ex = 0)
    {
        HWND h = CreateWindowEx(ex, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, RectWidth(r), RectHeight(r),
                                host, ControlId(id), nullptr, nullptr);
        SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return h;
    }
    // Answers in screen coordinates, as the simulated mouse expects.
    static POINT Centre(HWND h)
    {
        RECT r{};
        GetWindowRect(h, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    NotificationHost hostObject;
    HWND host = nullptr;
    HFONT font = nullptr;
};

}  // namespace qvp::testing
