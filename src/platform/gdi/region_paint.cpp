// Painting regions: fill, frame, paint with the selected brush, invert.
#include <algorithm>

#include "platform/gdi/raster.h"
#include "platform/gdi/region.h"

namespace qvp {

using namespace gdi;

namespace {

// A region given in logical units, as surface pixels (offset only: regions do not scale).
SpanRegion ToSurface(DcObj* d, const SpanRegion& r)
{
    SpanRegion s = r;
    POINT o = d->toSurface(0, 0);
    s.offset(o.x, o.y);
    return s;
}

BOOL PaintWith(HDC dc, HRGN rgn, HBRUSH brush, bool selected, bool invert)
{
    DcObj* d = LookupDC(dc);
    RegionObj* r = LookupRegion(rgn);
    if (!d || !r) return FALSE;
    if (!selected && !invert && !LookupBrush(brush) && (reinterpret_cast<uintptr_t>(brush) == 0 || reinterpret_cast<uintptr_t>(brush) > COLOR_COUNT))
        return FALSE;
    TargetAccess access(d, true);
    Surface* s = access.surface();
    if (!s) return TRUE;
    if (invert) FillRegionSurface(d, *s, ToSurface(d, r->rgn), SolidFill(0), R2_NOT);
    else FillRegionSurface(d, *s, ToSurface(d, r->rgn), ResolveBrush(d, selected ? d->st.brush : brush), selected ? d->st.rop2 : R2_COPYPEN);
    return TRUE;
}

}  // namespace

BOOL FillRgn(HDC dc, HRGN rgn, HBRUSH brush) { return PaintWith(dc, rgn, brush, false, false); }
BOOL PaintRgn(HDC dc, HRGN rgn) { return PaintWith(dc, rgn, nullptr, true, false); }
BOOL InvertRgn(HDC dc, HRGN rgn) { return PaintWith(dc, rgn, nullptr, false, true); }

BOOL FrameRgn(HDC dc, HRGN rgn, HBRUSH brush, int width, int height)
{
    DcObj* d = LookupDC(dc);
    RegionObj* r = LookupRegion(rgn);
    if (!d || !r || width < 1 || height < 1) return FALSE;
    // A frame wider than the region is the whole region.
    const RECT bounds = r->rgn.bounds();
    width = static_cast<int>(std::min<int64_t>(width, int64_t(bounds.right) - bounds.left + 1));
    height = static_cast<int>(std::min<int64_t>(height, int64_t(bounds.bottom) - bounds.top + 1));
    // The frame is the region minus its erosion by width x height. Erosion by k along an axis
    // is the intersection of the region moved by every step up to k; an already k-eroded set Y
    // gives the 2k-erosion as Y and Y moved by +-k, so large widths take few steps.
    SpanRegion eroded = r->rgn;
    auto erodeAxis = [&eroded](int amount, bool horizontal) {
        int done = 0;
        while (done < amount && !eroded.empty()) {
            const int step = done == 0 ? 1 : std::min(done, amount - done);
            SpanRegion plus = eroded, minus = eroded;
            plus.offset(horizontal ? step : 0, horizontal ? 0 : step);
            minus.offset(horizontal ? -step : 0, horizontal ? 0 : -step);
            eroded = SpanRegion::combine(SpanRegion::combine(eroded, plus, SpanRegion::Op::And), minus, SpanRegion::Op::And);
            done += step;
        }
    };
    erodeAxis(width, true);
    erodeAxis(height, false);
    SpanRegion frame = SpanRegion::combine(r->rgn, eroded, SpanRegion::Op::Diff);
    TargetAccess access(d, true);
    Surface* s = access.surface();
    if (!s) return TRUE;
    FillRegionSurface(d, *s, ToSurface(d, frame), ResolveBrush(d, brush), R2_COPYPEN);
    return TRUE;
}

}  // namespace qvp
