/*
 * Answers nearest-colour queries from a table filled on demand, keeping only a pointer to the
 * palette, which must therefore outlive the object and stay unchanged.
 */
#include "toolkit/process/nearest_palette_index.h"

#include "toolkit/kernel/pixel_codec.h"

namespace qvt::process {

NearestPaletteIndex::NearestPaletteIndex(const QVRGBQUAD* palette, uint32_t count)
    : palette_(palette), count_(count), cells_(size_t{1} << 18, -1)
{
}

uint8_t NearestPaletteIndex::find(uint32_t r, uint32_t g, uint32_t b)
{
    if (count_ == 0)
        return 0;
    const uint32_t key = ((r >> 2) << 12) | ((g >> 2) << 6) | (b >> 2);
    int16_t& cell = cells_[key];
    // Negative means not yet searched. Red 200 to 203 share one cell, searched as 202.
    if (cell < 0)
        cell = static_cast<int16_t>(nearest_palette_index(
            palette_, count_, static_cast<uint8_t>((r & ~3u) | 2), static_cast<uint8_t>((g & ~3u) | 2),
            static_cast<uint8_t>((b & ~3u) | 2)));
    return static_cast<uint8_t>(cell);
}

}  // namespace qvt::process
