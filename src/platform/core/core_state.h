// The window layer's global state, in one place (internal): windows, classes, the queue,
// timers and input. Single-threaded by design.
#pragma once

#include <functional>

#include "platform/core/class_registry.h"
#include "platform/core/input_state.h"
#include "platform/core/message_queue.h"
#include "platform/core/timer_queue.h"
#include "platform/core/window_table.h"

namespace qvp {

struct CoreState {
    WindowTable windows;
    detail::ClassRegistry classes;
    detail::MessageQueue queue;
    detail::TimerQueue timers;
    detail::InputState input;
    std::vector<HWND> topLevels;        // z-order, topmost first
    HWND desktop = nullptr;
    std::function<bool()> starvationHandler;
};

// Made on first use; also connects the backend's events to the queue.
CoreState& Core();

}  // namespace qvp
