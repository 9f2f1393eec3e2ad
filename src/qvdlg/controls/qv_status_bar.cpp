/*
 * Narrows the rectangle the base class computes for a pane, so that a child window placed in it
 * leaves the pane's frame visible.
 */
#include "qvdlg/controls/qv_status_bar.h"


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
    // With spacing 2 and a horizontal border of 0, a pane of 100 by 20 becomes 96 by 18.
    rect->left += spacing;
    rect->right -= spacing;
    rect->top += horizontal + 1;
    rect->bottom -= horizontal + 1;
    return true;
}

}  // namespace qvdlg
