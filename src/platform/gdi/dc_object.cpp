/*
 * Turns a device context's state into what drawing needs: a target surface, a clip region, mapped
 * coordinates and concrete pixel values. Everything starts from the context type and the selected
 * handles: a surface context draws on its own surface, a memory context on its selected bitmap.
 * The clip is computed on demand and cached until clipChanged() is called. TargetAccess brackets a
 * drawing call so that DIB section bits and the surface agree, and the selection helpers keep
 * usage counts on the objects a state refers to.
 */
#include "platform/gdi/dc_object.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/objects.h"
#include "platform/gdi/surface_dc.h"

namespace qvp::gdi {

namespace {

// MulDiv-style scaling with rounding half away from zero.
int64_t ScaleRound(int64_t v, int64_t num, int64_t den)
{
    // A zero divisor yields 0, so a zero extent collapses every coordinate onto the origin instead
    // of dividing by zero.
    if (den == 0) return 0;
    int64_t p = v * num;  // |v| <= 2^32, |num| < 2^31: no overflow
    bool negative = (p < 0) != (den < 0);
    // Adding half the divisor to the magnitude before dividing rounds halves away from zero: 5 * 1
    // / 2 gives (5 + 1) / 2 = 3, and -5 gives -3.
    int64_t q = (std::llabs(p) + std::llabs(den) / 2) / std::llabs(den);
    return negative ? -q : q;
}

}  // namespace

DcObj::~DcObj()
{
    ReleaseSelections(st);
    // Each saved state gives up its own counts, so a state pushed onto saved must have been
    // counted with AddSelections.
    for (DcState& s : saved) ReleaseSelections(s);
}

Surface* DcObj::target()
{
    if (type == Type::Surface) return surface;
    BitmapObj* b = bitmap();
    return b ? &b->surf : nullptr;
}

bool DcObj::monoTarget()
{
    BitmapObj* b = bitmap();
    return b && b->mono;
}

int DcObj::bitsPerPixel()
{
    if (BitmapObj* b = bitmap()) {
        // Mono is tested before dib, so a bitmap with both flags reports 1.
        if (b->mono) return 1;
        if (b->dib) return b->dibBpp;
        return b->bpp;
    }
    return screenLike ? ScreenBitsPerPixel() : 32;
}

bool DcObj::paletteDevice()
{
    // Palette mapping applies only while the screen itself is 8-bit; DIB sections and mono bitmaps
    // are excluded even then.
    if (ScreenBitsPerPixel() != 8) return false;
    if (type == Type::Surface) return screenLike;
    BitmapObj* b = bitmap();
    return b && !b->mono && !b->dib && b->bpp == 8;
}

const SpanRegion& DcObj::clip()
{
    // Anything that changes the clip region, origin, hidden area, target or its size must call
    // clipChanged(), or this returns the old region.
    if (clipValid_) return clip_;
    RECT bounds{0, 0, 0, 0};
    if (Surface* s = target()) {
        bounds = RECT{0, 0, s->width(), s->height()};
        if (type == Type::Surface) {
            RECT b = bounds;
            IntersectRect(&bounds, &b, &baseClip);
        }
    }
    SpanRegion visible(bounds);
    if (!hidden.empty()) visible = SpanRegion::combine(visible, hidden, SpanRegion::Op::Diff);
    if (st.clip) {
        SpanRegion r = *st.clip;
        // The stored region is in device units, so a copy is shifted by the origin; st.clip itself
        // stays unshifted.
        r.offset(origin.x, origin.y);
        clip_ = SpanRegion::combine(r, visible, SpanRegion::Op::And);
    } else {
        clip_ = std::move(visible);
    }
    clipValid_ = true;
    return clip_;
}

bool DcObj::identityMapping() const
{
    return st.mapMode == MM_TEXT || (st.vpExt.cx == st.winExt.cx && st.vpExt.cy == st.winExt.cy);
}

POINT DcObj::toDevice(int x, int y) const
{
    // With identity mapping only the origins matter. Subtracting in 64 bits before clamping keeps
    // extreme inputs from wrapping.
    if (identityMapping())
        return POINT{ClampCoord(int64_t(x) - st.winOrg.x + st.vpOrg.x), ClampCoord(int64_t(y) - st.winOrg.y + st.vpOrg.y)};
    return POINT{ClampCoord(int64_t(ScaleRound(int64_t(x) - st.winOrg.x, st.vpExt.cx, st.winExt.cx)) + st.vpOrg.x),
                 ClampCoord(int64_t(ScaleRound(int64_t(y) - st.winOrg.y, st.vpExt.cy, st.winExt.cy)) + st.vpOrg.y)};
}

POINT DcObj::toLogical(int x, int y) const
{
    if (identityMapping())
        return POINT{ClampCoord(int64_t(x) - st.vpOrg.x + st.winOrg.x), ClampCoord(int64_t(y) - st.vpOrg.y + st.winOrg.y)};
    // The inverse swaps the two extents. Because both directions round, a round trip need not
    // return the starting point.
    return POINT{ClampCoord(int64_t(ScaleRound(int64_t(x) - st.vpOrg.x, st.winExt.cx, st.vpExt.cx)) + st.winOrg.x),
                 ClampCoord(int64_t(ScaleRound(int64_t(y) - st.vpOrg.y, st.winExt.cy, st.vpExt.cy)) + st.winOrg.y)};
}

RECT DcObj::rectToSurface(const RECT& r) const
{
    // Extents of opposite sign flip an axis, so the mapped corners may arrive in reverse order and
    // are sorted again.
    POINT a = toSurface(r.left, r.top), b = toSurface(r.right, r.bottom);
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int DcObj::scaleX(int dx) const
{
    return identityMapping() ? dx : ClampCoord(std::llabs(ScaleRound(dx, st.vpExt.cx, st.winExt.cx)));
}

int DcObj::scaleY(int dy) const
{
    return identityMapping() ? dy : ClampCoord(std::llabs(ScaleRound(dy, st.vpExt.cy, st.winExt.cy)));
}

uint32_t DcObj::pixelColor(COLORREF c)
{
    uint32_t px;
    switch (c >> 24) {
    case 0x01: {  // PALETTEINDEX
        PaletteObj* pal = palette();
        UINT i = c & 0xFFFF;
        // An index beyond the palette, or no palette at all, draws as pixel 0.
        if (!pal || i >= pal->entries.size()) return 0;
        const PALETTEENTRY& e = pal->entries[i];
        px = (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
        break;
    }
    case 0x02:  // PALETTERGB: the nearest entry of the selected palette on palette devices
        px = PixelFromColorRef(c & 0xFFFFFF);
        if (paletteDevice()) return NearestPixel(palette(), px);
        break;
    default: px = PixelFromColorRef(c & 0xFFFFFF); break;
    }
    if (monoTarget()) {
        // Monochrome targets go white from a channel sum of 384: grey 128 gives 384 and turns
        // white, grey 127 gives 381 and turns black.
        int sum = ((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF);
        return sum >= 384 ? 0xFFFFFF : 0x000000;
    }
    if (paletteDevice()) return NearestPixel(DrawingPalette(this), px);
    return px;
}

TargetAccess::TargetAccess(DcObj* dc, bool writes) : writes_(writes)
{
    if (!dc) return;
    surf_ = dc->target();
    BitmapObj* b = dc->bitmap();
    // Only a DIB section whose surface does not view the caller's bits needs copying. The copy in
    // happens even for writes, since drawing may touch only some of the pixels.
    if (b && b->dib && !b->dibViewsBits()) {
        bmp_ = b;
        bmp_->dibToSurface();
    }
}

TargetAccess::~TargetAccess()
{
    // The copy back runs at destruction, so the object must outlive the drawing it covers.
    if (bmp_ && writes_) bmp_->surfaceToDib();
}

void AddSelections(DcState& st)
{
    // Counts every selected handle, the bitmap included, so calling this twice for one state needs
    // two releases.
    for (void* h : {static_cast<void*>(st.pen), static_cast<void*>(st.brush), static_cast<void*>(st.font),
                    static_cast<void*>(st.palette), static_cast<void*>(st.bitmap)})
        if (GdiObject* o = LookupObject(h)) ++o->selections;
}

void ReleaseSelections(DcState& st)
{
    for (void* h : {static_cast<void*>(st.pen), static_cast<void*>(st.brush), static_cast<void*>(st.font),
                    static_cast<void*>(st.palette), static_cast<void*>(st.bitmap)})
        if (GdiObject* o = LookupObject(h)) --o->selections;
}

void SelectDefaults(DcObj* dc)
{
    dc->st.pen = reinterpret_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc->st.brush = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    dc->st.font = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    dc->st.palette = reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    AddSelections(dc->st);
}

HDC NewDC(std::unique_ptr<DcObj> dc)
{
    return HandleOf<HDC>(AddObject(std::move(dc)));
}

}  // namespace qvp::gdi
