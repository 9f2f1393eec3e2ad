// Host palettes and the no-op help callback of the hooked stress rows.
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "stress/stress_rows.h"

namespace qvdlg::stress {

// Makes random palettes for the rows' records, frees them, and reads them back as packed colours
// that the checks can compare.
QVHPALETTE HostPalette(Rng& rng, int count)
{
    std::vector<uint8_t> block(sizeof(qvp::LOGPALETTE) + static_cast<size_t>(count) * sizeof(qvp::PALETTEENTRY), 0);
    auto* lp = reinterpret_cast<qvp::LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<qvp::WORD>(count);
    // A few colours again and again now and then, so that lists hold repeats.
    const bool repeats = rng() % 3 == 0;
    for (int i = 0; i < count; ++i) {
        // With repeats there are only nine possible colours: factors 2 and 1 give 0x660066, which
        // is red 0x66, green 0, blue 0x66.
        const uint32_t c = repeats ? 0x330000u * (rng() % 3) + 0x66u * (rng() % 3) : static_cast<uint32_t>(rng());
        lp->palPalEntry[i] = {static_cast<qvp::BYTE>(c), static_cast<qvp::BYTE>(c >> 8), static_cast<qvp::BYTE>(c >> 16), 0};
    }
    return qvp::CreatePalette(lp);
}

// Because the field ends up as `none`, a second call on it deletes nothing.
void FreePalette(QVHPALETTE& field, QVHPALETTE none)
{
    if (field != nullptr && field != none)
        qvp::DeleteObject(field);
    field = none;
}

std::vector<uint32_t> PaletteColors(QVHPALETTE palette)
{
    // Without a buffer the call only returns the entry count, which sizes the vector for the
    // second call.
    const qvp::UINT n = qvp::GetPaletteEntries(palette, 0, 0, nullptr);
    std::vector<qvp::PALETTEENTRY> e(n);
    qvp::GetPaletteEntries(palette, 0, n, e.data());
    std::vector<uint32_t> out;
    for (const auto& x : e)
        out.push_back(static_cast<uint32_t>(x.peRed) | static_cast<uint32_t>(x.peGreen) << 8 |
                      static_cast<uint32_t>(x.peBlue) << 16);
    return out;
}

int32_t NoHelp(int32_t, int32_t, void*) { return 0; }

}  // namespace qvdlg::stress
