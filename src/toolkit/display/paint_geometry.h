// Where a painting lands and which stored pixel each destination pixel shows: the source
// rectangle turned by the view perspective and stretched onto the destination, each
// destination pixel sampling the source pixel under its centre.
#pragma once

#include <cstdint>
#include <vector>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

struct PaintGeometry {
    QVRECT area{0, 0, 0, 0};  // destination pixels to paint (context coordinates)
    bool turned = false;      // perspectives 5-8: destination rows run along stored columns
    // Stored coordinate per destination column (area.left + i) and row (area.top + j):
    // not turned: by_x = stored x, by_y = stored y; turned: by_x = stored y, by_y = stored x.
    std::vector<int32_t> by_x, by_y;
    // Displayed source span each destination column / row covers (for shrinking rules).
    QVRECT source{0, 0, 0, 0};  // displayed source rectangle
    QVRECT dest{0, 0, 0, 0};    // full destination rectangle
    int32_t perspective = 1;

    bool empty() const { return area.right <= area.left || area.bottom <= area.top; }
    int32_t width() const { return area.right - area.left; }
    int32_t height() const { return area.bottom - area.top; }
};

// Builds the geometry; `limit` is the context's clip box. QV_ERR_BAD_RECT for an empty
// destination, QV_SUCCESS otherwise (an empty area simply paints nothing).
[[nodiscard]] int32_t plan_painting(const QvBitmap& b, const QVRECT* src, const QVRECT* src_clip, const QVRECT& dst,
                                    const QVRECT* dst_clip, const QVRECT& limit, PaintGeometry& out);

QVRECT normalized(const QVRECT& r);
QVRECT intersect(const QVRECT& a, const QVRECT& b);

}  // namespace qvt
