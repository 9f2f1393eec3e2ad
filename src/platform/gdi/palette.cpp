// Logical palettes, the system palette of an 8-bit screen and nearest-colour mapping.
#include "platform/gdi/palette.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/dc_object.h"
#include "platform/gdi/surface_dc.h"

namespace qvp::gdi {

namespace {

// The system palette of an 8-bit screen: 10 static colours at each end, 236 free entries
// that foreground realisations fill.
struct SystemPalette {
    PALETTEENTRY entries[256];
    // The next free entry is 10 + used, so used may reach 236, at which point the upper static
    // colours begin at 246.
    int used = 0;  // free entries taken (from 10 on)
    uint32_t realisedVersion = 0;
    // Together with realisedVersion this remembers the last foreground realisation. It serves only
    // for comparison and is not followed.
    const void* realisedPalette = nullptr;
    SystemPalette() { reset(); }
    void reset()
    {
        const auto& def = DefaultPaletteEntries();
        std::memset(entries, 0, sizeof entries);
        for (int i = 0; i < 10; ++i) entries[i] = def[i];
        for (int i = 0; i < 10; ++i) entries[246 + i] = def[10 + i];
        used = 0;
        realisedPalette = nullptr;
    }
    // Compares colours only and ignores the flags. The unused entries are zero and so count as
    // black, which is harmless because static entry 0 is black already.
    bool holds(const PALETTEENTRY& e) const
    {
        for (const PALETTEENTRY& s : entries)
            if (s.peRed == e.peRed && s.peGreen == e.peGreen && s.peBlue == e.peBlue) return true;
        return false;
    }
};

SystemPalette& systemPalette()
{
    static SystemPalette s;
    return s;
}

uint32_t EntryPixel(const PALETTEENTRY& e) { return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue; }

// Squared distance in RGB, with ties going to the lowest index. An empty list also gives 0, so
// callers must rule that out before indexing with the result.
int NearestIndex(const std::vector<PALETTEENTRY>& entries, uint32_t px)
{
    int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    int best = 0;
    // Above the largest possible distance, 3 x 255 x 255 = 195075, so the first entry always
    // replaces it.
    long bestD = 1L << 30;
    for (size_t i = 0; i < entries.size(); ++i) {
        long dr = r - entries[i].peRed, dg = g - entries[i].peGreen, db = b - entries[i].peBlue;
        long dist = dr * dr + dg * dg + db * db;
        if (dist < bestD) {
            bestD = dist;
            best = static_cast<int>(i);
            if (dist == 0) break;
        }
    }
    return best;
}

// Stands in when a mapping call gets a null palette. It lives outside the handle table, so no
// handle names it, and it keeps its nearest-colour table between calls.
PaletteObj& defaultPalette()
{
    static PaletteObj p = [] {
        PaletteObj o;
        o.entries = DefaultPaletteEntries();
        return o;
    }();
    return p;
}

// Exact colours are looked up directly; others through a 5-5-5 table of nearest entries.
void EnsureTable(PaletteObj* pal)
{
    // A new palette has version 1 and nearestVersion 0, so its first use builds the table. Later
    // uses return here until an edit raises version.
    if (pal->nearestVersion == pal->version && !pal->nearest.empty()) return;
    pal->nearest.assign(32768, 0);
    for (uint32_t i = 0; i < 32768; ++i) {
        uint32_t r = (i >> 10) & 31, g = (i >> 5) & 31, b = i & 31;
        // Each cell is represented by its 5-bit parts widened to 8 bits, so the outer cells are
        // exactly black and white.
        uint32_t px = ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
        pal->nearest[i] = pal->entries.empty() ? 0 : EntryPixel(pal->entries[NearestIndex(pal->entries, px)]);
    }
    pal->nearestVersion = pal->version;
}

}  // namespace

// The first ten entries belong at the low end of a 256-entry system palette and the last ten at
// the high end; SystemPalette::reset and CreateBitmap rely on that order.
const std::vector<PALETTEENTRY>& DefaultPaletteEntries()
{
    static const std::vector<PALETTEENTRY> entries = {
        {0, 0, 0, 0}, {128, 0, 0, 0}, {0, 128, 0, 0}, {128, 128, 0, 0}, {0, 0, 128, 0},
        {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
        {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0}, {0, 255, 0, 0},
        {255, 255, 0, 0}, {0, 0, 255, 0}, {255, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0},
    };
    return entries;
}

// An exact palette colour comes back unchanged. Anything else gets the entry nearest to its 5-5-5
// cell, which can differ from the entry nearest to the colour itself.
uint32_t NearestPixel(PaletteObj* pal, uint32_t px)
{
    if (!pal) pal = &defaultPalette();
    px &= 0xFFFFFF;
    for (const PALETTEENTRY& e : pal->entries)
        if (EntryPixel(e) == px) return px;
    EnsureTable(pal);
    // The shifts keep the top five bits of each channel: 0xFF8040 gives 31, 16 and 8, which is
    // cell 32264.
    return pal->nearest[((px >> 9) & 0x7C00) | ((px >> 6) & 0x3E0) | ((px >> 3) & 0x1F)];
}

// Made for whole rows: the table is checked once and each pixel then costs one lookup. The exact
// search of NearestPixel is left out, so palette colours sharing a 5-5-5 cell come out alike.
void MapRowToPalette(PaletteObj* pal, uint32_t* row, int count)
{
    if (!pal) pal = &defaultPalette();
    EnsureTable(pal);
    const uint32_t* t = pal->nearest.data();
    for (int i = 0; i < count; ++i) {
        uint32_t px = row[i];
        row[i] = t[((px >> 9) & 0x7C00) | ((px >> 6) & 0x3E0) | ((px >> 3) & 0x1F)];
    }
}

// Null means the context has no palette of the application's own, since the stock palette counts
// as none.
PaletteObj* DrawingPalette(DcObj* dc)
{
    PaletteObj* pal = dc->palette();
    if (!pal || pal->stock) return nullptr;
    return pal;
}

}  // namespace qvp::gdi

namespace qvp {

using namespace gdi;

HPALETTE CreatePalette(const LOGPALETTE* lp)
{
    // The count is checked before any entry is read; ResizePalette keeps the same range of 1 to
    // 1024.
    if (!lp || lp->palVersion != 0x300 || lp->palNumEntries == 0 || lp->palNumEntries > 1024) return nullptr;
    auto p = std::make_unique<PaletteObj>();
    p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    return HandleOf<HPALETTE>(AddObject(std::move(p)));
}

HPALETTE CreateHalftonePalette(HDC)
{
    // A 6 x 6 x 6 colour cube followed by the 20 static colours.
    std::vector<PALETTEENTRY> e;
    // Steps of 51 run from 0 to 255, and colour (r, g, b) lands at index 36r + 6g + b. With the
    // static colours that makes 236 entries.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                e.push_back(PALETTEENTRY{BYTE(r * 51), BYTE(g * 51), BYTE(b * 51), 0});
    for (const PALETTEENTRY& s : DefaultPaletteEntries()) e.push_back(s);
    auto p = std::make_unique<PaletteObj>();
    p->entries = std::move(e);
    return HandleOf<HPALETTE>(AddObject(std::move(p)));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    PaletteObj* p = LookupPalette(palette);
    if (!p) return 0;
    UINT n = static_cast<UINT>(p->entries.size());
    // A null buffer asks for the total, whatever start and count say.
    if (!entries) return n;
    if (start >= n) return 0;
    // With 20 entries, start 15 and count 10, five are copied. The test above keeps n - start from
    // wrapping.
    count = std::min(count, n - start);
    std::copy_n(p->entries.begin() + start, count, entries);
    return count;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    PaletteObj* p = LookupPalette(palette);
    if (!p || p->stock || !entries) return 0;
    UINT n = static_cast<UINT>(p->entries.size());
    if (start >= n) return 0;
    count = std::min(count, n - start);
    std::copy_n(entries, count, p->entries.begin() + start);
    // Makes EnsureTable rebuild its table and stops RealizePalette from taking the palette as
    // already realised.
    ++p->version;
    return count;
}

// The change reaches the palette object only; the system palette takes it up at the next
// RealizePalette.
BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    return SetPaletteEntries(palette, start, count, entries) > 0 ? TRUE : FALSE;
}

BOOL ResizePalette(HPALETTE palette, UINT count)
{
    PaletteObj* p = LookupPalette(palette);
    if (!p || p->stock || count == 0 || count > 1024) return FALSE;
    // Growing adds black entries, and shrinking drops those at the end.
    p->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
    ++p->version;
    return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color)
{
    PaletteObj* p = LookupPalette(palette);
    if (!p || p->entries.empty()) return CLR_INVALID;
    // The high byte is masked off, and the colour is turned from COLORREF order into the pixel
    // order NearestIndex expects.
    return static_cast<UINT>(NearestIndex(p->entries, PixelFromColorRef(color & 0xFFFFFF)));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background)
{
    DcObj* d = LookupDC(dc);
    PaletteObj* p = LookupPalette(palette);
    if (!d || !p) return nullptr;
    HPALETTE previous = d->st.palette;
    // The old palette is released before the new one is counted, so selecting the same palette
    // again leaves its count unchanged. DeleteObject relies on these counts.
    if (GdiObject* o = LookupObject(previous)) --o->selections;
    d->st.palette = palette;
    ++p->selections;
    // Only recorded here; RealizePalette reads it to decide whether the free entries are cleared
    // first.
    d->st.paletteBackground = background != FALSE;
    return previous;
}

// Answers how many system entries were newly filled, so 0 can also mean that all colours were
// present already.
UINT RealizePalette(HDC dc)
{
    DcObj* d = LookupDC(dc);
    if (!d) return GDI_ERROR;
    PaletteObj* p = d->palette();
    if (!p) return GDI_ERROR;
    if (p->stock || ScreenBitsPerPixel() != 8) return 0;  // nothing to map on a true-colour screen
    SystemPalette& sys = systemPalette();
    if (sys.realisedPalette == p && sys.realisedVersion == p->version) return 0;
    // A foreground palette starts again from the 20 static colours. A background one may only add
    // to whatever free entries remain.
    if (!d->st.paletteBackground) sys.reset();
    UINT mapped = 0;
    for (const PALETTEENTRY& e : p->entries) {
        // Colours already present take no new entry, including duplicates within the palette
        // itself.
        if (sys.holds(e)) continue;
        // Entry 245 is the last free one, and going on would overwrite the static colours from
        // 246. Colours left over are not entered.
        if (sys.used >= 236) break;
        sys.entries[10 + sys.used++] = PALETTEENTRY{e.peRed, e.peGreen, e.peBlue, 0};
        ++mapped;
    }
    // A background realisation leaves the record of the foreground palette as it was.
    if (!d->st.paletteBackground) {
        sys.realisedPalette = p;
        sys.realisedVersion = p->version;
    }
    return mapped;
}

BOOL UnrealizeObject(HGDIOBJ object)
{
    GdiObject* o = LookupObject(object);
    if (!o) return FALSE;
    // Forgetting the record makes the next RealizePalette run in full; the system entries stay as
    // they are until then. Other objects are accepted without any change.
    if (o->kind == Kind::Palette && systemPalette().realisedPalette == o) systemPalette().realisedPalette = nullptr;
    return TRUE;
}

// No pixels are remapped; the answer only tells whether dc names a context.
BOOL UpdateColors(HDC dc) { return LookupDC(dc) ? TRUE : FALSE; }

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries)
{
    // Only an 8-bit screen has a system palette to report, so other depths answer 0 even for the
    // size query.
    if (!LookupDC(dc) || ScreenBitsPerPixel() != 8) return 0;
    if (!entries) return 256;
    if (start >= 256) return 0;
    count = std::min<UINT>(count, 256 - start);
    std::copy_n(systemPalette().entries + start, count, entries);
    return count;
}

COLORREF GetNearestColor(HDC dc, COLORREF color)
{
    DcObj* d = LookupDC(dc);
    if (!d) return CLR_INVALID;
    // The context decides which pixel the colour becomes, and that pixel is turned back into
    // COLORREF order.
    return ColorRefFromPixel(d->pixelColor(color));
}

}  // namespace qvp
