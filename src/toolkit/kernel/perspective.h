// View perspectives 1-8: how stored pixels appear in the displayed picture (see qvkernel.h).
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

struct Point32 {
    int32_t x;
    int32_t y;
};

// A perspective outside 1..8 counts as 1.
inline int32_t perspective_of(const QvBitmap& b)
{
    return b.view_perspective >= 1 && b.view_perspective <= 8 ? b.view_perspective : QV_VIEW_TOP_LEFT;
}
inline bool is_turned(int32_t perspective) { return perspective >= 5; }
inline int32_t displayed_width(const QvBitmap& b) { return is_turned(perspective_of(b)) ? b.height : b.width; }
inline int32_t displayed_height(const QvBitmap& b) { return is_turned(perspective_of(b)) ? b.width : b.height; }

// Maps a point between displayed and stored coordinates of a width x height (stored) bitmap.
// `edges`: coordinates are edges between pixels (mirroring maps x to width - x); otherwise
// they are pixel indexes (x to width - 1 - x).
Point32 display_to_stored(int32_t perspective, int32_t width, int32_t height, Point32 p, bool edges);
Point32 stored_to_display(int32_t perspective, int32_t width, int32_t height, Point32 p, bool edges);

}  // namespace qvt
