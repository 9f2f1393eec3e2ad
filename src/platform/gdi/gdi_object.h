// The handle table of the drawing layer: every HDC, HPEN, HBRUSH, HFONT, HBITMAP, HPALETTE
// and HRGN is an index with a generation, so a stale or bogus handle finds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/dib_format.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/span_region.h"
#include "platform/gdi/surface.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::gdi {

enum class Kind : uint8_t { Pen = 1, Brush, Font, Bitmap, Palette, Region, DC };

struct GdiObject {
    explicit GdiObject(Kind k) : kind(k) {}
    virtual ~GdiObject() = default;
    Kind kind;
    bool stock = false;     // stock and system-colour objects are never deleted
    int selections = 0;     // how many contexts hold it selected
};

struct PenObj : GdiObject {
    PenObj() : GdiObject(Kind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
    bool dcPen = false;     // DC_PEN: the context's pen colour
};

struct BrushObj : GdiObject {
    BrushObj() : GdiObject(Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    Surface pattern;        // BS_PATTERN: the pattern pixels (0x00RRGGBB)
    bool monoPattern = false;  // pattern from a monochrome bitmap: black = text colour, white = background
    bool dcBrush = false;   // DC_BRUSH: the context's brush colour
};

struct PaletteObj : GdiObject {
    PaletteObj() : GdiObject(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
    uint32_t version = 1;   // bumped on every change so nearest-colour tables are rebuilt
    std::vector<uint32_t> nearest;  // 32768-entry 5-5-5 table of nearest pixel colours, lazily built
    std::vector<uint8_t> nearestIndex;
    uint32_t nearestVersion = 0;
};

struct RegionObj : GdiObject {
    RegionObj() : GdiObject(Kind::Region) {}
    SpanRegion rgn;
};

struct BitmapObj : GdiObject {
    BitmapObj() : GdiObject(Kind::Bitmap) {}
    Surface surf;
    int bpp = 32;           // what GetObject/GetDeviceCaps report: 1 (monochrome), 8 (palette screen), 24/32
    bool mono = false;
    // DIB sections: the caller's view of the pixels in the DIB's own format.
    bool dib = false;
    int dibBpp = 0;
    bool topDown = false;
    std::vector<uint8_t> dibBits;      // bits the caller reads and writes (not used for 32-bit: surf views them)
    DibFormat dibFormat;    // layout of dibBits, its colour table in dibFormat.colors
    BITMAPINFOHEADER dibHeader{};
    bool dibViewsBits() const { return dib && dibBpp == 32; }
    void dibToSurface();    // caller's bits -> surf (before drawing reads them)
    void surfaceToDib();    // surf -> caller's bits (after drawing changed them)
};

class FontData;  // text/: face, size and glyph cache
struct FontObj : GdiObject {
    FontObj() : GdiObject(Kind::Font) {}
    LOGFONT log{};
    std::shared_ptr<FontData> data;
};

struct DcObj;

// Table access. add() takes ownership and answers the new handle value.
uintptr_t AddObject(std::unique_ptr<GdiObject> object);
GdiObject* LookupObject(const void* handle);
template <class T>
T* Lookup(const void* handle, Kind kind)
{
    GdiObject* o = LookupObject(handle);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline PenObj* LookupPen(const void* h) { return Lookup<PenObj>(h, Kind::Pen); }
inline BrushObj* LookupBrush(const void* h) { return Lookup<BrushObj>(h, Kind::Brush); }
inline FontObj* LookupFont(const void* h) { return Lookup<FontObj>(h, Kind::Font); }
inline BitmapObj* LookupBitmap(const void* h) { return Lookup<BitmapObj>(h, Kind::Bitmap); }
inline PaletteObj* LookupPalette(const void* h) { return Lookup<PaletteObj>(h, Kind::Palette); }
inline RegionObj* LookupRegion(const void* h) { return Lookup<RegionObj>(h, Kind::Region); }
DcObj* LookupDC(const void* h);
bool RemoveObject(const void* handle);  // false when it names nothing

template <class H>
H HandleOf(uintptr_t v) { return reinterpret_cast<H>(v); }

// Colour conversions between COLORREF (0x00BBGGRR) and pixels (0x00RRGGBB).
constexpr uint32_t PixelFromColorRef(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr COLORREF ColorRefFromPixel(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

// Font creation for the stock fonts lives in text/.
HFONT CreateStockFont(int index);

}  // namespace qvp::gdi
QVP_EXPORT_END
