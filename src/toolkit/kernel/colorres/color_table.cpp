/*
 * Builds the colour tables for images of 8 bits or fewer by appending entries to an empty
 * ColorTable. An entry's position is the pixel value that selects it, so the order of the appends
 * matters as much as the colours. Cubes and grey ramps share one rule for spacing their levels.
 */
#include "toolkit/kernel/colorres/color_table.h"

namespace qvt {

namespace {

// The 16 colours of the conventional VGA palette; the first 8 are the cube corners' order
// that 3-bit images use (black, the dark primaries, grey, the bright ones, white).
constexpr uint8_t kVga16[16][3] = {
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
// Bit 0 of the index switches red, bit 1 green and bit 2 blue: index 5 (binary 101) is magenta.
constexpr uint8_t kCorners8[8][3] = {
    {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
// The static colours that the conventional system palette reserves: 10 first, 10 last.
constexpr uint8_t kStaticFirst[10][3] = {
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128},
    {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
};
constexpr uint8_t kStaticLast[10][3] = {
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},
    {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// Needs at least 2 levels, since one would divide by zero. Division truncates: 8 levels give 0,
// 36, 72, 109 and so on, ending exactly at 255.
uint8_t level(uint32_t i, uint32_t levels) { return static_cast<uint8_t>(i * 255 / (levels - 1)); }

// Colour (r, g, b) lands at r + nr * (g + ng * b) past the entries already there.
void add_cube(ColorTable& t, uint32_t nr, uint32_t ng, uint32_t nb)
{
    for (uint32_t b = 0; b < nb; ++b)
        for (uint32_t g = 0; g < ng; ++g)
            for (uint32_t r = 0; r < nr; ++r)
                t.add(level(r, nr), level(g, ng), level(b, nb));
}

}  // namespace

ColorTable fixed_palette(int32_t bpp)
{
    ColorTable t;
    switch (bpp) {
    case 1: t = gray_ramp(2); break;
    case 2: t = gray_ramp(4); break;
    case 3: for (const auto& c : kCorners8) t.add(c[0], c[1], c[2]); break;
    case 4: for (const auto& c : kVga16) t.add(c[0], c[1], c[2]); break;
    case 5: add_cube(t, 4, 4, 2); break;
    case 6: add_cube(t, 4, 4, 4); break;
    case 7: add_cube(t, 4, 8, 4); break;
    default: add_cube(t, 8, 8, 4); break;  // 3-3-2
    }
    return t;
}

ColorTable identity_palette()
{
    ColorTable t;
    for (const auto& c : kStaticFirst)
        t.add(c[0], c[1], c[2]);
    // 10 + 216 + 20 + 10 fills all 256 entries, and add() checks no bound. Colours such as black
    // occur in both cube and static entries.
    add_cube(t, 6, 6, 6);
    // 20 greys between the cube's grey levels.
    for (uint32_t i = 1; i <= 20; ++i) {
        // Dividing by 21 leaves out black and white: 12, 24, ... 242.
        const auto g = static_cast<uint8_t>(i * 255 / 21);
        t.add(g, g, g);
    }
    for (const auto& c : kStaticLast)
        t.add(c[0], c[1], c[2]);
    return t;
}

ColorTable web_palette()
{
    ColorTable t;
    add_cube(t, 6, 6, 6);
    return t;
}

// Takes 2 to 256 levels; convert_indexed relies on entry i being grey level i.
ColorTable gray_ramp(uint32_t levels)
{
    ColorTable t;
    for (uint32_t i = 0; i < levels; ++i)
        t.add(level(i, levels), level(i, levels), level(i, levels));
    return t;
}

}  // namespace qvt
