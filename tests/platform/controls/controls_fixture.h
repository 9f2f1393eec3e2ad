// A fixture for the control tests: a visible top-level parent at the screen's origin that
// records what its controls tell it (WM_COMMAND, WM_NOTIFY with the payload copied,
// WM_HSCROLL/WM_VSCROLL) and lets a test answer owner-draw and notification messages.
// Input goes through the headless backend at client points of a control.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/platform.h"

namespace ctltest {

using namespace qvp;

struct Command { int id; int code; HWND from; };
struct Notify { int id; UINT code; HWND from; std::vector<unsigned char> record; };
struct Scroll { UINT msg; int code; int pos; HWND from; };

class RecordingParent : public Window {
public:
    std::vector<Command> commands;
    std::vector<Notify> notifies;
    std::vector<Scroll> scrolls;
    // Sees every message first; an answer stops the default handling.
    std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> hook;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Make(const char* cls, DWORD style, RECT r, int id, DWORD ex_style = 0, const char* text = "");
    RecordingParent& parent() { return *parent_obj_; }
    HWND parent_hwnd() const { return parent_; }

    static POINT ScreenAt(HWND h, POINT client);
    static void Press(HWND h, POINT client);
    static void Release(HWND h, POINT client);
    static void Move(HWND h, POINT client);
    static void Click(HWND h, POINT client);
    static void Key(int vk);
    static void Pump();
    static void Wait(uint32_t ms);
    // Codes of the WM_COMMAND notifications from control `id`, in order.
    std::vector<int> CommandCodes(int id) const;
    std::vector<UINT> NotifyCodes(int id) const;
    void ClearRecords();

    HWND parent_ = nullptr;
    RecordingParent* parent_obj_ = nullptr;
};

}  // namespace ctltest
