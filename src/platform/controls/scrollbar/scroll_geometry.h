// The arithmetic of a scroll bar: its range, page and position, and where its arrows,
// page areas and thumb lie along its axis. Painting, hit testing and thumb dragging all
// read the same ScrollLayout.
#pragma once

#include "platform/controls/scrollbar/scrollbar_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

struct ScrollRange {
    int min = 0;
    int max = 100;
    UINT page = 0;  // 0: a square thumb that does not show the page
    int pos = 0;

    // The largest position: max - (page - 1) with a page, max without.
    int MaxPos() const;
    bool CanScroll() const { return MaxPos() > min; }
    // Applies the fields of `info` that its mask names, the conventional way: the page is
    // cut to the range, the position kept within min … MaxPos(). Answers the position.
    int Apply(const SCROLLINFO& info);
    void Fill(SCROLLINFO* info, int track_pos) const;
    int Clamp(int p) const;
};

constexpr int kMinThumbLength = 8;  // a proportional thumb never gets shorter

struct ScrollLayout {
    bool vertical = true;
    int length = 0;        // along the axis
    int thickness = 0;     // across it
    int arrow = 0;         // length of each arrow button
    int thumb_start = 0;   // along the axis, from the bar's start
    int thumb_length = 0;
    bool thumb_visible = false;

    int track_free() const { return length - 2 * arrow - thumb_length; }
    RECT PartRect(ScrollPart part) const;
    ScrollPart HitTest(POINT client) const;
};

// `arrow_size` is the system's arrow length; arrows shrink to half the bar when it is short.
// `thumb_pos` places the thumb (the position, or the tracking position while dragging).
ScrollLayout LayoutScrollBar(int width, int height, bool vertical, const ScrollRange& range, int thumb_pos,
                             int arrow_size, bool enabled);
// The position whose thumb starts at `thumb_start` (a drag), clamped to the range.
int PositionFromThumb(const ScrollLayout& layout, const ScrollRange& range, int thumb_start);

}  // namespace qvp
QVP_EXPORT_END
