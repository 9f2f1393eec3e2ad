// A device context's state and the derived facts every drawing call needs: its target
// surface, its effective clip in surface pixels, its coordinate mapping and its colours.
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/gdi_object.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::gdi {

// Coordinates are kept within +-2^27 pixels (as the classic system did) and regions within
// +-2^30, so no sum of a coordinate, an extent and an origin can overflow.
constexpr int64_t kCoordLimit = int64_t(1) << 27;
constexpr int64_t kRegionCoordLimit = int64_t(1) << 30;
inline int ClampCoord(int64_t v) { return static_cast<int>(v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : v); }
inline int ClampRegionCoord(int64_t v)
{
    return static_cast<int>(v < -kRegionCoordLimit ? -kRegionCoordLimit : v > kRegionCoordLimit ? kRegionCoordLimit : v);
}

// What SaveDC keeps.
struct DcState {
    HPEN pen{};
    HBRUSH brush{};
    HFONT font{};
    HPALETTE palette{};
    HBITMAP bitmap{};       // memory contexts
    bool paletteBackground = false;
    COLORREF text = 0x000000, bk = 0xFFFFFF;
    COLORREF dcBrush = 0xFFFFFF, dcPen = 0x000000;
    int bkMode = OPAQUE, rop2 = R2_COPYPEN, stretchMode = BLACKONWHITE, polyFill = ALTERNATE;
    UINT align = TA_LEFT | TA_TOP;
    int charExtra = 0;
    int mapMode = MM_TEXT;
    POINT vpOrg{0, 0}, winOrg{0, 0};
    SIZE vpExt{1, 1}, winExt{1, 1};
    POINT brushOrg{0, 0};
    POINT cur{0, 0};
    std::optional<SpanRegion> clip;  // device units (relative to the context's origin)
};

struct DcObj : GdiObject {
    enum class Type { Surface, Memory };
    DcObj() : GdiObject(Kind::DC) {}
    ~DcObj() override;

    Type type = Type::Memory;
    Surface* surface = nullptr;  // Surface contexts
    POINT origin{0, 0};          // device (0, 0) on the surface
    RECT baseClip{0, 0, 0, 0};   // Surface contexts: surface pixels
    SpanRegion hidden;           // Surface contexts: surface pixels left out of the visible area
    HWND owner{};
    bool screenLike = true;      // follows the screen's depth (window and compatible contexts)
    DcState st;
    std::vector<DcState> saved;

    Surface* target();
    BitmapObj* bitmap() { return type == Type::Memory ? LookupBitmap(st.bitmap) : nullptr; }
    bool monoTarget();
    bool paletteDevice();        // an 8-bit screen or a bitmap compatible with it
    int bitsPerPixel();

    // Effective clip in surface pixels (base clip, target bounds and the clip region).
    const SpanRegion& clip();
    void clipChanged() { clipValid_ = false; }
    RECT clipBounds() { return clip().bounds(); }

    // Coordinates.
    bool identityMapping() const;
    POINT toDevice(int x, int y) const;          // logical -> device
    POINT toLogical(int x, int y) const;         // device -> logical
    POINT toSurface(int x, int y) const          // logical -> surface pixels
    {
        POINT p = toDevice(x, y);
        return POINT{p.x + origin.x, p.y + origin.y};
    }
    RECT rectToSurface(const RECT& r) const;     // normalised (left <= right)
    int scaleX(int dx) const;                    // logical length -> device length
    int scaleY(int dy) const;

    // Colours: the pixel a COLORREF draws as on this context (palette indexes, monochrome
    // and 8-bit palette devices resolved).
    uint32_t pixelColor(COLORREF c);
    PaletteObj* palette() { return LookupPalette(st.palette); }

private:
    SpanRegion clip_;
    bool clipValid_ = false;
};

// Keeps a DIB section's caller bits and its surface in step around one drawing call.
class TargetAccess {
public:
    TargetAccess(DcObj* dc, bool writes);
    ~TargetAccess();
    TargetAccess(const TargetAccess&) = delete;
    TargetAccess& operator=(const TargetAccess&) = delete;
    Surface* surface() const { return surf_; }

private:
    BitmapObj* bmp_ = nullptr;
    Surface* surf_ = nullptr;
    bool writes_;
};

// Palettes on 8-bit devices.
const std::vector<PALETTEENTRY>& DefaultPaletteEntries();   // the 20 static colours
uint32_t NearestPixel(PaletteObj* pal, uint32_t pixel);      // pal null: the default palette
// Maps `count` pixels in place to the nearest colours of `pal` (null: the default palette).
void MapRowToPalette(PaletteObj* pal, uint32_t* row, int count);
// The palette drawing on dc maps to: its selected, realised palette or the default one.
PaletteObj* DrawingPalette(DcObj* dc);

int ScreenWidth();
int ScreenHeight();

HDC NewDC(std::unique_ptr<DcObj> dc);
void SelectDefaults(DcObj* dc);   // stock pen, brush, font and palette
void ReleaseSelections(DcState& st);
void AddSelections(DcState& st);

}  // namespace qvp::gdi
QVP_EXPORT_END
