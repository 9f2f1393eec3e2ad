// A tool tip for one whole window (a button, a combo box): the tool tip popup, owned by the
// window's top-level window, and the window registered with it as a tool.
#pragma once

#include "platform/core/messages.h"

namespace qvp {

// Registers the control classes when needed; null when the popup cannot be made.
HWND CreateToolTipFor(HWND tool);
// Replaces `tool`'s entry in `tip` by one with `text` and TTF_IDISHWND | `flags`; an empty
// text only removes the entry. The text is copied by the tool tip.
void SetWindowTool(HWND tip, HWND tool, const char* text, UINT flags);

}  // namespace qvp
