// What the Local Histo Equalize dialog's ranges are computed from: the image limits (the
// largest window width and height) taken from the host's bitmap or its region, and the
// smoothing range they allow.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvdlg {

struct LocalHistoLimits {
    int32_t width, height;  // largest window width and height

    // Without a bitmap (or with a record that is not an allocated image) both are the
    // largest 32-bit integer. With a region, its bounding
    // rectangle's width - 1 and height - 1 (the bitmap's width - 1 and height - 1 for an
    // empty region); without one the bitmap's width and height.
    static LocalHistoLimits Of(const QvBitmap* bitmap);
};

struct SmoothRange {
    bool enabled;  // false when the smaller limit is below 2: smoothing is 0 then
    int32_t maximum;
};

// 0 .. 9 when the smaller limit m is 10 or more, 0 .. m - 1 from 2 on, disabled below.
SmoothRange SmoothRangeFor(const LocalHistoLimits& limits);

}  // namespace qvdlg
