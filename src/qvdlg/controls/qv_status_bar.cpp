#include "qvdlg/controls/qv_status_bar.h"

#include "qvdlg/controls/bar_space.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVStatusBar::kClass{"CQVStatusBar", &ext::StatusBar::kClass, nullptr};

bool CQVStatusBar::GetPaneRect(int index, RECT* rect, bool raw) const
{
    if (!ext::StatusBar::GetPaneRect(index, rect, raw) || IsRectEmpty(rect))
        return false;
    if (raw)
        return true;
    int horizontal = 0, vertical = 0, spacing = 0;
    GetBorders(&horizontal, &vertical, &spacing);
    rect->left += spacing;
    rect->right -= spacing;
    rect->top += horizontal + 1;
    rect->bottom -= horizontal + 1;
    return true;
}

LRESULT CQVStatusBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == fw::WM_SIZEPARENT) {
        if (auto* p = reinterpret_cast<fw::SizeParentParams*>(lp))
            TakeBarSpace(*this, *p);
        return 0;
    }
    return ext::StatusBar::WindowProc(msg, wp, lp);
}

}  // namespace qvdlg
