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
    // The frame is the region minus itself eroded by width x height pixels, one step at a time.
    SpanRegion eroded = r->rgn;
    auto erode = [&eroded](int dx, int dy) {
        SpanRegion a = eroded, b = eroded;
        a.offset(dx, dy);
        b.offset(-dx, -dy);
        eroded = SpanRegion::combine(SpanRegion::combine(eroded, a, SpanRegion::Op::And), b, SpanRegion::Op::And);
    };
    for (int i = 0; i < width; ++i) erode(1, 0);
    for (int i = 0; i < height; ++i) erode(0, 1);
    SpanRegion frame = SpanRegion::combine(r->rgn, eroded, SpanRegion::Op::Diff);
    TargetAccess access(d, true);
    Surface* s = access.surface();
    if (!s) return TRUE;
    FillRegionSurface(d, *s, ToSurface(d, frame), ResolveBrush(d, brush), R2_COPYPEN);
    return TRUE;
}

}  // namespace qvp
