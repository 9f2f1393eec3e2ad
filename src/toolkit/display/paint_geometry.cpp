/*
 * Works out which destination pixels a painting touches and which stored column and row each of
 * them shows. The source and its clip are first turned into displayed coordinates, then the
 * destination area is trimmed by the context limit, the destination clip and the source clip. What
 * remains gets one lookup per axis. The scale comes from the full source and destination
 * rectangles, so clipping hides pixels without shifting or stretching the others.
 */
#include "toolkit/display/paint_geometry.h"

#include <algorithm>

#include "toolkit/kernel/perspective.h"

namespace qvt {

QVRECT normalized(const QVRECT& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

QVRECT intersect(const QVRECT& a, const QVRECT& b)
{
    QVRECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Disjoint inputs collapse to zero size instead of going negative: [0, 10) with [20, 30) gives
    // left 20 and right 10, and right becomes 20.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

namespace {

QVRECT stored_to_displayed(const QvBitmap& b, const QVRECT& r)
{
    const int32_t p = perspective_of(b);
    const Point32 a = stored_to_display(p, b.width, b.height, {r.left, r.top}, true);
    const Point32 c = stored_to_display(p, b.width, b.height, {r.right, r.bottom}, true);
    return normalized({a.x, a.y, c.x, c.y});
}

// Source coordinate along one axis for destination pixel d of span [d0, d0 + dn) showing
// the source span [s0, s0 + sn): the source pixel under the destination pixel's centre.
inline int32_t sample_at(int32_t d, int32_t d0, int32_t dn, int32_t s0, int32_t sn)
{
    // Showing 8 source pixels on 4 gives 1, 3, 5, 7; showing 2 on 4 gives 0, 0, 1, 1. The product
    // needs 64 bits for large spans.
    return s0 + static_cast<int32_t>((2 * static_cast<int64_t>(d - d0) + 1) * sn / (2 * static_cast<int64_t>(dn)));
}

// Narrows [lo, hi) of destination pixels to those whose sample falls in [c0, c1).
void narrow(int32_t& lo, int32_t& hi, int32_t d0, int32_t dn, int32_t s0, int32_t sn, int32_t c0, int32_t c1)
{
    // Samples never decrease as d grows, so trimming from the two ends is enough. An empty clip
    // brings lo and hi together.
    while (lo < hi && sample_at(lo, d0, dn, s0, sn) < c0)
        ++lo;
    while (hi > lo && sample_at(hi - 1, d0, dn, s0, sn) >= c1)
        --hi;
}

}  // namespace

int32_t plan_painting(const QvBitmap& b, const QVRECT* src, const QVRECT* src_clip, const QVRECT& dst, const QVRECT* dst_clip,
                      const QVRECT& limit, PaintGeometry& out)
{
    const QVRECT whole{0, 0, b.width, b.height};
    const QVRECT source = src != nullptr ? normalized(*src) : whole;
    // Only the clip is cut to the bitmap. The source may reach past its edges and still sets the
    // scale.
    QVRECT clip = intersect(source, whole);
    if (src_clip != nullptr)
        clip = intersect(clip, normalized(*src_clip));
    out.dest = normalized(dst);
    if (out.dest.right == out.dest.left || out.dest.bottom == out.dest.top || source.right == source.left ||
        source.bottom == source.top)
        return QV_ERR_BAD_RECT;
    out.perspective = perspective_of(b);
    out.turned = is_turned(out.perspective);
    out.source = stored_to_displayed(b, source);
    const QVRECT shown_clip = stored_to_displayed(b, clip);

    QVRECT area = intersect(out.dest, limit);
    if (dst_clip != nullptr)
        area = intersect(area, normalized(*dst_clip));
    const int32_t dw = out.dest.right - out.dest.left, dh = out.dest.bottom - out.dest.top;
    const int32_t sw = out.source.right - out.source.left, sh = out.source.bottom - out.source.top;
    // From here on each remaining sample lies inside the bitmap, so the lookups below need no
    // range check.
    narrow(area.left, area.right, out.dest.left, dw, out.source.left, sw, shown_clip.left, shown_clip.right);
    narrow(area.top, area.bottom, out.dest.top, dh, out.source.top, sh, shown_clip.top, shown_clip.bottom);
    out.area = area;
    // Cleared before the early return, so a reused geometry keeps no lookups from an earlier plan.
    out.by_x.clear();
    out.by_y.clear();
    if (out.empty())
        return QV_SUCCESS;

    // Displayed coordinates -> stored ones, separately per axis (a perspective never mixes
    // the two coordinates of one axis).
    for (int32_t x = area.left; x < area.right; ++x) {
        const int32_t xd = sample_at(x, out.dest.left, dw, out.source.left, sw);
        const Point32 s = display_to_stored(out.perspective, b.width, b.height, {xd, 0}, false);
        out.by_x.push_back(out.turned ? s.y : s.x);
    }
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const int32_t yd = sample_at(y, out.dest.top, dh, out.source.top, sh);
        const Point32 s = display_to_stored(out.perspective, b.width, b.height, {0, yd}, false);
        out.by_y.push_back(out.turned ? s.x : s.y);
    }
    return QV_SUCCESS;
}

}  // namespace qvt
