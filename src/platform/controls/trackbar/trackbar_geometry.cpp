/*
 * Turns a track bar's style, client size, thumb length and range into pixel rectangles, and pixels
 * back into values. Rectangles are worked out as if the bar were horizontal, and Orient swaps the
 * axes last for a vertical one. Thumb and ValueAt use the same travel formula, so the two must
 * change together.
 */
#include "platform/controls/trackbar/trackbar_geometry.h"

#include <algorithm>
#include <cstdint>

namespace qvp {

int TrackbarGeometry::AutoThumbLength(DWORD style, int cross_size)
{
    int wanted = (style & TBS_ENABLESELRANGE) ? kSelRangeThumbLength : kDefaultThumbLength;
    int bands = 0;
    bool none = (style & TBS_NOTICKS) != 0;
    bands += (!none && (style & (TBS_TOP | TBS_BOTH))) ? kTickGap + kTickLength + 2 : kEdgeGap;
    bands += (!none && (!(style & TBS_TOP) || (style & TBS_BOTH))) ? kTickGap + kTickLength + 2 : kEdgeGap;
    // With ticks on one side the bands take 2 + 7 = 9 pixels, so a cross size of 25 gives a thumb
    // of 16.
    return std::clamp(cross_size - bands, 8, wanted);
}

RECT TrackbarGeometry::Orient(int a0, int c0, int a1, int c1) const
{
    return vertical() ? RECT{c0, a0, c1, a1} : RECT{a0, c0, a1, c1};
}

int TrackbarGeometry::ThumbTop() const
{
    return ticks_before() ? kTickGap + kTickLength + 2 : kEdgeGap;
}

RECT TrackbarGeometry::Channel() const
{
    int thickness = (style & TBS_ENABLESELRANGE) ? thumb_length / 2 : kChannelThickness;
    // The channel runs across the middle of the thumb's body, away from its pointed tip.
    int body_top = ThumbTop() + ((style & TBS_TOP) && !(style & TBS_BOTH) ? tip() : 0);
    int top = body_top + (thumb_length - tip() - thickness) / 2;
    int right = std::max(kChannelInset + 1, along() - kChannelInset);
    return Orient(kChannelInset, top, right, top + thickness);
}

RECT TrackbarGeometry::Thumb(int pos) const
{
    int travel = std::max(0, along() - 2 * kChannelInset - thumb_width());
    int64_t range = static_cast<int64_t>(max) - min;
    int64_t offset = static_cast<int64_t>(std::clamp(pos, std::min(min, max), std::max(min, max))) - min;
    // Rounds to the nearest pixel: width 200, thumb length 21 and range 0 to 100 give a travel of
    // 173, so position 50 lands at 8 + 87 = 95.
    int left = kChannelInset + (range > 0 ? static_cast<int>((offset * travel + range / 2) / range) : 0);
    int top = ThumbTop();
    return Orient(left, top, left + thumb_width(), top + thumb_length);
}

int TrackbarGeometry::PixelOf(int value) const
{
    RECT t = Thumb(value);
    return vertical() ? (t.top + t.bottom) / 2 : (t.left + t.right) / 2;
}

int TrackbarGeometry::ValueAt(int pixel) const
{
    int travel = std::max(0, along() - 2 * kChannelInset - thumb_width());
    // Without travel or a rising range there is nothing to divide by, so the minimum stands for
    // each pixel.
    if (travel == 0 || max <= min) return min;
    int64_t offset = std::clamp(pixel - kChannelInset - thumb_width() / 2, 0, travel);
    int64_t range = static_cast<int64_t>(max) - min;
    return min + static_cast<int>((offset * range + travel / 2) / travel);
}

}  // namespace qvp
