// A fixture for window-layer tests: "Probe" windows that log every message they receive
// and can be given a hook per window; every window made through the fixture is destroyed
// after the test, and the queue is drained, so tests never see each other's state.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace coretest {

using namespace qvp;

struct LoggedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

class Probe : public Window {
public:
    // Answers a result to stop the default handling; nullopt passes the message on.
    std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> hook;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

class CoreFixture : public ::testing::Test {
protected:
    static constexpr const char* kProbeClass = "CoreTestProbe";
    static constexpr const char* kDblClass = "CoreTestProbeDbl";

    void SetUp() override;
    void TearDown() override;

    HWND Top(const char* title = "top", DWORD style = WS_POPUP | WS_VISIBLE, RECT r = {100, 100, 400, 300},
             DWORD exStyle = 0, HWND owner = nullptr, const char* cls = kProbeClass);
    HWND Child(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0,
               const char* cls = kProbeClass);
    static Probe* ProbeOf(HWND h) { return dynamic_cast<Probe*>(GetWindowObject(h)); }
    static void Hook(HWND h, std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> fn) { ProbeOf(h)->hook = std::move(fn); }

    // The logged messages, optionally only of one window and only of the listed kinds.
    static std::vector<LoggedMessage> Logged(HWND h = nullptr, std::vector<UINT> only = {});
    static std::vector<UINT> Kinds(HWND h, std::vector<UINT> only = {});
    static void ClearLog();

    std::vector<HWND> made_;
};

}  // namespace coretest
