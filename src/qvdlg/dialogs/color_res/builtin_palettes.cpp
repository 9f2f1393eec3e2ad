/*
 * Builds three fixed colour tables in code and returns the one selected by number, or an empty
 * vector for an unknown number. Each table is a regular colour cube plus hand-picked colours and
 * ramps, appended in a fixed order that decides every entry's index. The counts are balanced to
 * stay within 256 entries.
 */
#include "qvdlg/dialogs/color_res/builtin_palettes.h"

#include <array>
#include <cstdint>

namespace qvdlg::color_res {

namespace {

using qvp::PALETTEENTRY;

PALETTEENTRY Entry(int r, int g, int b)
{
    return PALETTEENTRY{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 0};
}

// Spreads 0 to 255 over the levels, rounding to nearest: Level(1, 5) is 257 / 4 = 64. Needs at
// least two levels, or it divides by zero.
int Level(int i, int levels) { return (i * 255 + (levels - 1) / 2) / (levels - 1); }

// The 6 × 6 × 6 cube of the web levels, red varying fastest.
void AddCube(std::vector<PALETTEENTRY>& out)
{
    for (int b = 0; b < 6; ++b)
        for (int g = 0; g < 6; ++g)
            for (int r = 0; r < 6; ++r)
                out.push_back(Entry(51 * r, 51 * g, 51 * b));
}

std::vector<PALETTEENTRY> Palette200()
{
    std::vector<PALETTEENTRY> out = {Entry(0, 0, 255),   Entry(0, 255, 0),   Entry(255, 0, 0),
                                     Entry(255, 234, 0), Entry(255, 0, 255), Entry(255, 127, 0),
                                     Entry(0, 255, 255), Entry(64, 64, 64)};
    // Red varies fastest, so a cube colour sits at 8 + r + 5 * (g + 7 * b): r 1, g 2, b 3 gives
    // entry 124, colour (64, 85, 128).
    for (int b = 0; b < 7; ++b)
        for (int g = 0; g < 7; ++g)
            for (int r = 0; r < 5; ++r)
                out.push_back(Entry(Level(r, 5), Level(g, 7), Level(b, 7)));
    return out;  // 8 + 245 = 253
}

std::vector<PALETTEENTRY> Palette201()
{
    std::vector<PALETTEENTRY> out;
    for (int i = 0; i < 10; ++i)
        out.push_back(Entry(i * 255 / 10, i * 255 / 10, i * 255 / 10));  // 0, 25, 51, 76, …
    // The grey loop after the cube stops on the table's size, not on v; it skips 153, a cube
    // level, and ends with 243.
    AddCube(out);
    // Greys between the cube's levels (the cube holds 0, 51, … 255).
    for (int v = 9; out.size() < 252; v += 9)
        if (v % 51 != 0)
            out.push_back(Entry(v, v, v));
    for (const PALETTEENTRY& e : {Entry(255, 255, 255), Entry(255, 0, 255), Entry(0, 255, 255), Entry(255, 255, 255)})
        out.push_back(e);
    return out;  // 10 + 216 + 26 + 4 = 256
}

std::vector<PALETTEENTRY> Palette202()
{
    std::vector<PALETTEENTRY> out;
    AddCube(out);
    // Between the cube's levels: greys, then the pure primaries.
    constexpr std::array<int, 10> kBetween{17, 34, 68, 85, 119, 136, 170, 187, 221, 238};
    for (int v : kBetween)
        out.push_back(Entry(v, v, v));
    for (int v : kBetween)
        out.push_back(Entry(v, 0, 0));
    for (int v : kBetween)
        out.push_back(Entry(0, v, 0));
    // Blue gets six steps, not ten, which leaves exactly four places for the closing colours.
    for (int v : {34, 85, 136, 187, 238, 17})
        out.push_back(Entry(0, 0, v));
    for (const PALETTEENTRY& e : {Entry(0, 0, 255), Entry(255, 0, 255), Entry(0, 255, 255), Entry(255, 255, 255)})
        out.push_back(e);
    return out;  // 216 + 36 + 4 = 256
}

}  // namespace

std::vector<PALETTEENTRY> BuiltInPaletteEntries(int kind)
{
    switch (kind) {
    case 200: return Palette200();
    case 201: return Palette201();
    case 202: return Palette202();
    default: return {};
    }
}

}  // namespace qvdlg::color_res
