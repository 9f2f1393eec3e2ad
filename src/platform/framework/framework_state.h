// The framework's global state, in one place (internal): the permanent and temporary
// handle maps, the depth of framework modal loops and the wait-cursor nesting.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

class WindowObject;

struct FrameworkState {
    std::unordered_map<HWND, WindowObject*> permanent;
    std::unordered_map<HWND, std::unique_ptr<WindowObject>> temporary;
    int modalDepth = 0;
    int waitCursorDepth = 0;
    HCURSOR cursorBeforeWait = nullptr;
};

FrameworkState& Framework();

}  // namespace qvp::fw
QVP_EXPORT_END
