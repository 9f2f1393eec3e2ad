// Lines, shapes, rectangle fills and pixels.
#include "platform/gdi/draw.h"

#include <vector>

#include "platform/gdi/raster.h"

namespace qvp {

using namespace gdi;

namespace {

// A shape outlined with the pen and filled with the brush, both under the raster operation.
// The outline is `outer` minus `inner`, so every pixel is painted once (XOR pens stay exact).
void PaintShape(DcObj* d, Surface& s, const SpanRegion& outer, const SpanRegion& inner, bool hasPen)
{
    // The brush goes first and, when there is a pen, only into `inner`, so fill and outline never
    // meet on a pixel even though they may use different raster operations.
    Fill brush = ResolveBrush(d, d->st.brush);
    FillRegionSurface(d, s, hasPen ? inner : outer, brush, d->st.rop2);
    if (hasPen) {
        Stroke pen = ResolvePen(d);
        FillRegionSurface(d, s, SpanRegion::combine(outer, inner, SpanRegion::Op::Diff), SolidFill(pen.color), pen.rop2);
    }
}

// A negative `by` grows the rectangle: Inset({0,0,10,10}, -1) gives {-1,-1,11,11}, which Rectangle
// uses for the outer side of a wide pen.
RECT Inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace

// Strokes from the current position to (x, y) and then makes (x, y) the new current position. The
// position is kept in logical units and moves even when there is no surface to draw on.
BOOL LineTo(HDC dc, int x, int y)
{
    DcObj* d = LookupDC(dc);
    if (!d) return FALSE;
    TargetAccess access(d, true);
    if (Surface* s = access.surface()) {
        Stroke pen = ResolvePen(d);
        StrokeLine(d, *s, d->toSurface(d->st.cur.x, d->st.cur.y), d->toSurface(x, y), pen, nullptr);
    }
    d->st.cur = POINT{x, y};
    return TRUE;
}

// Starts at the current position, so a single point already gives a segment and a count of 0
// succeeds without drawing. The position advances with every point, with or without a surface, and
// ends on the last one.
BOOL PolylineTo(HDC dc, const POINT* points, int count)
{
    DcObj* d = LookupDC(dc);
    if (!d || !points || count < 0) return FALSE;
    TargetAccess access(d, true);
    Surface* s = access.surface();
    Stroke pen = ResolvePen(d);
    // One counter is handed to every segment, so a styled pen can carry its pattern on across the
    // joints.
    int phase = 0;
    for (int i = 0; i < count; ++i) {
        if (s) StrokeLine(d, *s, d->toSurface(d->st.cur.x, d->st.cur.y), d->toSurface(points[i].x, points[i].y), pen, &phase);
        d->st.cur = points[i];
    }
    return TRUE;
}

// Joins the given points only: the current position is neither read nor moved, which is why fewer
// than two points is an error here.
BOOL Polyline(HDC dc, const POINT* points, int count)
{
    DcObj* d = LookupDC(dc);
    if (!d || !points || count < 2) return FALSE;
    TargetAccess access(d, true);
    Surface* s = access.surface();
    if (!s) return TRUE;
    Stroke pen = ResolvePen(d);
    int phase = 0;
    for (int i = 1; i < count; ++i)
        StrokeLine(d, *s, d->toSurface(points[i - 1].x, points[i - 1].y), d->toSurface(points[i].x, points[i].y), pen, &phase);
    return TRUE;
}

// Returns the previous mode. The failure value 0 can't be mistaken for one, since ALTERNATE is 1
// and WINDING is 2.
int SetPolyFillMode(HDC dc, int mode)
{
    DcObj* d = LookupDC(dc);
    if (!d || (mode != ALTERNATE && mode != WINDING)) return 0;
    int p = d->st.polyFill;
    d->st.polyFill = mode;
    return p;
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    DcObj* d = LookupDC(dc);
    if (!d || !points || count < 2) return FALSE;
    TargetAccess access(d, true);
    Surface* s = access.surface();
    if (!s) return TRUE;
    // The points are converted in a copy, which leaves the caller's array alone and gives the fill
    // and the outline exactly the same surface coordinates.
    std::vector<POINT> sp(points, points + count);
    for (POINT& p : sp) p = d->toSurface(p.x, p.y);
    FillRegionSurface(d, *s, PolygonRegion(sp.data(), count, d->st.polyFill, d->clipBounds()), ResolveBrush(d, d->st.brush), d->st.rop2);
    Stroke pen = ResolvePen(d);
    int phase = 0;
    // The modulo closes the figure: with 4 points the last segment runs from sp[3] back to sp[0].
    // The outline comes after the fill so that it lies on top.
    for (int i = 0; i < count; ++i) StrokeLine(d, *s, sp[i], sp[(i + 1) % count], pen, &phase);
    return TRUE;
}

// With a solid pen the frame is the band between two rectangles. Width 3 grows the outer one by 1
// and insets the inner one by 2, giving three pixels centred on the frame line; width 1 gives 0
// and 1, the frame line alone.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return PaintOn(dc, [&](DcObj* d, Surface& s) {
        RECT r = d->rectToSurface(RECT{left, top, right, bottom});
        Stroke pen = ResolvePen(d);
        if (pen.none) {
            // Without a pen the filled area is one pixel smaller on the right and bottom.
            FillRectSurface(d, s, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, ResolveBrush(d, d->st.brush), d->st.rop2);
        } else if (pen.style != PS_SOLID) {
            FillRectSurface(d, s, Inset(r, 1), ResolveBrush(d, d->st.brush), d->st.rop2);
            // Right and bottom are exclusive, hence the -1: {0,0,10,5} has corners (0,0), (9,0),
            // (9,4) and (0,4). Each stroke leaves out its end point, which the next one starts on,
            // so a corner is painted once.
            POINT c[5] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}};
            int phase = 0;
            for (int i = 0; i < 4; ++i) StrokeLine(d, s, c[i], c[i + 1], pen, &phase);
        } else {
            // A wide pen is centred on the frame line.
            PaintShape(d, s, SpanRegion(Inset(r, -((pen.width - 1) / 2))), SpanRegion(Inset(r, pen.width / 2 + 1)), true);
        }
    });
}

namespace {

// Ellipses and rounded rectangles: shape(box, inset, limit) is the pixel set of the shape in
// box shrunk by inset on every side (its corners shrink with it), computed inside limit.
template <class Shape>
BOOL PaintRounded(HDC dc, const RECT& logical, Shape&& shape)
{
    return PaintOn(dc, [&](DcObj* d, Surface& s) {
        RECT r = d->rectToSurface(logical);
        const RECT limit = d->clipBounds();
        Stroke pen = ResolvePen(d);
        // Unlike in Rectangle, a wide pen lies wholly inside the box: with width 3, a box from 0
        // to 20 has its inner shape from 3 to 17. The width is also passed as `inset` so that the
        // shape can reduce its corners.
        if (pen.none) PaintShape(d, s, shape(RECT{r.left, r.top, r.right - 1, r.bottom - 1}, 0, limit), SpanRegion(), false);
        else PaintShape(d, s, shape(r, 0, limit), shape(Inset(r, pen.width), pen.width, limit), true);
    });
}

}  // namespace

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    // The inset is ignored because an ellipse is fully defined by its box, which has already been
    // shrunk.
    return PaintRounded(dc, RECT{left, top, right, bottom}, [](const RECT& box, int, const RECT& limit) { return EllipseRegion(box, limit); });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cw, int ch)
{
    DcObj* d = LookupDC(dc);
    if (!d) return FALSE;
    // Corner sizes arrive in logical units and are scaled once here. The inner shape then loses
    // the inset on both sides: a corner of 10 with a pen of 2 becomes 6, which keeps the band even
    // around the curve.
    const int w = d->scaleX(cw), h = d->scaleY(ch);
    return PaintRounded(dc, RECT{left, top, right, bottom},
                        [w, h](const RECT& box, int inset, const RECT& limit) { return RoundRectRegion(box, w - 2 * inset, h - 2 * inset, limit); });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DcObj* d = LookupDC(dc);
    if (!d || !rect) return FALSE;
    Fill f = ResolveBrush(d, brush);
    // A fill of kind None is an error only if the handle is no brush at all; a null brush is found
    // by the lookup and succeeds without painting.
    if (f.kind == Fill::Kind::None && !LookupBrush(brush)) return FALSE;
    TargetAccess access(d, true);
    if (Surface* s = access.surface()) FillRectSurface(d, *s, d->rectToSurface(*rect), f, R2_COPYPEN);
    return TRUE;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DcObj* d = LookupDC(dc);
    if (!d || !rect) return FALSE;
    Fill f = ResolveBrush(d, brush);
    if (f.kind == Fill::Kind::None && !LookupBrush(brush)) return FALSE;
    TargetAccess access(d, true);
    Surface* s = access.surface();
    RECT r = d->rectToSurface(*rect);
    if (!s || r.right <= r.left || r.bottom <= r.top) return TRUE;
    // The ring is the rectangle minus its inside: 10 x 5 less 8 x 3 leaves 26 pixels, each painted
    // once.
    SpanRegion frame = SpanRegion::combine(SpanRegion(r), SpanRegion(Inset(r, 1)), SpanRegion::Op::Diff);
    FillRegionSurface(d, *s, frame, f, R2_COPYPEN);
    return TRUE;
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    DcObj* d = LookupDC(dc);
    if (!d || !rect) return FALSE;
    TargetAccess access(d, true);
    // R2_NOT depends on the destination alone, so the fill colour 0 has no influence. A second
    // call restores the pixels.
    if (Surface* s = access.surface()) FillRectSurface(d, *s, d->rectToSurface(*rect), SolidFill(0), R2_NOT);
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    DcObj* d = LookupDC(dc);
    if (!d) return CLR_INVALID;
    TargetAccess access(d, true);
    Surface* s = access.surface();
    POINT p = d->toSurface(x, y);
    // The clip test must precede the row access, because the pixel is written directly with no
    // other bounds check. The DC's raster operation plays no part.
    if (!s || !d->clip().contains(p.x, p.y)) return CLR_INVALID;
    uint32_t px = d->pixelColor(color);
    s->row(p.y)[p.x] = px;
    // Reports the stored pixel, which can differ from the colour asked for once pixelColor has
    // converted it.
    return ColorRefFromPixel(px);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID ? TRUE : FALSE; }

COLORREF GetPixel(HDC dc, int x, int y)
{
    DcObj* d = LookupDC(dc);
    if (!d) return CLR_INVALID;
    TargetAccess access(d, false);
    Surface* s = access.surface();
    POINT p = d->toSurface(x, y);
    if (!s || !d->clip().contains(p.x, p.y)) return CLR_INVALID;
    // Dropping the top byte keeps a real colour apart from CLR_INVALID: white reads as 0xFFFFFF,
    // not 0xFFFFFFFF.
    return ColorRefFromPixel(s->row(p.y)[p.x] & 0xFFFFFF);
}

void Draw3dRect(HDC dc, const RECT& rect, COLORREF top_left, COLORREF bottom_right)
{
    // The top and left lines stop one unit short, leaving the shared corners to `bottom_right`.
    // For 10 x 5 at the origin the top line covers x 0 to 8 and the left one y 0 to 3, while the
    // right column and bottom row are complete.
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    FillSolidRect(dc, RECT{rect.left, rect.top, rect.left + w - 1, rect.top + 1}, top_left);
    FillSolidRect(dc, RECT{rect.left, rect.top, rect.left + 1, rect.top + h - 1}, top_left);
    FillSolidRect(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottom_right);
    FillSolidRect(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottom_right);
}

// Paints the colour directly with R2_COPYPEN; the brush and background colour of the DC are
// neither used nor changed.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF color)
{
    DcObj* d = LookupDC(dc);
    if (!d) return;
    TargetAccess access(d, true);
    if (Surface* s = access.surface()) FillRectSurface(d, *s, d->rectToSurface(rect), SolidFill(d->pixelColor(color)), R2_COPYPEN);
}

}  // namespace qvp
