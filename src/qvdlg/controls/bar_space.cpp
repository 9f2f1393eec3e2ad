/*
 * Docks a control bar at one side of the rectangle that is left in the layout parameters. The
 * bar's strip is cut off p.rect, so the next bar sees only the remainder, and its thickness is
 * added to p.total.
 */
#include "qvdlg/controls/bar_space.h"

#include "platform/core/styles.h"
#include "platform/core/window_api.h"

namespace qvdlg {

using namespace qvp;

void TakeBarSpace(fw::ControlBar& bar, fw::SizeParentParams& p)
{
    if (!(GetWindowLong(bar.hwnd(), GWL_STYLE) & WS_VISIBLE))
        return;
    const bool horizontal = bar.IsHorizontal();
    const SIZE size = bar.CalcFixedLayout(p.stretch, horizontal);
    RECT& r = p.rect;
    // Starts as the whole remaining rectangle, so the bar spans it along its length; a bottom bar
    // 20 high in a rectangle ending at 300 gets 280 to 300.
    RECT place = r;
    const DWORD align = bar.GetBarStyle() & fw::CBRS_ALIGN_ANY;
    if (align & fw::CBRS_ALIGN_BOTTOM) {
        place.top = r.bottom - size.cy;
        r.bottom = place.top;
        p.total.cy += size.cy;
    } else if (align & fw::CBRS_ALIGN_LEFT) {
        place.right = r.left + size.cx;
        r.left = place.right;
        p.total.cx += size.cx;
    } else if (align & fw::CBRS_ALIGN_RIGHT) {
        place.left = r.right - size.cx;
        r.right = place.left;
        p.total.cx += size.cx;
    } else {
        // A bar without any of the three alignments above is placed at the top.
        place.bottom = r.top + size.cy;
        r.top = place.bottom;
        p.total.cy += size.cy;
    }
    if (!p.stretch) {
        if (horizontal)
            place.right = place.left + size.cx;
        else
            place.bottom = place.top + size.cy;
    }
    // Without apply the call only measures: the rectangle and total change, but the window stays
    // put.
    if (p.apply)
        MoveWindow(bar.hwnd(), place.left, place.top, RectWidth(place), RectHeight(place), TRUE);
}

}  // namespace qvdlg
