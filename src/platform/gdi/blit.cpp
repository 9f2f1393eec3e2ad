// BitBlt, StretchBlt, PatBlt and ScrollDC: clipping and sampling maps are computed once per
// call; the work is row loops (blit_rows.cpp).
#include "platform/gdi/blit.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/gdi/blit_rows.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"

namespace qvp::gdi {

// Nearest-pixel sampling of `dsize` destination pixels from the source span [s0, s0 + ssize):
// destination i takes source floor((2i + 1) * ssize / (2 * dsize)), mirrored on request.
// Only destinations first .. first + count - 1 are mapped (the visible ones).
std::vector<int> AxisMap(int s0, int ssize, int dsize, bool mirror, int first, int count)
{
    std::vector<int> map(static_cast<size_t>(std::max(count, 0)));
    if (ssize == dsize && ssize > 0 && !mirror) {  // one to one, as every unscaled blit is
        for (int k = 0; k < count; ++k)
            map[k] = ClampCoord(int64_t(s0) + first + k);
        return map;
    }
    const int64_t num = ssize, den = 2 * int64_t(dsize);
    for (int k = 0; k < count; ++k) {
        const int64_t i = int64_t(first) + k;
        const int64_t t = ((2 * i + 1) * num) / den;
        map[k] = ClampCoord(mirror ? int64_t(s0) + ssize - 1 - t : int64_t(s0) + t);
    }
    return map;
}

// The destination positions [lo, hi) whose mapped source lies in [0, limit).
void ValidRange(const std::vector<int>& map, int limit, int* lo, int* hi)
{
    int n = static_cast<int>(map.size());
    int a = 0;
    while (a < n && (map[a] < 0 || map[a] >= limit)) ++a;
    int b = a;
    while (b < n && map[b] >= 0 && map[b] < limit) ++b;
    *lo = a;
    *hi = b;
}

// A signed extent at `pos` as a normalised span: a negative extent covers pos, pos-1, ...
void Normalise(int pos, int extent, int* start, int* size, bool* mirrored)
{
    if (extent < 0) {
        *start = pos + extent + 1;
        *size = -extent;
        *mirrored = true;
    } else {
        *start = pos;
        *size = extent;
        *mirrored = false;
    }
}

namespace {

struct SourceInfo {
    const Surface* surf = nullptr;
    bool mono = false;
    bool palette = false;
    uint32_t bk = 0xFFFFFF;
};

// Colour-format conversions on one gathered row, as the destination needs them.
void ConvertRow(DcObj* d, bool dstMono, bool dstPalette, const SourceInfo& src, uint32_t* buf, int n)
{
    if (src.mono && !dstMono) {
        // Monochrome to colour: black takes the text colour, white the background colour.
        const uint32_t fg = d->pixelColor(d->st.text), bg = d->pixelColor(d->st.bk);
        for (int i = 0; i < n; ++i) buf[i] = (buf[i] & 0xFFFFFF) ? bg : fg;
    } else if (!src.mono && dstMono) {
        // Colour to monochrome: the source's background colour becomes white, all else black.
        for (int i = 0; i < n; ++i) buf[i] = (buf[i] & 0xFFFFFF) == src.bk ? 0xFFFFFF : 0;
    } else if (dstPalette && !src.palette) {
        MapRowToPalette(DrawingPalette(d), buf, n);
    }
}

}  // namespace

// Transfers src pixels sRect (surface pixels, normalised) onto dRect of d's surface.
void SurfaceTransfer(DcObj* d, Surface& dst, const RECT& dRect, bool mirrorX, bool mirrorY, SourceInfo src,
                     const RECT& sRect, uint32_t table)
{
    const int dw = dRect.right - dRect.left, dh = dRect.bottom - dRect.top;
    if (dw <= 0 || dh <= 0) return;
    const bool usesSource = RopUsesSource(table);
    Fill pattern;
    if (RopUsesPattern(table)) {
        pattern = ResolveBrush(d, d->st.brush);
        if (pattern.kind == Fill::Kind::None) pattern = SolidFill(0);
    }
    const bool dstMono = d->monoTarget(), dstPalette = d->paletteDevice();

    // Only the part of the destination inside the clip is mapped and transferred.
    RECT vis;
    const RECT cb = d->clipBounds();
    if (!IntersectRect(&vis, &dRect, &cb)) return;
    std::vector<int> xmap, ymap;
    RECT valid = vis;
    Surface copy;
    int offX = 0, offY = 0;
    if (usesSource) {
        if (!src.surf) return;
        xmap = AxisMap(sRect.left, sRect.right - sRect.left, dw, mirrorX, vis.left - dRect.left, vis.right - vis.left);
        ymap = AxisMap(sRect.top, sRect.bottom - sRect.top, dh, mirrorY, vis.top - dRect.top, vis.bottom - vis.top);
        int lo, hi;
        ValidRange(xmap, src.surf->width(), &lo, &hi);
        valid.left = vis.left + lo;
        valid.right = vis.left + hi;
        ValidRange(ymap, src.surf->height(), &lo, &hi);
        valid.top = vis.top + lo;
        valid.bottom = vis.top + hi;
        if (src.surf == &dst) {
            // Same surface: read from a copy of the source rectangle so overlaps are safe.
            RECT sb{std::max(0, sRect.left), std::max(0, sRect.top), std::min(dst.width(), sRect.right), std::min(dst.height(), sRect.bottom)};
            if (sb.right <= sb.left || sb.bottom <= sb.top) return;
            copy = Surface(sb.right - sb.left, sb.bottom - sb.top);
            for (int y = sb.top; y < sb.bottom; ++y) std::copy_n(dst.row(y) + sb.left, copy.width(), copy.row(y - sb.top));
            offX = sb.left;
            offY = sb.top;
            src.surf = &copy;
        }
    }
    const bool identityX = usesSource && !mirrorX && (sRect.right - sRect.left) == dw;
    const bool needConvert = usesSource && (src.mono != dstMono || (dstPalette && !src.palette));
    std::vector<uint32_t> buf(usesSource ? static_cast<size_t>(vis.right - vis.left) : 0);

    d->clip().forEachRectIn(valid, [&](int y0, int y1, int x0, int x1) {
        const int n = x1 - x0;
        for (int y = y0; y < y1; ++y) {
            uint32_t* out = dst.row(y) + x0;
            const uint32_t* in = nullptr;
            if (usesSource) {
                const uint32_t* srow = src.surf->row(ymap[y - vis.top] - offY);
                const int* xm = xmap.data() + (x0 - vis.left);
                if (identityX && !needConvert) {
                    in = srow + (xm[0] - offX);
                } else {
                    for (int i = 0; i < n; ++i) buf[i] = srow[xm[i] - offX];
                    if (needConvert) ConvertRow(d, dstMono, dstPalette, src, buf.data(), n);
                    in = buf.data();
                }
            }
            RopRow(out, in, n, table, pattern.kind == Fill::Kind::None ? nullptr : &pattern, x0, y);
        }
    });
}

}  // namespace qvp::gdi

namespace qvp {

using namespace gdi;

namespace {

BOOL StretchCore(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
{
    DcObj* d = LookupDC(dst);
    if (!d) return FALSE;
    const uint32_t table = RopTable(rop);
    DcObj* s = nullptr;
    if (RopUsesSource(table)) {
        s = LookupDC(src);
        if (!s) return FALSE;
    }
    // Destination and source in surface pixels; their mappings scale the extents.
    POINT d0 = d->toSurface(x, y), d1 = d->toSurface(ClampCoord(int64_t(x) + w), ClampCoord(int64_t(y) + h));
    int dx, dwid, dy, dhei, ssx = 0, swid = 0, ssy = 0, shei = 0;
    bool mxD, myD, mxS = false, myS = false;
    Normalise(d0.x, d1.x - d0.x, &dx, &dwid, &mxD);
    Normalise(d0.y, d1.y - d0.y, &dy, &dhei, &myD);
    if (dwid == 0 || dhei == 0) return TRUE;
    TargetAccess dAccess(d, true);
    Surface* ds = dAccess.surface();
    if (!ds) return FALSE;
    SourceInfo info;
    std::optional<TargetAccess> sAccess;
    if (s) {
        POINT s0 = s->toSurface(sx, sy), s1 = s->toSurface(ClampCoord(int64_t(sx) + sw), ClampCoord(int64_t(sy) + sh));
        Normalise(s0.x, s1.x - s0.x, &ssx, &swid, &mxS);
        Normalise(s0.y, s1.y - s0.y, &ssy, &shei, &myS);
        if (swid == 0 || shei == 0) return TRUE;
        if (s != d) sAccess.emplace(s, false);
        info.surf = s->target();
        if (!info.surf) return FALSE;
        info.mono = s->monoTarget();
        info.palette = s->paletteDevice();
        info.bk = s->pixelColor(s->st.bk);
    }
    SurfaceTransfer(d, *ds, RECT{dx, dy, dx + dwid, dy + dhei}, mxD != mxS, myD != myS, info,
                    RECT{ssx, ssy, ssx + swid, ssy + shei}, table);
    return TRUE;
}

}  // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    if (RopUsesSource(RopTable(rop))) return FALSE;
    return StretchCore(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop)
{
    DcObj* s = LookupDC(src);
    // The source extent is the destination's in device pixels.
    int sw = width, sh = height;
    if (s) {
        DcObj* d = LookupDC(dst);
        if (d && !(d->identityMapping() && s->identityMapping())) {
            POINT a = d->toDevice(x, y), b = d->toDevice(ClampCoord(int64_t(x) + width), ClampCoord(int64_t(y) + height));
            POINT sa = s->toDevice(sx, sy);
            POINT sl = s->toLogical(ClampCoord(int64_t(sa.x) + (b.x - a.x)), ClampCoord(int64_t(sa.y) + (b.y - a.y)));
            sw = ClampCoord(int64_t(sl.x) - sx);
            sh = ClampCoord(int64_t(sl.y) - sy);
        }
    }
    return StretchCore(dst, x, y, width, height, src, sx, sy, sw, sh, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
{
    return StretchCore(dst, x, y, w, h, src, sx, sy, sw, sh, rop);
}

BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* update_rect)
{
    DcObj* d = LookupDC(dc);
    if (!d) return FALSE;
    RECT area;
    if (scroll) area = *scroll;
    else GetClipBox(dc, &area);
    RECT bound = area;
    if (clip) IntersectRect(&bound, &area, clip);
    // Pixels inside `bound` move by (dx, dy); those whose source lies outside `area` are uncovered.
    dx = ClampCoord(dx);
    dy = ClampCoord(dy);
    RECT moved = area;
    OffsetRect(&moved, dx, dy);
    RECT target;
    IntersectRect(&target, &moved, &bound);
    int saved = SaveDC(dc);
    IntersectClipRect(dc, bound.left, bound.top, bound.right, bound.bottom);
    if (!IsRectEmpty(&target)) BitBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, dc, target.left - dx, target.top - dy, SRCCOPY);
    RestoreDC(dc, saved);
    SpanRegion uncovered = SpanRegion::combine(SpanRegion(bound), SpanRegion(target), SpanRegion::Op::Diff);
    if (RegionObj* u = LookupRegion(update)) u->rgn = uncovered;
    if (update_rect) *update_rect = uncovered.bounds();
    return TRUE;
}

}  // namespace qvp
