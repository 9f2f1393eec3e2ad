// Colour tables for conversions to 8 bits or fewer: the fixed, identity and web-safe
// palettes of qvkernel.h, and grey ramps.
#pragma once

#include <array>
#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

struct ColorTable {
    std::array<QVRGBQUAD, 256> entries{};
    uint32_t count = 0;

    void add(uint8_t r, uint8_t g, uint8_t b) { entries[count++] = QVRGBQUAD{b, g, r, 0}; }
    bool contains(uint8_t r, uint8_t g, uint8_t b) const
    {
        for (uint32_t i = 0; i < count; ++i)
            if (entries[i].rgbRed == r && entries[i].rgbGreen == g && entries[i].rgbBlue == b)
                return true;
        return false;
    }
};

// The fixed palette for 1..8 bits (black/white, 4 greys, 8 or 16 VGA colours, r-g-b cubes, 3-3-2).
ColorTable fixed_palette(int32_t bpp);
// The 20 static system colours around a 6x6x6 cube and 20 greys: 256 entries.
ColorTable identity_palette();
// The 216 colours of the levels 0, 51, ..., 255, red varying fastest.
ColorTable web_palette();
// `levels` equally spaced greys from black to white.
ColorTable gray_ramp(uint32_t levels);

}  // namespace qvt
