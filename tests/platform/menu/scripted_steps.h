// Test helper: steps that run one at a time whenever a modal loop (menu, message box,
// common dialog) has nothing left to do, the way the automation driver feeds a script.
// A loop still waiting after the last step gives up, so a test can never hang.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"

namespace qvp::testing_support {

class ScriptedSteps {
 public:
  ScriptedSteps() {
    SetStarvationHandler([this] {
      if (steps_.empty()) return false;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      ++ran_;
      step();
      return true;
    });
  }
  ~ScriptedSteps() { SetStarvationHandler(nullptr); }
  ScriptedSteps(const ScriptedSteps&) = delete;
  ScriptedSteps& operator=(const ScriptedSteps&) = delete;

  ScriptedSteps& Then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  bool AllRan() const { return steps_.empty(); }
  int ran() const { return ran_; }

 private:
  std::deque<std::function<void()>> steps_;
  int ran_ = 0;
};

// A plain captioned top-level window for menus, boxes and dialogs to be owned by.
class TestOwner {
 public:
  explicit TestOwner(const char* caption = "Owner") {
    WNDCLASS wc{};
    wc.lpszClassName = "QvpTestOwner";
    if (!GetClassInfo(nullptr, wc.lpszClassName, &wc)) RegisterClass(&wc);
    hwnd_ = CreateWindowEx(0, wc.lpszClassName, caption, WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 60, 600, 480,
                           nullptr, nullptr, nullptr, nullptr);
    headless::RunUntilIdle();
  }
  ~TestOwner() {
    DestroyWindow(hwnd_);
    headless::RunUntilIdle();
  }
  TestOwner(const TestOwner&) = delete;
  TestOwner& operator=(const TestOwner&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

inline POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The centre of a window (a control found by ID, for instance) in screen coordinates.
inline POINT ScreenCentre(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return CentreOf(r);
}

}  // namespace qvp::testing_support
