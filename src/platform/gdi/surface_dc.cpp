// Contexts over caller-owned surfaces, the screen's depth and size.
#include "platform/gdi/surface_dc.h"

#include "platform/gdi/dc_object.h"

namespace qvp::gdi {

namespace {

struct ScreenFacts {
    int bpp = 24;
    int width = 1024;
    int height = 768;
};

// One set of values for the whole process, created at first use.
ScreenFacts& screen()
{
    static ScreenFacts s;
    return s;
}

}  // namespace

HDC CreateSurfaceDC(Surface* surface, POINT origin, const RECT& clip, HWND owner)
{
    auto dc = std::make_unique<DcObj>();
    dc->type = DcObj::Type::Surface;
    // Only the pointer is stored; the pixels stay with the caller.
    dc->surface = surface;
    dc->origin = origin;
    dc->baseClip = clip;
    dc->owner = owner;
    SelectDefaults(dc.get());
    return NewDC(std::move(dc));
}

void DestroySurfaceDC(HDC dc)
{
    DcObj* d = LookupDC(dc);
    // The type check leaves contexts of other kinds alone, even when their handle is passed here.
    if (d && d->type == DcObj::Type::Surface) RemoveObject(dc);
}

bool SetSurfaceDCTarget(HDC dc, Surface* surface, POINT origin, const RECT& clip)
{
    DcObj* d = LookupDC(dc);
    if (!d || d->type != DcObj::Type::Surface) return false;
    d->surface = surface;
    d->origin = origin;
    d->baseClip = clip;
    // Follows the assignments so that the context reacts to the new target and clip, not the old
    // ones.
    d->clipChanged();
    return true;
}

bool ExcludeSurfaceDCRect(HDC dc, const RECT& r)
{
    DcObj* d = LookupDC(dc);
    if (!d || d->type != DcObj::Type::Surface) return false;
    // Exclusions add up by union, so overlapping or repeated rectangles do no harm and an empty
    // one adds nothing.
    d->hidden = SpanRegion::combine(d->hidden, SpanRegion(r), SpanRegion::Op::Or);
    d->clipChanged();
    return true;
}

HWND WindowFromDC(HDC dc)
{
    DcObj* d = LookupDC(dc);
    // Null stands for an unknown handle as well as for a context created without an owner.
    return d ? d->owner : nullptr;
}

void SetScreenBitsPerPixel(int bpp)
{
    // Any depth other than 8, 16 or 32 becomes 24, so 15 gives 24.
    screen().bpp = bpp == 8 ? 8 : bpp == 16 ? 16 : bpp == 32 ? 32 : 24;
}

int ScreenBitsPerPixel() { return screen().bpp; }

void SetScreenSize(int width, int height)
{
    // Both sizes must be positive or neither is taken: 800 x 0 leaves the old size in place.
    if (width > 0 && height > 0) {
        screen().width = width;
        screen().height = height;
    }
}

int ScreenWidth() { return screen().width; }
int ScreenHeight() { return screen().height; }

}  // namespace qvp::gdi
