// Palettes of bitmaps as logical palettes, and their duplicates.
#include "toolkit/kernel/logical_palette.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gdi/palette.h"
#include "qvtoolkit/qvkernel.h"
#include "toolkit/kernel/pixel_access.h"

namespace qvt {

namespace {

constexpr uint16_t kPaletteVersion = 0x300;

// Shared last step of both ways to make a palette. The entry count is stored in 16 bits, so
// callers must keep it within that; an empty list gives null.
QVHPALETTE make_from_entries(const std::vector<qvp::PALETTEENTRY>& entries)
{
    if (entries.empty())
        return nullptr;
    // LOGPALETTE is followed in memory by its further entries.
    std::vector<uint8_t> storage(sizeof(qvp::LOGPALETTE) + entries.size() * sizeof(qvp::PALETTEENTRY));
    auto* lp = reinterpret_cast<qvp::LOGPALETTE*>(storage.data());
    lp->palVersion = kPaletteVersion;
    lp->palNumEntries = static_cast<uint16_t>(entries.size());
    std::copy(entries.begin(), entries.end(), lp->palPalEntry);
    return qvp::CreatePalette(lp);
}

}  // namespace

// The fourth byte of a palette entry, its flags, is set to 0 here. The order changes by name,
// since a QVRGBQUAD and a PALETTEENTRY hold their channels differently.
QVHPALETTE make_logical_palette(const QVRGBQUAD* entries, uint32_t count)
{
    std::vector<qvp::PALETTEENTRY> e(count);
    for (uint32_t i = 0; i < count; ++i)
        e[i] = qvp::PALETTEENTRY{entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue, 0};
    return make_from_entries(e);
}

// Asks for the entry count first, which also tells whether the handle is usable, then fetches the
// entries in one call. On failure `out` is left untouched.
int32_t read_logical_palette(QVHPALETTE palette, uint32_t wanted, uint32_t max_entries, ColorTable& out)
{
    const uint32_t stored = palette != nullptr ? qvp::GetPaletteEntries(palette, 0, 0, nullptr) : 0;
    if (stored == 0)
        return QV_ERR_BAD_HANDLE;
    // The smallest limit wins: with 256 entries stored, `wanted` 0 and `max_entries` 16, n is 16;
    // with `wanted` 4 it is 4.
    const uint32_t n = std::min({wanted == 0 ? stored : std::min(wanted, stored), max_entries, 256u});
    std::vector<qvp::PALETTEENTRY> e(n);
    qvp::GetPaletteEntries(palette, 0, n, e.data());
    out.count = 0;
    for (const qvp::PALETTEENTRY& p : e)
        out.add(p.peRed, p.peGreen, p.peBlue);
    return QV_SUCCESS;
}

}  // namespace qvt

extern "C" {

// Palette bitmaps give their own colour table, and grey ones of up to 8 bits a ramp made for the
// call. Deeper grey and direct colour have no palette and give null, as does a record that fails
// validation. The record keeps no reference to the result.
QVHPALETTE qvk_bitmap_palette(const QvBitmap* bmp)
{
    if (qvt::validate_allocated(bmp) != QV_SUCCESS)
        return nullptr;
    const qvt::PixelKind kind = qvt::pixel_kind(*bmp);
    if (qvt::is_indexed(kind))
        return qvt::make_logical_palette(qvt::palette_entries(*bmp), qvt::palette_count(*bmp));
    if (qvt::is_gray(kind) && bmp->bits_per_pixel <= 8) {
        // One entry for each grey level, so a 4-bit bitmap gets 1 << 4 = 16.
        const qvt::ColorTable ramp = qvt::gray_ramp(1u << bmp->bits_per_pixel);
        return qvt::make_logical_palette(ramp.entries.data(), ramp.count);
    }
    return nullptr;
}

// Copies the entries as they are, so their flags survive, which a trip through a ColorTable would
// lose.
QVHPALETTE qvk_duplicate_palette(QVHPALETTE palette)
{
    const uint32_t count = palette != nullptr ? qvp::GetPaletteEntries(palette, 0, 0, nullptr) : 0;
    if (count == 0)
        return nullptr;
    std::vector<qvp::PALETTEENTRY> e(count);
    qvp::GetPaletteEntries(palette, 0, count, e.data());
    return qvt::make_from_entries(e);
}

}  // extern "C"
