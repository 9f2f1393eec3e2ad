// The palette to realise before painting a bitmap (qvdsp_create_paint_palette).
#include <cmath>

#include "platform/gdi/dc.h"
#include "qvtoolkit/qvdisplay.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/kernel/colorres/color_table.h"
#include "toolkit/kernel/logical_palette.h"

namespace {

using namespace qvt;

// Gamma comes first, then brightness moves the result towards black or white in thousandths. With
// neutral gamma, brightness 500 lifts level 0 to 127.5, rounded to 128, and -500 lowers 255 to 128
// as well.
uint8_t shown_level(uint32_t level, const QvBitmap& b)
{
    double v = level / 255.0;
    if (display_gamma(b) != 100)
        v = std::pow(v, 100.0 / display_gamma(b));
    double out = v * 255.0;
    const int32_t brightness = display_brightness(b);
    out = brightness < 0 ? out * (1000 + brightness) / 1000.0 : out + (255.0 - out) * brightness / 1000.0;
    return static_cast<uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, out))));
}

void adjust(ColorTable& t, const QvBitmap& b)
{
    for (uint32_t i = 0; i < t.count; ++i) {
        QVRGBQUAD& e = t.entries[i];
        e = QVRGBQUAD{shown_level(e.rgbBlue, b), shown_level(e.rgbGreen, b), shown_level(e.rgbRed, b), 0};
    }
}

}  // namespace

// Picks colours by pixel format: the bitmap's own palette, a gray ramp, the window-level table, or
// a fixed palette for colour pixels on a device of 8 bits or fewer. Colour pixels on a deeper
// device give null, as do a bad bitmap and a failed device query.
extern "C" QVHPALETTE qvdsp_create_paint_palette(QVHDC dc, const QvBitmap* bmp)
{
    if (validate_allocated(bmp) != QV_SUCCESS)
        return nullptr;
    const int32_t device_bits = qvp::GetDeviceCaps(dc, qvp::BITSPIXEL);
    if (device_bits <= 0)
        return nullptr;
    const PixelKind kind = pixel_kind(*bmp);
    ColorTable table;
    if (is_indexed(kind)) {
        for (uint32_t i = 0; i < palette_count(*bmp); ++i)
            table.entries[table.count++] = palette_entries(*bmp)[i];
    } else if (is_gray(kind) && bmp->bits_per_pixel <= 8) {
        table = gray_ramp(1u << bmp->bits_per_pixel);
    } else if (kind == PixelKind::Gray16 && bmp->wl_length > 0 && display_table(*bmp) != nullptr) {
        // At most 256 entries are taken, evenly spread with both ends included: a table of 1024
        // gives entries 0, 4, 8 and so on up to 1023. A one-entry table divides by 1 instead of 0.
        const uint32_t n = bmp->wl_length < 256 ? bmp->wl_length : 256;
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t c = display_table(*bmp)[static_cast<uint64_t>(i) * (bmp->wl_length - 1) / (n > 1 ? n - 1 : 1)];
            table.add(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
        }
    } else if (kind == PixelKind::Gray16) {
        table = gray_ramp(256);
    } else if (device_bits <= 8) {
        table = identity_palette();
    } else {
        return nullptr;
    }
    if (table.count == 0)
        return nullptr;
    // The display adjustments are applied here to whichever table was chosen, so the choices above
    // store plain colours.
    adjust(table, *bmp);
    return make_logical_palette(table.entries.data(), table.count);
}
