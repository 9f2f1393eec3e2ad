// Device context creation, object selection, state, SaveDC/RestoreDC and mapping.
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_object.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface_dc.h"

namespace qvp {

using namespace gdi;

namespace {

// The handle lives in a function-local static and is looked up on each call, so the bitmap is made
// when that lookup fails and otherwise shared by the contexts CreateCompatibleDC makes.
HBITMAP DefaultMemoryBitmap()
{
    // The 1 x 1 monochrome bitmap every new memory context starts with; never deleted.
    static uintptr_t handle = 0;
    if (!LookupBitmap(reinterpret_cast<void*>(handle))) {
        auto b = std::make_unique<BitmapObj>();
        b->surf = Surface(1, 1);
        b->mono = true;
        b->bpp = 1;
        // The stock flag exempts this bitmap from SelectObject's one-context limit; without it a
        // second memory context could not select it back.
        b->stock = true;
        handle = AddObject(std::move(b));
    }
    return reinterpret_cast<HBITMAP>(handle);
}

// Moves one selection count from the object in the slot to the next one. The old count drops
// before the slot is overwritten, because the slot is what names the old object. Handles that no
// longer resolve are skipped, and swapping an object for itself leaves its count unchanged.
template <class H>
void Swap(H& slot, H next)
{
    if (GdiObject* o = LookupObject(slot)) --o->selections;
    slot = next;
    if (GdiObject* o = LookupObject(slot)) ++o->selections;
}

}  // namespace

HDC CreateCompatibleDC(HDC reference)
{
    DcObj* ref = reference ? LookupDC(reference) : nullptr;
    // Null stands for the screen, but a non-null handle that fails the lookup is an error and must
    // not fall back to the screen.
    if (reference && !ref) return nullptr;
    auto dc = std::make_unique<DcObj>();
    dc->type = DcObj::Type::Memory;
    dc->screenLike = ref ? ref->screenLike : true;
    SelectDefaults(dc.get());
    dc->st.bitmap = DefaultMemoryBitmap();
    // The slot was assigned directly, not through Swap, so the selection is counted by hand.
    // Otherwise the first SelectObject of another bitmap would take away a count that was never
    // added.
    if (GdiObject* o = LookupObject(dc->st.bitmap)) ++o->selections;
    return NewDC(std::move(dc));
}

BOOL DeleteDC(HDC dc)
{
    DcObj* d = LookupDC(dc);
    if (!d) return FALSE;
    if (d->type == DcObj::Type::Surface) return FALSE;
    return RemoveObject(dc) ? TRUE : FALSE;
}

// Callers share one context while its handle resolves, so colours, mapping or selections changed
// by one caller are seen by the next.
HDC GetScreenDC()
{
    // The context is given a pointer to this surface, so the surface has to be static and outlive
    // the call.
    static Surface scratch(1, 1);
    static uintptr_t handle = 0;
    if (!LookupDC(reinterpret_cast<void*>(handle))) {
        HDC dc = gdi::CreateSurfaceDC(&scratch, POINT{0, 0}, RECT{0, 0, 1, 1}, nullptr);
        handle = reinterpret_cast<uintptr_t>(dc);
    }
    return reinterpret_cast<HDC>(handle);
}

int GetDeviceCaps(HDC dc, int index)
{
    DcObj* d = LookupDC(dc);
    if (!d) return 0;
    // The context serves only as a validity check; the answers come from the screen's size and
    // depth, so memory and screen contexts report the same values.
    const int bpp = ScreenBitsPerPixel();
    const bool pal = bpp == 8;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return ScreenWidth();
    case VERTRES: return ScreenHeight();
    // An inch is 25.4 mm, hence 254 / 960 per pixel. Multiplying first keeps the integer result
    // exact to the millimetre: 1920 pixels give 508.
    case HORZSIZE: return ScreenWidth() * 254 / 960;   // millimetres at 96 pixels per inch
    case VERTSIZE: return ScreenHeight() * 254 / 960;
    case BITSPIXEL: return bpp;  // the device's depth, whatever bitmap is selected
    case PLANES: return 1;
    case NUMBRUSHES: case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return pal ? 20 : -1;
    case ASPECTX: case ASPECTY: return 36;
    // The diagonal of the 36 by 36 aspect above, about 50.9, rounded.
    case ASPECTXY: return 51;
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case SIZEPALETTE: return pal ? 256 : 0;
    case NUMRESERVED: return pal ? 20 : 0;
    case COLORRES: return pal ? 18 : 24;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (pal ? RC_PALETTE : 0);
    default: return 0;
    }
}

// The object's own kind picks the slot, and Swap keeps the selection counts in step. Null means
// failure and leaves the context as it was.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    DcObj* d = LookupDC(dc);
    GdiObject* o = LookupObject(object);
    if (!d || !o) return nullptr;
    HGDIOBJ previous = nullptr;
    switch (o->kind) {
    case Kind::Pen:
        previous = reinterpret_cast<HGDIOBJ>(d->st.pen);
        Swap(d->st.pen, reinterpret_cast<HPEN>(object));
        break;
    case Kind::Brush:
        previous = reinterpret_cast<HGDIOBJ>(d->st.brush);
        Swap(d->st.brush, reinterpret_cast<HBRUSH>(object));
        break;
    case Kind::Font:
        previous = reinterpret_cast<HGDIOBJ>(d->st.font);
        Swap(d->st.font, reinterpret_cast<HFONT>(object));
        break;
    case Kind::Bitmap: {
        if (d->type != DcObj::Type::Memory) return nullptr;
        // Reselecting the current bitmap has to be caught before the count test below, which would
        // refuse it because this context's own selection is already counted.
        if (reinterpret_cast<HGDIOBJ>(d->st.bitmap) == object) return object;
        // A bitmap can be selected into one memory context at a time (the shared stock one excepted).
        if (o->selections > 0 && !o->stock) return nullptr;
        previous = reinterpret_cast<HGDIOBJ>(d->st.bitmap);
        Swap(d->st.bitmap, reinterpret_cast<HBITMAP>(object));
        // The new bitmap may differ in size from the old one, so the context must be told that its
        // clip has to be worked out again.
        d->clipChanged();
        break;
    }
    case Kind::Region:
        // This is an integer result cast to a handle, so it cannot be selected back to restore the
        // former clip; SaveDC and RestoreDC do that, as in ScrollDC.
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(dc, reinterpret_cast<HRGN>(object))));
    case Kind::Palette:  // SelectPalette only
    case Kind::DC: return nullptr;
    }
    return previous;
}

// The handles are answered without touching selection counts, so the caller gains no hold on the
// object.
HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    DcObj* d = LookupDC(dc);
    if (!d) return nullptr;
    switch (type) {
    case OBJ_PEN: return reinterpret_cast<HGDIOBJ>(d->st.pen);
    case OBJ_BRUSH: return reinterpret_cast<HGDIOBJ>(d->st.brush);
    case OBJ_FONT: return reinterpret_cast<HGDIOBJ>(d->st.font);
    case OBJ_PAL: return reinterpret_cast<HGDIOBJ>(d->st.palette);
    case OBJ_BITMAP: return reinterpret_cast<HGDIOBJ>(d->st.bitmap);
    default: return nullptr;
    }
}

// ---- Simple state ----

#define QVP_DC_OR(fail) DcObj* d = LookupDC(dc); if (!d) return fail

// The macro declares d and returns its argument on a bad handle. The colour is stored as passed;
// ConvertRow, for one, turns it into a pixel value through pixelColor only when drawing.
COLORREF SetTextColor(HDC dc, COLORREF c) { QVP_DC_OR(CLR_INVALID); COLORREF p = d->st.text; d->st.text = c; return p; }
COLORREF GetTextColor(HDC dc) { QVP_DC_OR(CLR_INVALID); return d->st.text; }
COLORREF SetBkColor(HDC dc, COLORREF c) { QVP_DC_OR(CLR_INVALID); COLORREF p = d->st.bk; d->st.bk = c; return p; }
COLORREF GetBkColor(HDC dc) { QVP_DC_OR(CLR_INVALID); return d->st.bk; }
COLORREF SetDCBrushColor(HDC dc, COLORREF c) { QVP_DC_OR(CLR_INVALID); COLORREF p = d->st.dcBrush; d->st.dcBrush = c; return p; }
COLORREF SetDCPenColor(HDC dc, COLORREF c) { QVP_DC_OR(CLR_INVALID); COLORREF p = d->st.dcPen; d->st.dcPen = c; return p; }

int SetBkMode(HDC dc, int mode)
{
    QVP_DC_OR(0);
    // A rejected mode leaves the state alone and answers 0, which is neither TRANSPARENT nor
    // OPAQUE and so cannot be mistaken for a previous mode.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    int p = d->st.bkMode;
    d->st.bkMode = mode;
    return p;
}
int GetBkMode(HDC dc) { QVP_DC_OR(0); return d->st.bkMode; }

int SetROP2(HDC dc, int rop2)
{
    QVP_DC_OR(0);
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    int p = d->st.rop2;
    d->st.rop2 = rop2;
    return p;
}
int GetROP2(HDC dc) { QVP_DC_OR(0); return d->st.rop2; }

// Zero is a valid alignment (left and top), so failure needs GDI_ERROR instead.
UINT SetTextAlign(HDC dc, UINT align) { QVP_DC_OR(GDI_ERROR); UINT p = d->st.align; d->st.align = align; return p; }
UINT GetTextAlign(HDC dc) { QVP_DC_OR(GDI_ERROR); return d->st.align; }
// Zero is a normal spacing, so a bad handle answers the most negative int.
int SetTextCharacterExtra(HDC dc, int extra) { QVP_DC_OR(static_cast<int>(0x80000000u)); int p = d->st.charExtra; d->st.charExtra = extra; return p; }
int GetTextCharacterExtra(HDC dc) { QVP_DC_OR(static_cast<int>(0x80000000u)); return d->st.charExtra; }

int SetStretchBltMode(HDC dc, int mode)
{
    QVP_DC_OR(0);
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    int p = d->st.stretchMode;
    // The mode is kept for reading back; StretchCore does not consult it when sampling.
    d->st.stretchMode = mode;
    return p;
}
int GetStretchBltMode(HDC dc) { QVP_DC_OR(0); return d->st.stretchMode; }


int SaveDC(HDC dc)
{
    QVP_DC_OR(0);
    d->saved.push_back(d->st);
    // The saved copy and the live state now name the same objects, so the selections are counted a
    // second time; RestoreDC gives one set back.
    AddSelections(d->saved.back());
    return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int level)
{
    QVP_DC_OR(FALSE);
    int n = static_cast<int>(d->saved.size());
    // With three saved levels, level 2 gives index 1, -1 gives index 2 and -3 gives index 0. Level
    // 4 or -4 falls outside and is refused before anything changes.
    int index = level > 0 ? level - 1 : n + level;
    if (level == 0 || index < 0 || index >= n) return FALSE;
    // The live selections must be released before the next line overwrites the handles that name
    // them.
    ReleaseSelections(d->st);
    d->st = std::move(d->saved[index]);  // its selections move with it
    // Levels above the restored one are discarded, so their counts are given back. The restored
    // level is left out because its counts now belong to the live state.
    for (int i = index + 1; i < n; ++i) ReleaseSelections(d->saved[i]);
    // The restored level is dropped too, so it can be restored only once and the next SaveDC
    // reuses its number.
    d->saved.resize(index);
    d->clipChanged();
    return TRUE;
}

// ---- Mapping ----

int SetMapMode(HDC dc, int mode)
{
    QVP_DC_OR(0);
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    int p = d->st.mapMode;
    // The fixed-unit modes are stored as MM_TEXT, so GetMapMode answers MM_TEXT after them.
    d->st.mapMode = mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC ? mode : MM_TEXT;
    // Text mode resets the scale to one to one, and the extent setters then leave it so. Switching
    // to a scalable mode keeps the extents already there.
    if (d->st.mapMode == MM_TEXT) {
        d->st.vpExt = SIZE{1, 1};
        d->st.winExt = SIZE{1, 1};
    }
    return p;
}
int GetMapMode(HDC dc) { QVP_DC_OR(0); return d->st.mapMode; }

namespace {

// The origin setters share one shape: answer the old point, then set or move it.
BOOL MovePoint(HDC dc, POINT DcState::*field, POINT value, bool relative, POINT* previous)
{
    DcObj* d = LookupDC(dc);
    if (!d) return FALSE;
    // The pointer to member selects which point of the state is changed, so origins, brush origin
    // and current position share this code.
    POINT& p = d->st.*field;
    if (previous) *previous = p;
    // Offsets are summed in 64 bits and clamped, so repeated moves cannot overflow an int;
    // absolute values are stored as given.
    p = relative ? POINT{ClampCoord(int64_t(p.x) + value.x), ClampCoord(int64_t(p.y) + value.y)} : value;
    return TRUE;
}

// Unlike the optional previous point of MovePoint, a null output here is a failure.
BOOL ReadPoint(HDC dc, POINT DcState::*field, POINT* out)
{
    DcObj* d = LookupDC(dc);
    if (!d || !out) return FALSE;
    *out = d->st.*field;
    return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) { return MovePoint(dc, &DcState::vpOrg, POINT{x, y}, false, previous); }
BOOL GetViewportOrgEx(HDC dc, POINT* o) { return ReadPoint(dc, &DcState::vpOrg, o); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) { return MovePoint(dc, &DcState::vpOrg, POINT{dx, dy}, true, previous); }
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) { return MovePoint(dc, &DcState::winOrg, POINT{x, y}, false, previous); }
BOOL GetWindowOrgEx(HDC dc, POINT* o) { return ReadPoint(dc, &DcState::winOrg, o); }
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) { return MovePoint(dc, &DcState::brushOrg, POINT{x, y}, false, previous); }
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) { return MovePoint(dc, &DcState::cur, POINT{x, y}, false, previous); }
BOOL GetCurrentPositionEx(HDC dc, POINT* position) { return ReadPoint(dc, &DcState::cur, position); }
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous) { return MovePoint(dc, &DcState::winOrg, POINT{dx, dy}, true, previous); }

namespace {

// Isotropic mapping keeps one unit the same size on both axes: the viewport extent that
// would stretch more is reduced (as the convention does).
void FixIsotropic(DcState& st)
{
    // Both window extents are divisors below, so a zero one ends the work here.
    if (st.mapMode != MM_ISOTROPIC || st.winExt.cx == 0 || st.winExt.cy == 0) return;
    double sx = double(st.vpExt.cx) / st.winExt.cx, sy = double(st.vpExt.cy) / st.winExt.cy;
    double ax = sx < 0 ? -sx : sx, ay = sy < 0 ? -sy : sy;
    // Window 100 by 100 with viewport 200 by 100 gives scales 2 and 1, so the viewport width
    // becomes 100. Taking the sign from the old scale keeps a flipped axis flipped.
    if (ax > ay) st.vpExt.cx = static_cast<int>((sx < 0 ? -ay : ay) * st.winExt.cx);
    else if (ay > ax) st.vpExt.cy = static_cast<int>((sy < 0 ? -ax : ax) * st.winExt.cy);
}

}  // namespace

BOOL SetViewportExtEx(HDC dc, int cx, int cy, SIZE* previous)
{
    QVP_DC_OR(FALSE);
    // The old extent is reported even when the call then ignores or refuses the new one.
    if (previous) *previous = d->st.vpExt;
    if (d->st.mapMode == MM_TEXT) return TRUE;
    if (cx == 0 || cy == 0) return FALSE;
    d->st.vpExt = SIZE{cx, cy};
    FixIsotropic(d->st);
    return TRUE;
}
BOOL GetViewportExtEx(HDC dc, SIZE* e) { QVP_DC_OR(FALSE); if (!e) return FALSE; *e = d->st.vpExt; return TRUE; }
BOOL SetWindowExtEx(HDC dc, int cx, int cy, SIZE* previous)
{
    QVP_DC_OR(FALSE);
    if (previous) *previous = d->st.winExt;
    if (d->st.mapMode == MM_TEXT) return TRUE;
    // The mapping divides by the window extent, so zero is refused.
    if (cx == 0 || cy == 0) return FALSE;
    d->st.winExt = SIZE{cx, cy};
    // The fix only ever shrinks the viewport. A later window change starts from the reduced size,
    // so in isotropic mode the window extent should be set before the viewport extent.
    FixIsotropic(d->st);
    return TRUE;
}
BOOL GetWindowExtEx(HDC dc, SIZE* e) { QVP_DC_OR(FALSE); if (!e) return FALSE; *e = d->st.winExt; return TRUE; }

BOOL LPtoDP(HDC dc, POINT* points, int count)
{
    QVP_DC_OR(FALSE);
    if (!points || count < 0) return FALSE;
    // Points are converted in place to device coordinates, not to the surface pixels that
    // StretchCore gets from toSurface. A count of zero succeeds.
    for (int i = 0; i < count; ++i) points[i] = d->toDevice(points[i].x, points[i].y);
    return TRUE;
}

BOOL DPtoLP(HDC dc, POINT* points, int count)
{
    QVP_DC_OR(FALSE);
    if (!points || count < 0) return FALSE;
    for (int i = 0; i < count; ++i) points[i] = d->toLogical(points[i].x, points[i].y);
    return TRUE;
}

BOOL GetDCOrgEx(HDC dc, POINT* origin)
{
    QVP_DC_OR(FALSE);
    if (!origin) return FALSE;
    *origin = d->origin;
    return TRUE;
}

#undef QVP_DC_OR

}  // namespace qvp
