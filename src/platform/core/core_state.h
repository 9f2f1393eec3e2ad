// The window layer's global state, in one place (internal): windows, classes, the queue,
// timers and input. Single-threaded by design.
#pragma once

#include <functional>

#include "platform/core/class_registry.h"
#include "platform/core/input_state.h"
#include "platform/core/message_queue.h"
#include "platform/core/timer_queue.h"
#include "platform/core/window_table.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

namespace detail {
// A device context handed out by GetDC/GetWindowDC/BeginPaint, until it is released.
struct OpenDC {
    HDC dc;
    HWND hwnd;
    HWND top;
    RECT clipInTop;  // what it may have drawn, for presenting at release
};
}  // namespace detail

struct CoreState {
    WindowTable windows;
    detail::ClassRegistry classes;
    detail::MessageQueue queue;
    detail::TimerQueue timers;
    detail::InputState input;
    std::vector<HWND> topLevels;        // z-order, topmost first
    std::vector<detail::OpenDC> openDCs;
    int paintsBegun = 0;                // BeginPaint calls so far (a WM_PAINT that made none is validated)
    HWND desktop = nullptr;
    std::function<bool()> starvationHandler;
    std::function<void()> peekHook;     // called at the start of every PeekMessage
    bool inPeekHook = false;
};

// Made on first use; also connects the backend's events to the queue.
CoreState& Core();

}  // namespace qvp
QVP_EXPORT_END
