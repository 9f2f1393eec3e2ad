// The one message queue (internal): posted messages and raw input in arrival order, and
// the quit flag. Raw input is routed into a window message when it is fetched, so that
// capture and focus changes made by earlier messages apply to it.
#pragma once

#include <deque>
#include <optional>

#include "platform/backend/backend.h"
#include "platform/core/messages.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::detail {

struct RawInput {
    enum class Kind { MouseMove, MouseButton, Wheel, Key, Char };
    Kind kind = Kind::MouseMove;
    MouseButton button = MouseButton::Left;
    bool down = false;
    bool horizontal = false;
    int value = 0;        // wheel delta, virtual key, or character
    POINT pt{0, 0};
};

struct QueueItem {
    MSG msg{};
    std::optional<RawInput> raw;  // set while the item is input not yet routed
};

struct MessageQueue {
    std::deque<QueueItem> items;
    bool quitPending = false;
    int quitCode = 0;
};

}  // namespace qvp::detail
QVP_EXPORT_END
