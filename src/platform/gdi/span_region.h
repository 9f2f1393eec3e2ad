// Exact pixel sets as sorted y-bands of x-spans: the representation behind HRGN and clipping.
#pragma once

#include <vector>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::gdi {

// Bands are sorted by y, do not overlap and are coalesced (no two adjacent bands with equal
// spans); spans inside a band are sorted, disjoint and non-touching, each [x0, x1).
class SpanRegion {
public:
    struct Band {
        int top, bottom;
        std::vector<int> xs;  // x0, x1 pairs
    };
    enum class Op { And, Or, Xor, Diff };

    SpanRegion() = default;
    explicit SpanRegion(const RECT& r);
    // From one span list per row starting at `top` (each list sorted x0, x1 pairs).
    static SpanRegion fromRows(int top, const std::vector<std::vector<int>>& rows);

    bool empty() const { return bands_.empty(); }
    RECT bounds() const;
    int kind() const;  // NULLREGION, SIMPLEREGION, COMPLEXREGION
    bool contains(int x, int y) const;
    bool intersects(const RECT& r) const;
    bool isRect() const { return bands_.size() == 1 && bands_[0].xs.size() == 2; }
    const std::vector<Band>& bands() const { return bands_; }
    std::vector<RECT> rects() const;

    void offset(int dx, int dy);
    static SpanRegion combine(const SpanRegion& a, const SpanRegion& b, Op op);
    SpanRegion intersectRect(const RECT& r) const;
    bool operator==(const SpanRegion& o) const;

    // Calls fn(y0, y1, x0, x1) for every rectangle of the region inside `r`.
    template <class Fn>
    void forEachRectIn(const RECT& r, Fn&& fn) const
    {
        for (const Band& b : bands_) {
            if (b.bottom <= r.top) continue;
            if (b.top >= r.bottom) break;
            int y0 = b.top > r.top ? b.top : r.top;
            int y1 = b.bottom < r.bottom ? b.bottom : r.bottom;
            for (size_t i = 0; i < b.xs.size(); i += 2) {
                int x0 = b.xs[i] > r.left ? b.xs[i] : r.left;
                int x1 = b.xs[i + 1] < r.right ? b.xs[i + 1] : r.right;
                if (x0 < x1) fn(y0, y1, x0, x1);
            }
        }
    }
    const Band* bandAt(int y) const;

private:
    void appendBand(int top, int bottom, std::vector<int>&& xs);
    std::vector<Band> bands_;
};

}  // namespace qvp::gdi
QVP_EXPORT_END
