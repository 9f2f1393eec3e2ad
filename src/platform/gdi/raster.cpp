/*
 * Turns the brushes and pens of a context into Fill and Stroke values, then paints those on a
 * surface inside the context's clip. Resolving comes first and fixes colours, pattern origin and
 * raster operation, so the painting loops need no further handle lookups. Rectangles and regions
 * are cut into clipped spans that end in FillSpanRow, while lines step pixel by pixel through
 * PlotClipped or lay down a square nib with FillRectSurface. All painting coordinates are surface
 * pixels, and rows are addressed without a bounds check of their own, so the clip has to lie
 * within the surface.
 */
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/sys_color.h"

namespace qvp::gdi {

// With y growing downwards, x == y runs from top left to bottom right, and x + y == 7 from bottom
// left to top right of the 8 x 8 cell.
bool HatchBit(int hatch, int x, int y)
{
    switch (hatch) {
    case HS_HORIZONTAL: return y == 0;
    case HS_VERTICAL: return x == 0;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 0 || y == 0;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
    }
}

Fill SolidFill(uint32_t pixel)
{
    Fill f;
    f.kind = Fill::Kind::Solid;
    f.color = pixel;
    return f;
}

Fill ResolveBrush(DcObj* dc, HBRUSH brush)
{
    Fill f;
    uintptr_t v = reinterpret_cast<uintptr_t>(brush);
    // Small handle values are system colour indexes plus one, so handle 1 means index 0. Zero is
    // left out and goes on to the ordinary lookup.
    if (v > 0 && v <= COLOR_COUNT) return SolidFill(dc->pixelColor(GetSysColor(static_cast<int>(v) - 1)));
    BrushObj* b = LookupBrush(brush);
    // f still has Kind::None here, which makes the fill functions return without painting.
    if (!b || b->style == BS_NULL) return f;
    if (b->style == BS_SOLID) return SolidFill(dc->pixelColor(b->dcBrush ? dc->st.dcBrush : b->color));
    f.kind = Fill::Kind::Pattern;
    // Fill::at works in surface pixels, so the context's origin is added to its brush origin; the
    // pattern stays aligned between separate fills.
    f.orgX = dc->origin.x + dc->st.brushOrg.x;
    f.orgY = dc->origin.y + dc->st.brushOrg.y;
    if (b->style == BS_HATCHED) {
        f.pw = f.ph = 8;
        f.pattern.resize(64);
        f.opaque.resize(64);
        const uint32_t fg = dc->pixelColor(b->color), bg = dc->pixelColor(dc->st.bk);
        const bool opaque = dc->st.bkMode == OPAQUE;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                bool on = HatchBit(b->hatch, x, y);
                f.pattern[y * 8 + x] = on ? fg : bg;
                // Gap pixels are flagged as painted only in OPAQUE mode; otherwise Fill::at
                // answers false for them and the destination stays as it is.
                f.opaque[y * 8 + x] = on || opaque;
            }
        return f;
    }
    // Pattern brush: its bitmap's pixels (monochrome ones in text and background colours).
    const Surface& p = b->pattern;
    f.pw = p.width();
    f.ph = p.height();
    f.pattern.resize(static_cast<size_t>(f.pw) * f.ph);
    // Bitmap patterns have no transparent pixels, so bkMode plays no part here.
    f.opaque.assign(f.pattern.size(), 1);
    const uint32_t fg = dc->pixelColor(dc->st.text), bg = dc->pixelColor(dc->st.bk);
    for (int y = 0; y < f.ph; ++y)
        for (int x = 0; x < f.pw; ++x) {
            uint32_t px = p.row(y)[x] & 0xFFFFFF;
            // Zero pixels of a monochrome pattern take the text colour and the others the
            // background colour, both read from the context at the time of resolving.
            if (b->monoPattern) px = px ? bg : fg;
            else px = dc->pixelColor(ColorRefFromPixel(px));
            f.pattern[size_t(y) * f.pw + x] = px;
        }
    return f;
}

namespace {

// Paints x0 up to but not including x1 of one row. The caller has already clipped the span.
void FillSpanRow(uint32_t* row, int y, int x0, int x1, const Fill& fill, int rop2)
{
    if (fill.kind == Fill::Kind::Solid) {
        if (rop2 == R2_COPYPEN) {
            std::fill(row + x0, row + x1, fill.color);
            return;
        }
        // The destination's top byte is masked off first so that operations returning it unchanged
        // still give a plain 24-bit pixel.
        for (int x = x0; x < x1; ++x) row[x] = ApplyRop2(rop2, fill.color, row[x] & 0xFFFFFF);
        return;
    }
    uint32_t px;
    for (int x = x0; x < x1; ++x)
        if (fill.at(x, y, &px)) row[x] = ApplyRop2(rop2, px, row[x] & 0xFFFFFF);
}

}  // namespace

void FillRectSurface(DcObj* dc, Surface& s, const RECT& r, const Fill& fill, int rop2)
{
    if (fill.kind == Fill::Kind::None || rop2 == R2_NOP) return;
    dc->clip().forEachRectIn(r, [&](int y0, int y1, int x0, int x1) {
        for (int y = y0; y < y1; ++y) FillSpanRow(s.row(y), y, x0, x1, fill, rop2);
    });
}

void FillRegionSurface(DcObj* dc, Surface& s, const SpanRegion& rgn, const Fill& fill, int rop2)
{
    if (fill.kind == Fill::Kind::None || rop2 == R2_NOP || rgn.empty()) return;
    SpanRegion clipped = SpanRegion::combine(rgn, dc->clip(), SpanRegion::Op::And);
    // xs holds start and end pairs, hence the step of two: {2, 5, 9, 12} fills pixels 2 to 4 and 9
    // to 11 in each row of the band.
    for (const SpanRegion::Band& b : clipped.bands())
        for (int y = b.top; y < b.bottom; ++y)
            for (size_t i = 0; i < b.xs.size(); i += 2) FillSpanRow(s.row(y), y, b.xs[i], b.xs[i + 1], fill, rop2);
}

Stroke ResolvePen(DcObj* dc)
{
    Stroke st;
    PenObj* p = LookupPen(dc->st.pen);
    if (!p || p->style == PS_NULL) return st;
    st.none = false;
    st.color = dc->pixelColor(p->dcPen ? dc->st.dcPen : p->color);
    st.bk = dc->pixelColor(dc->st.bk);
    st.opaqueGaps = dc->st.bkMode == OPAQUE;
    st.width = p->width;
    // Dash patterns apply only to pens up to one pixel wide; wider ones are drawn solid.
    st.style = p->width > 1 ? PS_SOLID : p->style;
    if (st.style == PS_INSIDEFRAME) st.style = PS_SOLID;
    st.rop2 = dc->st.rop2;
    return st;
}

void PlotClipped(DcObj* dc, Surface& s, int x, int y, uint32_t color, int rop2)
{
    const SpanRegion& c = dc->clip();
    // A rectangular clip has one band with one span, so four comparisons replace the general
    // search.
    if (c.isRect()) {
        const SpanRegion::Band& b = c.bands()[0];
        if (y < b.top || y >= b.bottom || x < b.xs[0] || x >= b.xs[1]) return;
    } else if (!c.contains(x, y)) {
        return;
    }
    uint32_t* p = s.row(y) + x;
    *p = ApplyRop2(rop2, color, *p & 0xFFFFFF);
}

namespace {

// On/off run lengths of the styled cosmetic pens.
const std::vector<int>& StylePattern(int style)
{
    static const std::vector<int> solid{}, dash{18, 6}, dot{3, 3}, dashdot{9, 6, 3, 6}, dashdotdot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashdot;
    case PS_DASHDOTDOT: return dashdotdot;
    default: return solid;
    }
}

bool PatternOn(const std::vector<int>& pat, int phase)
{
    // The caller must not pass an empty pattern, as total would be zero. For {9, 6, 3, 6} and
    // phase 40: 40 % 24 = 16, less 9 and 6 leaves 1, which falls in entry 2, an even one, so the
    // pen is on.
    int total = 0;
    for (int v : pat) total += v;
    phase %= total;
    for (size_t i = 0; i < pat.size(); ++i) {
        if (phase < pat[i]) return (i % 2) == 0;
        phase -= pat[i];
    }
    return true;
}

}  // namespace

namespace {

// Clips the segment a-b to r (Liang-Barsky); false when it misses r.
bool ClipSegment(POINT* a, POINT* b, const RECT& r)
{
    double t0 = 0, t1 = 1;
    const double dx = double(b->x) - a->x, dy = double(b->y) - a->y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(a->x) - r.left, double(r.right) - a->x, double(a->y) - r.top, double(r.bottom) - a->y};
    // Each edge narrows the kept parameter range t0 to t1. From (-100, 5) to (300, 5) with x
    // limits 0 and 200, the left edge gives t0 = 0.25 and the right edge t1 = 0.75, so the ends
    // become x = 0 and x = 200.
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both new ends are computed from the original start, which the next line may overwrite.
    const POINT a0 = *a;
    if (t0 > 0) *a = POINT{static_cast<int>(std::lround(a0.x + t0 * dx)), static_cast<int>(std::lround(a0.y + t0 * dy))};
    if (t1 < 1) *b = POINT{static_cast<int>(std::lround(a0.x + t1 * dx)), static_cast<int>(std::lround(a0.y + t1 * dy))};
    return true;
}

}  // namespace

void StrokeLine(DcObj* dc, Surface& s, POINT a, POINT b, const Stroke& pen, int* phase)
{
    if (pen.none) return;
    // Lines far longer than any surface are first cut to the clip (plus the nib), so that
    // absurd coordinates cost no time; ordinary lines keep their exact pixels.
    if (std::max(std::llabs(int64_t(b.x) - a.x), std::llabs(int64_t(b.y) - a.y)) > 8192) {
        RECT r = dc->clipBounds();
        // The margin keeps the cut ends, with the nib around them, outside the visible clip.
        InflateRect(&r, pen.width + 2, pen.width + 2);
        const POINT end = b;
        if (!ClipSegment(&a, &b, r)) return;
        if (b.x != end.x || b.y != end.y) {  // the end point was cut off: draw through the new end
            b.x += b.x > a.x ? 1 : b.x < a.x ? -1 : 0;
            b.y += b.y > a.y ? 1 : b.y < a.y ? -1 : 0;
        }
    }
    const std::vector<int>& pat = StylePattern(pen.style);
    int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    // Bresenham's error term: it decides at each step whether x, y or both move. From (0, 0) to
    // (4, 2) it starts at 2 and plots (0, 0), (1, 0), (2, 1), (3, 1), leaving out the end.
    int err = dx - dy;
    int x = a.x, y = a.y;
    const int steps = std::max(dx, dy);
    // The nib covers exactly width pixels each way; width 4 gives lo = 1 and hi = 2, so x - 1 to x
    // + 2.
    const int lo = (pen.width - 1) / 2, hi = pen.width / 2;
    for (int i = 0; i < steps; ++i) {
        if (pen.width > 1) {
            // A square nib; its pixels are filled once per step, which suits copy pens.
            RECT nib{x - lo, y - lo, x + hi + 1, y + hi + 1};
            FillRectSurface(dc, s, nib, SolidFill(pen.color), pen.rop2);
        } else if (pat.empty()) {
            PlotClipped(dc, s, x, y, pen.color, pen.rop2);
        } else {
            // With a phase pointer the pattern continues from the previous segment; without one it
            // restarts at the beginning of each line.
            bool on = PatternOn(pat, phase ? (*phase)++ : i);
            if (on) PlotClipped(dc, s, x, y, pen.color, pen.rop2);
            else if (pen.opaqueGaps) PlotClipped(dc, s, x, y, pen.bk, pen.rop2);
        }
        int e2 = 2 * err;
        if (e2 > -dy) { err -= dy; x += sx; }
        if (e2 < dx) { err += dx; y += sy; }
    }
}

}  // namespace qvp::gdi
