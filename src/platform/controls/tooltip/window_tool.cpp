/*
 * Makes a tool tip popup and registers whole windows with it by tool messages alone, without
 * touching the tip's class.
 */
#include "platform/controls/tooltip/window_tool.h"

#include <string>

#include "platform/controls/commctrl.h"
#include "platform/controls/tooltip/tooltip_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"

namespace qvp {

HWND CreateToolTipFor(HWND tool)
{
    RegisterControlClasses();
    return CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                          GetAncestor(tool, GA_ROOT), nullptr, nullptr, nullptr);
}

void SetWindowTool(HWND tip, HWND tool, const char* text, UINT flags)
{
    // A writable copy, since lpszText is not const; null becomes empty.
    std::string copy = text ? text : "";
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | flags;
    ti.hwnd = GetParent(tool);
    ti.uId = reinterpret_cast<uintptr_t>(tool);
    ti.lpszText = copy.data();
    // Deleting first makes a repeated call replace the entry; with empty text the work ends here.
    SendMessage(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    if (!copy.empty()) SendMessage(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace qvp
