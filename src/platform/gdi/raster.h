// Pixel-level painting shared by every drawing call: brushes resolved for one context,
// raster operations, clipped span and rectangle fills, and pen strokes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/dc_object.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::gdi {

// Binary raster operation: the result over pen P and destination D. The code minus one is a
// truth table indexed by 2P + D, applied bitwise.
inline uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d)
{
    switch (rop2) {
    case R2_COPYPEN: return p;
    case R2_XORPEN: return (p ^ d) & 0xFFFFFF;
    case R2_NOT: return ~d & 0xFFFFFF;
    case R2_NOP: return d;
    case R2_BLACK: return 0;
    case R2_WHITE: return 0xFFFFFF;
    default: {
        const uint32_t t = static_cast<uint32_t>(rop2 - 1);
        uint32_t r = 0;
        if (t & 1) r |= ~p & ~d;
        if (t & 2) r |= ~p & d;
        if (t & 4) r |= p & ~d;
        if (t & 8) r |= p & d;
        return r & 0xFFFFFF;
    }
    }
}

// Ternary raster operation over pattern P, source S and destination D: bits 16-23 of the
// code are a truth table indexed by 4P + 2S + D.
inline uint32_t ApplyRop3(uint32_t table, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t r = 0;
    if (table & 0x01) r |= ~p & ~s & ~d;
    if (table & 0x02) r |= ~p & ~s & d;
    if (table & 0x04) r |= ~p & s & ~d;
    if (table & 0x08) r |= ~p & s & d;
    if (table & 0x10) r |= p & ~s & ~d;
    if (table & 0x20) r |= p & ~s & d;
    if (table & 0x40) r |= p & s & ~d;
    if (table & 0x80) r |= p & s & d;
    return r & 0xFFFFFF;
}

// A brush as it paints on one context: a colour, or a repeating pattern whose pixels may be
// transparent (hatch gaps in TRANSPARENT mode).
struct Fill {
    enum class Kind { None, Solid, Pattern };
    Kind kind = Kind::None;
    uint32_t color = 0;
    int pw = 0, ph = 0;
    std::vector<uint32_t> pattern;    // pw * ph pixels
    std::vector<uint8_t> opaque;      // pw * ph flags: 1 = painted
    int orgX = 0, orgY = 0;           // surface pixel where the pattern's (0, 0) falls
    bool at(int x, int y, uint32_t* out) const
    {
        if (kind == Kind::Solid) { *out = color; return true; }
        int px = (x - orgX) % pw; if (px < 0) px += pw;
        int py = (y - orgY) % ph; if (py < 0) py += ph;
        size_t i = static_cast<size_t>(py) * pw + px;
        *out = pattern[i];
        return opaque[i] != 0;
    }
};

// `brush` may be a system colour index plus one, as FillRect allows.
Fill ResolveBrush(DcObj* dc, HBRUSH brush);
Fill SolidFill(uint32_t pixel);
bool HatchBit(int hatch, int x, int y);  // HS_* pattern bit at pattern pixel (x, y), 0 <= x, y < 8

// Clipped fills in surface pixels.
void FillRectSurface(DcObj* dc, Surface& s, const RECT& r, const Fill& fill, int rop2);
void FillRegionSurface(DcObj* dc, Surface& s, const SpanRegion& rgn, const Fill& fill, int rop2);

// A pen as it strokes on one context.
struct Stroke {
    bool none = true;
    uint32_t color = 0;
    uint32_t bk = 0;
    bool opaqueGaps = false;  // styled pens fill their gaps with the background colour in OPAQUE mode
    int width = 1;
    int style = PS_SOLID;
    int rop2 = R2_COPYPEN;
};
Stroke ResolvePen(DcObj* dc);
// A line in surface pixels from a to b, b excluded. `phase` carries the style pattern along a polyline.
void StrokeLine(DcObj* dc, Surface& s, POINT a, POINT b, const Stroke& pen, int* phase);
void PlotClipped(DcObj* dc, Surface& s, int x, int y, uint32_t color, int rop2);

// Runs paint(dc object, surface) on the context's target with its DIB bits kept in step.
// FALSE for a bad handle; TRUE (nothing drawn) when the context has no target.
template <class Fn>
BOOL PaintOn(HDC dc, Fn&& paint)
{
    DcObj* d = LookupDC(dc);
    if (!d) return FALSE;
    TargetAccess access(d, true);
    if (Surface* s = access.surface()) paint(d, *s);
    return TRUE;
}

}  // namespace qvp::gdi

namespace qvp::gdi {

// Shapes as pixel sets (region.cpp): pixel centres inside the shape, computed only for the
// rows inside `limit` (the clip when drawing), so absurd coordinates cost nothing.
SpanRegion EllipseRegion(const RECT& box, const RECT& limit);
SpanRegion RoundRectRegion(const RECT& box, int corner_w, int corner_h, const RECT& limit);
SpanRegion PolygonRegion(const POINT* points, int count, int fill_mode, const RECT& limit);
// Elliptic, rounded and polygonal regions made without a context are cut to +-32768 pixels
// around the origin (a band per row: larger ones would only cost memory).
constexpr RECT kShapeRegionLimit{-(1 << 15), -(1 << 15), 1 << 15, 1 << 15};

}  // namespace qvp::gdi
QVP_EXPORT_END
