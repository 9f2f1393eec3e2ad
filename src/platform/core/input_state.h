// Pointer, keyboard, focus, capture and activation state (internal).
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/messages.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::detail {

struct InputState {
    POINT cursor{0, 0};                 // last pointer position, screen coordinates
    std::array<uint8_t, 256> keys{};    // bit 7: down, bit 0: toggled
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;              // active top-level window
    // Double-click tracking: the last press.
    HWND lastDownWindow = nullptr;
    UINT lastDownMessage = 0;
    DWORD lastDownTime = 0;
    POINT lastDownPoint{0, 0};
    bool lastDownWasDouble = false;
    UINT doubleClickTime = 500;
    // Context-help mode: entered from the caption's "?" button, ended by the next press.
    HWND helpModeWindow = nullptr;
    bool eatLeftUp = false;             // the release of the press that ended help mode
    // Non-client button being pressed (close or help), for its release.
    HWND ncPressWindow = nullptr;
    int ncPressHit = 0;
    // Time and position of the message being handled.
    DWORD messageTime = 0;
    POINT messagePos{0, 0};
    int sendDepth = 0;                  // > 0 while inside a SendMessage
};

}  // namespace qvp::detail
QVP_EXPORT_END
