// Where a track bar's channel, thumb and ticks lie. Computed in the horizontal frame and
// turned for TBS_VERT, so that painting, hit testing and the TBM_GET*RECT queries agree.
//
// Horizontal layout, top to bottom: a tick band when ticks are on top (TBS_TOP or
// TBS_BOTH), the thumb with the channel centred across it, a tick band below (the default
// TBS_BOTTOM, or TBS_BOTH). The thumb's left edge runs from the channel's left end (at the
// minimum) to the channel's right end minus the thumb's width (at the maximum).
#pragma once

#include "platform/controls/trackbar/trackbar_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

struct TrackbarGeometry {
    static constexpr int kChannelInset = 8;   // from the client edges to the channel's ends
    static constexpr int kTickGap = 2;        // between the thumb and its ticks
    static constexpr int kTickLength = 3;     // ends get one pixel more
    static constexpr int kEdgeGap = 2;        // beside a thumb side without ticks
    static constexpr int kDefaultThumbLength = 21;
    static constexpr int kSelRangeThumbLength = 23;
    static constexpr int kChannelThickness = 4;

    DWORD style = 0;
    int width = 0, height = 0;   // client size
    int thumb_length = kDefaultThumbLength;  // across the axis
    int min = 0, max = 100;

    bool vertical() const { return (style & TBS_VERT) != 0; }
    bool ticks_before() const { return !(style & TBS_NOTICKS) && (style & (TBS_TOP | TBS_BOTH)); }
    bool ticks_after() const { return !(style & TBS_NOTICKS) && (!(style & TBS_TOP) || (style & TBS_BOTH)); }
    int thumb_width() const { return thumb_length / 2 + 1; }  // along the axis
    int tip() const { return (style & TBS_BOTH) ? 0 : thumb_width() / 2; }

    // Client rectangles.
    RECT Channel() const;
    RECT Thumb(int pos) const;
    // Along-axis client coordinate of a value's thumb centre (a tick's place).
    int PixelOf(int value) const;
    // The value whose thumb centre lies at an along-axis coordinate, clamped to the range.
    int ValueAt(int pixel) const;

    // The thumb length the control uses unless TBS_FIXEDLENGTH keeps a set one.
    static int AutoThumbLength(DWORD style, int cross_size);

private:
    int cross() const { return vertical() ? width : height; }
    int along() const { return vertical() ? height : width; }
    int ThumbTop() const;  // across the axis
    RECT Orient(int a0, int c0, int a1, int c1) const;  // along/across to client
};

}  // namespace qvp
QVP_EXPORT_END
