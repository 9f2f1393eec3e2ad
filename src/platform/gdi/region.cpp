// Region objects, their combination and read-out, and the clipping of contexts.
#include "platform/gdi/region.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/dc_object.h"
#include "platform/gdi/raster.h"

namespace qvp::gdi {

namespace {

HRGN NewRegion(SpanRegion r)
{
    // The object table takes ownership of the new object, and callers hold only its handle.
    auto o = std::make_unique<RegionObj>();
    o->rgn = std::move(r);
    return HandleOf<HRGN>(AddObject(std::move(o)));
}

// Ordered and kept within the region coordinate limit.
RECT Normalized(int l, int t, int r, int b)
{
    // Corners may come in any order; they are sorted so that left <= right and top <= bottom,
    // which the shape functions rely on.
    return RECT{ClampRegionCoord(std::min(l, r)), ClampRegionCoord(std::min(t, b)), ClampRegionCoord(std::max(l, r)),
                ClampRegionCoord(std::max(t, b))};
}

// Pixel-centre span [x0, x1) of row y of the ellipse inscribed in box (x1 <= x0: none).
void EllipseRow(const RECT& box, int y, int* x0, int* x1)
{
    // Measures the ellipse at the row's centre, y + 0.5. In a 10 x 10 box at the origin, row 0 has
    // dy = -0.9 and half about 2.18, giving the span 3 to 7. The box must not be empty, since its
    // half height is a divisor.
    const double cx = (double(box.left) + box.right) / 2.0, cy = (double(box.top) + box.bottom) / 2.0;
    const double rx = (double(box.right) - box.left) / 2.0, ry = (double(box.bottom) - box.top) / 2.0;
    const double dy = (y + 0.5 - cy) / ry;
    const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    *x0 = static_cast<int>(std::lround(cx - half));
    *x1 = static_cast<int>(std::lround(cx + half));
    if (*x1 <= *x0) {  // the tip rows keep one pixel
        *x0 = static_cast<int>(std::floor(cx));
        *x1 = *x0 + 1;
    }
}

// The rows of box that lie inside limit.
void RowsWithin(const RECT& box, const RECT& limit, int* top, int* bottom)
{
    *top = std::max(box.top, limit.top);
    *bottom = std::min(box.bottom, limit.bottom);
}

}  // namespace

// RGN_COPY is not accepted here because it combines nothing; callers that allow it handle it
// before coming here.
static bool CombineOp(int mode, SpanRegion::Op* op)
{
    switch (mode) {
    case RGN_AND: *op = SpanRegion::Op::And; return true;
    case RGN_OR: *op = SpanRegion::Op::Or; return true;
    case RGN_XOR: *op = SpanRegion::Op::Xor; return true;
    case RGN_DIFF: *op = SpanRegion::Op::Diff; return true;
    default: return false;
    }
}

SpanRegion EllipseRegion(const RECT& box, const RECT& limit)
{
    // An empty box is turned away before EllipseRow would divide by its height.
    if (box.right <= box.left || box.bottom <= box.top) return SpanRegion();
    int top, bottom;
    RowsWithin(box, limit, &top, &bottom);
    std::vector<std::vector<int>> rows;
    for (int y = top; y < bottom; ++y) {
        int x0, x1;
        EllipseRow(box, y, &x0, &x1);
        // One entry goes in for every row, since fromRows places entry i at row top + i.
        rows.push_back({x0, x1});
    }
    return SpanRegion::fromRows(top, rows);
}

SpanRegion RoundRectRegion(const RECT& box, int cw, int ch, const RECT& limit)
{
    // Corner sizes count by magnitude and are capped at the box size. The 64-bit arithmetic keeps
    // the negation of the smallest int from overflowing.
    cw = static_cast<int>(std::min<int64_t>(std::abs(int64_t(cw)), int64_t(box.right) - box.left));
    ch = static_cast<int>(std::min<int64_t>(std::abs(int64_t(ch)), int64_t(box.bottom) - box.top));
    // Corners under two pixels have no curve to follow, so the shape is the plain rectangle cut to
    // limit.
    if (cw < 2 || ch < 2) return SpanRegion(box).intersectRect(limit);
    // Corner rows follow the ellipse of the corner size; the rows between are full width.
    const RECT corner{box.left, box.top, box.left + cw, box.top + ch};
    const int h = box.bottom - box.top;
    int top, bottom;
    RowsWithin(box, limit, &top, &bottom);
    std::vector<std::vector<int>> rows;
    for (int y = top; y < bottom; ++y) {
        const int i = y - box.top;
        // Maps a row to its row in the corner ellipse, or to -1 between the corners. With h = 20
        // and ch = 6, rows 0 to 2 map to 0 to 2, rows 17 to 19 to 3 to 5, and the rest are full
        // width.
        int ci = i < ch / 2 ? i : (h - 1 - i < ch / 2 ? ch - 1 - (h - 1 - i) : -1);
        if (ci < 0) {
            rows.push_back({box.left, box.right});
            continue;
        }
        int x0, x1;
        EllipseRow(corner, corner.top + ci, &x0, &x1);
        // Only the left corner is computed; the same inset is taken off the right side, which
        // keeps both sides symmetric.
        const int inset = x0 - box.left;
        rows.push_back({box.left + inset, box.right - inset});
    }
    return SpanRegion::fromRows(top, rows);
}

// Pixel centres inside the polygon, by the even-odd or the non-zero winding rule.
SpanRegion PolygonRegion(const POINT* pts, int n, int mode, const RECT& limit)
{
    if (!pts || n < 3) return SpanRegion();
    RECT box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    // Only the vertical extent matters here, since it picks the rows to scan; the horizontal
    // extent comes out of the crossings.
    for (int i = 1; i < n; ++i) { box.top = std::min(box.top, pts[i].y); box.bottom = std::max(box.bottom, pts[i].y); }
    int top, bottom;
    RowsWithin(box, limit, &top, &bottom);
    std::vector<std::vector<int>> rows;
    std::vector<std::pair<double, int>> xs;
    for (int y = top; y < bottom; ++y) {
        // Vertices have whole coordinates, so a scan line at y + 0.5 never passes through one and
        // no crossing is counted twice.
        const double yc = y + 0.5;
        xs.clear();
        for (int i = 0; i < n; ++i) {
            POINT a = pts[i], b = pts[(i + 1) % n];
            if (a.y == b.y) continue;
            // The direction is taken before the swap below, which orders the ends by y and would
            // lose it.
            int dir = b.y > a.y ? 1 : -1;
            if (a.y > b.y) std::swap(a, b);
            if (yc < a.y || yc >= b.y) continue;
            // Where the edge meets the scan line, by linear interpolation in double so that large
            // coordinates do not overflow.
            xs.emplace_back(a.x + (yc - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y), dir);
        }
        std::sort(xs.begin(), xs.end());
        std::vector<int> spans;
        int wind = 0;
        // A span boundary is stored only where the inside state changes. For crossings with
        // directions 1, 1, -1, -1, the winding rule keeps the first and last, one span, while the
        // even-odd rule keeps all four, two spans.
        for (size_t k = 0; k < xs.size(); ++k) {
            bool inside = mode == WINDING ? wind != 0 : (k % 2) == 1;
            wind += xs[k].second;
            bool after = mode == WINDING ? wind != 0 : (k % 2) == 0;
            if (inside != after) spans.push_back(static_cast<int>(std::clamp(std::ceil(xs[k].first - 0.5), -2e9, 2e9)));
        }
        // Spans are read as start and end pairs, so an unpaired last boundary is dropped.
        if (spans.size() % 2) spans.pop_back();
        rows.push_back(std::move(spans));
    }
    return SpanRegion::fromRows(top, rows);
}

}  // namespace qvp::gdi

namespace qvp {

using namespace gdi;

HRGN CreateRectRgn(int l, int t, int r, int b) { return NewRegion(SpanRegion(Normalized(l, t, r, b))); }
HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr; }
HRGN CreateEllipticRgn(int l, int t, int r, int b) { return NewRegion(EllipseRegion(Normalized(l, t, r, b), kShapeRegionLimit)); }
HRGN CreateEllipticRgnIndirect(const RECT* r) { return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : nullptr; }
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int cw, int ch)
{
    return NewRegion(RoundRectRegion(Normalized(l, t, r, b), cw, ch, kShapeRegionLimit));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int mode)
{
    // The mode is checked here because PolygonRegion treats anything but WINDING as even-odd.
    if (!points || count < 3 || (mode != ALTERNATE && mode != WINDING)) return nullptr;
    return NewRegion(PolygonRegion(points, count, mode, kShapeRegionLimit));
}

HRGN CreateRegionFromMask(const uint8_t* mask, int width, int height, int stride, int x, int y)
{
    // Rows are one bit per pixel, so a width of 10 needs a stride of at least 2 bytes.
    if (!mask || width < 0 || height < 0 || stride < (width + 7) / 8) return nullptr;
    // The sums are done in 64 bits, so an extreme position is refused instead of wrapping round.
    if (std::llabs(x) + int64_t(width) > kRegionCoordLimit || std::llabs(y) + int64_t(height) > kRegionCoordLimit) return nullptr;
    std::vector<std::vector<int>> rows(static_cast<size_t>(height));
    for (int r = 0; r < height; ++r) {
        const uint8_t* row = mask + size_t(r) * stride;
        std::vector<int>& spans = rows[r];
        int c = 0;
        while (c < width) {
            // The highest bit of a byte is the leftmost pixel. A byte 0x3C at the start of a row
            // with x = 100 sets pixels 2 to 5 and gives the span 102 to 106, end excluded.
            if (!(row[c >> 3] & (0x80 >> (c & 7)))) { ++c; continue; }
            int s = c;
            while (c < width && (row[c >> 3] & (0x80 >> (c & 7)))) ++c;
            spans.push_back(x + s);
            spans.push_back(x + c);
        }
    }
    return NewRegion(SpanRegion::fromRows(y, rows));
}

HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data)
{
    // Transforms are not supported, so a non-null one fails the call rather than being ignored.
    if (transform || !data || size < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES) return nullptr;
    // Dividing the space available, instead of multiplying nCount, keeps a huge count from
    // overflowing past the test.
    if (data->rdh.nCount > (size - sizeof(RGNDATAHEADER)) / sizeof(RECT)) return nullptr;
    SpanRegion r;
    const char* p = reinterpret_cast<const char*>(data) + sizeof(RGNDATAHEADER);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        RECT rc;
        // Copied out bytewise, so the rectangles in the caller's buffer need no particular
        // alignment.
        std::memcpy(&rc, p + i * sizeof(RECT), sizeof rc);
        // Rectangles are joined one at a time, so they may overlap, repeat or come in any order.
        r = SpanRegion::combine(r, SpanRegion(Normalized(rc.left, rc.top, rc.right, rc.bottom)), SpanRegion::Op::Or);
    }
    return NewRegion(std::move(r));
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode)
{
    RegionObj* d = LookupRegion(dst);
    RegionObj* a = LookupRegion(src1);
    if (!d || !a) return ERROR;
    // Copying needs only src1; src2 is not even looked up, so it may be null. In the other modes
    // both must be valid, and dst is left unchanged on failure.
    if (mode == RGN_COPY) {
        d->rgn = a->rgn;
        return d->rgn.kind();
    }
    RegionObj* b = LookupRegion(src2);
    if (!b) return ERROR;
    SpanRegion::Op op;
    if (!CombineOp(mode, &op)) return ERROR;
    d->rgn = SpanRegion::combine(a->rgn, b->rgn, op);
    return d->rgn.kind();
}

namespace {

// Whether moving by (dx, dy) keeps the region inside the coordinate limit.
bool OffsetFits(const SpanRegion& r, int dx, int dy)
{
    if (r.empty()) return true;
    const RECT b = r.bounds();
    // Checked in 64 bits before anything moves, so the int additions made by the offset itself
    // cannot overflow.
    return std::llabs(int64_t(b.left) + dx) <= kRegionCoordLimit && std::llabs(int64_t(b.right) + dx) <= kRegionCoordLimit &&
           std::llabs(int64_t(b.top) + dy) <= kRegionCoordLimit && std::llabs(int64_t(b.bottom) + dy) <= kRegionCoordLimit;
}

}  // namespace

int OffsetRgn(HRGN rgn, int dx, int dy)
{
    RegionObj* r = LookupRegion(rgn);
    // A move that would leave the coordinate range is refused as a whole, and the region stays
    // where it was.
    if (!r || !OffsetFits(r->rgn, dx, dy)) return ERROR;
    r->rgn.offset(dx, dy);
    return r->rgn.kind();
}

int GetRgnBox(HRGN rgn, RECT* box)
{
    RegionObj* r = LookupRegion(rgn);
    if (!r || !box) return ERROR;
    *box = r->rgn.bounds();
    return r->rgn.kind();
}

BOOL SetRectRgn(HRGN rgn, int l, int t, int r, int b)
{
    RegionObj* o = LookupRegion(rgn);
    if (!o) return FALSE;
    o->rgn = SpanRegion(Normalized(l, t, r, b));
    return TRUE;
}

BOOL PtInRegion(HRGN rgn, int x, int y)
{
    RegionObj* r = LookupRegion(rgn);
    return r && r->rgn.contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rect)
{
    RegionObj* r = LookupRegion(rgn);
    if (!r || !rect) return FALSE;
    // The rectangle is sorted first, so one given with its corners swapped is tested just the
    // same.
    return r->rgn.intersects(Normalized(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    RegionObj* ra = LookupRegion(a);
    RegionObj* rb = LookupRegion(b);
    if (!ra || !rb) return ERROR;
    return ra->rgn == rb->rgn ? TRUE : FALSE;
}

DWORD GetRegionData(HRGN rgn, DWORD size, RGNDATA* data)
{
    RegionObj* r = LookupRegion(rgn);
    if (!r) return 0;
    std::vector<RECT> rects = r->rgn.rects();
    DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    // A null or too small buffer gets nothing written and the size needed as the answer. Callers
    // ask once for the size, then again with the buffer; with a 32-byte header and 16-byte
    // rectangles, three rectangles need 80 bytes.
    if (!data || size < needed) return needed;
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    data->rdh.rcBound = r->rgn.bounds();
    // An empty region is a header alone, with nCount 0 and nothing to copy.
    if (!rects.empty()) std::memcpy(reinterpret_cast<char*>(data) + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
    return needed;
}

std::vector<RECT> GetRegionRects(HRGN rgn)
{
    RegionObj* r = LookupRegion(rgn);
    return r ? r->rgn.rects() : std::vector<RECT>{};
}

// ---- Clipping ----

namespace {

// Describes the clip in effect for drawing, which can differ from the region last selected.
int ClipKind(DcObj* d)
{
    return d->clip().kind();
}

// The context's clip region in device units; without one, its whole drawable area.
SpanRegion CurrentClipDevice(DcObj* d)
{
    if (d->st.clip) return *d->st.clip;
    // The effective clip is in surface pixels, so the origin is subtracted to match st.clip, which
    // is in device units.
    SpanRegion all = d->clip();
    all.offset(-d->origin.x, -d->origin.y);
    return all;
}

RECT LogicalRectToDevice(DcObj* d, int l, int t, int r, int b)
{
    // Converting to device units can flip an axis, so the corners are sorted again afterwards.
    POINT a = d->toDevice(l, t), c = d->toDevice(r, b);
    return Normalized(a.x, a.y, c.x, c.y);
}

}  // namespace

int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode)
{
    DcObj* d = LookupDC(dc);
    if (!d) return ERROR;
    RegionObj* r = LookupRegion(rgn);
    if (!r) {
        // Only a null handle with RGN_COPY removes the clip. A handle that is not a region, or
        // null in another mode, is an error and leaves the clip alone.
        if (mode != RGN_COPY || rgn) return ERROR;
        d->st.clip.reset();
    } else if (mode == RGN_COPY) {
        d->st.clip = r->rgn;
    } else {
        SpanRegion::Op op;
        if (!CombineOp(mode, &op)) return ERROR;
        // With no clip selected yet, combining starts from the whole drawable area, so RGN_DIFF
        // cuts a hole in that area instead of in nothing.
        d->st.clip = SpanRegion::combine(CurrentClipDevice(d), r->rgn, op);
    }
    // st.clip was written directly, so the context must be told before ClipKind reads the
    // effective clip.
    d->clipChanged();
    return ClipKind(d);
}

int SelectClipRgn(HDC dc, HRGN rgn) { return ExtSelectClipRgn(dc, rgn, RGN_COPY); }

int IntersectClipRect(HDC dc, int l, int t, int r, int b)
{
    DcObj* d = LookupDC(dc);
    if (!d) return ERROR;
    // Stores the result as an explicit clip, even when none was selected before.
    d->st.clip = CurrentClipDevice(d).intersectRect(LogicalRectToDevice(d, l, t, r, b));
    d->clipChanged();
    return ClipKind(d);
}

int ExcludeClipRect(HDC dc, int l, int t, int r, int b)
{
    DcObj* d = LookupDC(dc);
    if (!d) return ERROR;
    d->st.clip = SpanRegion::combine(CurrentClipDevice(d), SpanRegion(LogicalRectToDevice(d, l, t, r, b)), SpanRegion::Op::Diff);
    d->clipChanged();
    return ClipKind(d);
}

int OffsetClipRgn(HDC dc, int dx, int dy)
{
    DcObj* d = LookupDC(dc);
    if (!d) return ERROR;
    // Without a selected clip there is nothing to move; the call still succeeds and answers the
    // current kind.
    if (d->st.clip) {
        // The scaled value is taken as a magnitude and the sign is put back here: at two device
        // units per logical unit, dx = -5 moves the clip by -10.
        const int ox = d->scaleX(dx) * (dx < 0 ? -1 : 1), oy = d->scaleY(dy) * (dy < 0 ? -1 : 1);
        if (!OffsetFits(*d->st.clip, ox, oy)) return ERROR;
        d->st.clip->offset(ox, oy);
        d->clipChanged();
    }
    return ClipKind(d);
}

int GetClipBox(HDC dc, RECT* box)
{
    DcObj* d = LookupDC(dc);
    if (!d || !box) return ERROR;
    if (d->clip().empty()) {
        SetRectEmpty(box);
        return NULLREGION;
    }
    RECT b = d->clip().bounds();
    // Surface pixels become device units by taking off the origin, and then logical units. The
    // corners are sorted afterwards, as this mapping may also flip an axis.
    POINT a = d->toLogical(b.left - d->origin.x, b.top - d->origin.y);
    POINT c = d->toLogical(b.right - d->origin.x, b.bottom - d->origin.y);
    *box = Normalized(a.x, a.y, c.x, c.y);
    return ClipKind(d);
}

int GetClipRgn(HDC dc, HRGN rgn)
{
    DcObj* d = LookupDC(dc);
    RegionObj* r = LookupRegion(rgn);
    // The answers are -1 for a bad handle, 0 when no clip is selected, with rgn untouched, and 1
    // when rgn has received a copy in device units.
    if (!d || !r) return -1;
    if (!d->st.clip) return 0;
    r->rgn = *d->st.clip;
    return 1;
}

BOOL PtVisible(HDC dc, int x, int y)
{
    DcObj* d = LookupDC(dc);
    if (!d) return FALSE;
    // The point is in logical units while the effective clip is in surface pixels, so it is
    // converted before the test.
    POINT p = d->toSurface(x, y);
    return d->clip().contains(p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC dc, const RECT* rect)
{
    DcObj* d = LookupDC(dc);
    if (!d || !rect) return FALSE;
    // True as soon as part of the rectangle meets the clip; it need not be wholly visible.
    return d->clip().intersects(d->rectToSurface(*rect)) ? TRUE : FALSE;
}

}  // namespace qvp
