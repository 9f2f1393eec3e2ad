/*
 * Does set arithmetic on pixel areas and answers point, bounds and overlap queries about them. New
 * areas are built from top to bottom: combine cuts both inputs into horizontal strips, lets
 * combineSpans work out the x edges of each strip, and hands the result to appendBand, as fromRows
 * does for single rows. appendBand drops empty strips and joins equal neighbours, so one pixel set
 * ends up in one form. The binary searches and the comparison depend on that form. An empty region
 * has no bands.
 */
#include "platform/gdi/span_region.h"

#include <algorithm>

#include "platform/gdi/gdi_defs.h"

namespace qvp::gdi {

namespace {

// Merges two span lists under a boolean operation by sweeping their edges.
std::vector<int> combineSpans(const std::vector<int>& a, const std::vector<int>& b, SpanRegion::Op op)
{
    // Passing an edge flips whether x is inside that list, and an edge is written only when the
    // combined answer changes. Or of [0, 10) and [10, 20): at 10 one flag drops as the other
    // rises, the answer stays true, and the result is the single span 0, 20.
    std::vector<int> out;
    size_t i = 0, j = 0;
    bool inA = false, inB = false, inOut = false;
    auto want = [op](bool x, bool y) {
        switch (op) {
        case SpanRegion::Op::And: return x && y;
        case SpanRegion::Op::Or: return x || y;
        case SpanRegion::Op::Xor: return x != y;
        case SpanRegion::Op::Diff: return x && !y;
        }
        return false;
    };
    while (i < a.size() || j < b.size()) {
        // An exhausted list offers INT32_MAX, so the other list's edges are taken first.
        int xa = i < a.size() ? a[i] : INT32_MAX;
        int xb = j < b.size() ? b[j] : INT32_MAX;
        int x = std::min(xa, xb);
        if (xa == x) { inA = !inA; ++i; }
        if (xb == x) { inB = !inB; ++j; }
        bool now = want(inA, inB);
        if (now != inOut) {
            out.push_back(x);  // edges at one x are taken together, so spans never touch
            inOut = now;
        }
    }
    return out;
}

}  // namespace

SpanRegion::SpanRegion(const RECT& r)
{
    // A rectangle without width or height leaves the region empty, so no band ever has zero size.
    // intersectRect counts on this.
    if (r.right > r.left && r.bottom > r.top) bands_.push_back(Band{r.top, r.bottom, {r.left, r.right}});
}

// Bands must arrive in ascending y, because only the last one is checked for a join. Rows 3..4 and
// 4..5 with equal spans become one band 3..5; a skipped empty strip leaves a gap that prevents the
// join.
void SpanRegion::appendBand(int top, int bottom, std::vector<int>&& xs)
{
    if (top >= bottom || xs.empty()) return;
    if (!bands_.empty() && bands_.back().bottom == top && bands_.back().xs == xs) {
        bands_.back().bottom = bottom;
        return;
    }
    bands_.push_back(Band{top, bottom, std::move(xs)});
}

SpanRegion SpanRegion::fromRows(int top, const std::vector<std::vector<int>>& rows)
{
    SpanRegion r;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Normalise: sort pairs and join overlapping or touching ones.
        std::vector<std::pair<int, int>> spans;
        // Pairs with no width are skipped, and so is a last value without a partner.
        for (size_t k = 0; k + 1 < rows[i].size(); k += 2)
            if (rows[i][k] < rows[i][k + 1]) spans.emplace_back(rows[i][k], rows[i][k + 1]);
        std::sort(spans.begin(), spans.end());
        std::vector<int> xs;
        for (auto [x0, x1] : spans) {
            // After sorting, a span can only meet the last one written. 0..5 and 5..8 touch and
            // give 0..8, while max keeps 0..9 whole when 2..4 follows it.
            if (!xs.empty() && x0 <= xs.back()) xs.back() = std::max(xs.back(), x1);
            else { xs.push_back(x0); xs.push_back(x1); }
        }
        int y = top + static_cast<int>(i);
        r.appendBand(y, y + 1, std::move(xs));
    }
    return r;
}

RECT SpanRegion::bounds() const
{
    if (bands_.empty()) return RECT{0, 0, 0, 0};
    // Band order gives top and bottom directly, but left and right need a look at each band, as a
    // lower one may reach further out.
    RECT b{INT32_MAX, bands_.front().top, INT32_MIN, bands_.back().bottom};
    for (const Band& band : bands_) {
        b.left = std::min(b.left, band.xs.front());
        b.right = std::max(b.right, band.xs.back());
    }
    return b;
}

int SpanRegion::kind() const
{
    if (bands_.empty()) return NULLREGION;
    return isRect() ? SIMPLEREGION : COMPLEXREGION;
}

const SpanRegion::Band* SpanRegion::bandAt(int y) const
{
    // Finds the first band ending below y. When y falls in a gap, that band starts after y, hence
    // the check on top.
    auto it = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& b) { return v < b.bottom; });
    if (it == bands_.end() || it->top > y) return nullptr;
    return &*it;
}

bool SpanRegion::contains(int x, int y) const
{
    const Band* b = bandAt(y);
    if (!b) return false;
    // Counts the edges at or left of x; an odd count means inside. For span 2..5, x = 2 gives 1
    // (inside) and x = 5 gives 2 (outside), which keeps the right edge exclusive.
    auto it = std::upper_bound(b->xs.begin(), b->xs.end(), x);
    return ((it - b->xs.begin()) & 1) != 0;
}

bool SpanRegion::intersects(const RECT& r) const
{
    bool hit = false;
    forEachRectIn(r, [&](int, int, int, int) { hit = true; });
    return hit;
}

std::vector<RECT> SpanRegion::rects() const
{
    std::vector<RECT> out;
    for (const Band& b : bands_)
        for (size_t i = 0; i < b.xs.size(); i += 2) out.push_back(RECT{b.xs[i], b.top, b.xs[i + 1], b.bottom});
    return out;
}

void SpanRegion::offset(int dx, int dy)
{
    // Moving all edges by the same amount keeps their order and gaps, so nothing has to be joined
    // again.
    for (Band& b : bands_) {
        b.top += dy;
        b.bottom += dy;
        for (int& x : b.xs) x += dx;
    }
}

SpanRegion SpanRegion::combine(const SpanRegion& a, const SpanRegion& b, Op op)
{
    // Sweep over every band edge of both; between two edges each side has one span list.
    std::vector<int> ys;
    ys.reserve((a.bands_.size() + b.bands_.size()) * 2);
    for (const Band& band : a.bands_) { ys.push_back(band.top); ys.push_back(band.bottom); }
    for (const Band& band : b.bands_) { ys.push_back(band.top); ys.push_back(band.bottom); }
    std::sort(ys.begin(), ys.end());
    // Shared edges must appear once, so that each pair of neighbours in ys is a real strip.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    SpanRegion out;
    static const std::vector<int> none;
    size_t ia = 0, ib = 0;
    // No band starts or ends within a strip, so one covering y0 covers all of y0..y1. Since y0
    // only grows, ia and ib never move back. Taking y 5..10 from a region of y 0..10 with equal
    // spans gives strips 0..5 and 5..10; the second comes out empty and is dropped.
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        int y0 = ys[k], y1 = ys[k + 1];
        while (ia < a.bands_.size() && a.bands_[ia].bottom <= y0) ++ia;
        while (ib < b.bands_.size() && b.bands_[ib].bottom <= y0) ++ib;
        // A side with no band at this height takes part as an empty span list.
        const std::vector<int>& sa = (ia < a.bands_.size() && a.bands_[ia].top <= y0) ? a.bands_[ia].xs : none;
        const std::vector<int>& sb = (ib < b.bands_.size() && b.bands_[ib].top <= y0) ? b.bands_[ib].xs : none;
        out.appendBand(y0, y1, combineSpans(sa, sb, op));
    }
    return out;
}

SpanRegion SpanRegion::intersectRect(const RECT& r) const
{
    if (isRect()) {
        const Band& b = bands_[0];
        // Two rectangles overlap in at most one rectangle, so the sweep is not needed. If they
        // miss each other, right or bottom does not exceed left or top and the constructor answers
        // an empty region.
        RECT i{std::max(b.xs[0], r.left), std::max(b.top, r.top), std::min(b.xs[1], r.right), std::min(b.bottom, r.bottom)};
        return SpanRegion(i);
    }
    return combine(*this, SpanRegion(r), Op::And);
}

bool SpanRegion::operator==(const SpanRegion& o) const
{
    // Comparing band by band is enough only because equal pixel sets are stored with the same
    // bands.
    if (bands_.size() != o.bands_.size()) return false;
    for (size_t i = 0; i < bands_.size(); ++i)
        if (bands_[i].top != o.bands_[i].top || bands_[i].bottom != o.bands_[i].bottom || bands_[i].xs != o.bands_[i].xs)
            return false;
    return true;
}

}  // namespace qvp::gdi
