#include "qvdlg/controls/qv_status_bar.h"

#include "platform/controls/statusbar/statusbar_defs.h"
#include "platform/core/message_api.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVStatusBar::kClass{"CQVStatusBar", &StatusBarKit::kClass, nullptr};

int CQVStatusBar::GetPaneRect(int index, RECT* rect, bool raw) const
{
    if (!StatusBarKit::GetPaneRect(index, rect, raw))
        return 0;
    if (raw)
        return 1;
    int borders[3] = {0, 0, 0};  // horizontal border width, vertical border width, spacing
    ::qvp::SendMessage(hwnd(), SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    rect->left += borders[2];
    rect->right -= borders[2];
    rect->top += borders[0] + 1;
    rect->bottom -= borders[0] + 1;
    return 1;
}

}  // namespace qvdlg
