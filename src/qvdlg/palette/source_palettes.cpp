/*
 * Builds six fixed colour lists on request, each as a new vector, with no state kept between
 * calls. The tables are in 0xRRGGBB form and pass through Packed on their way out, while the cubes
 * and grey ramps are computed from component values. A colour's position is part of the result, so
 * the order of the append steps matters as much as the colours. BuiltInSourcePalette picks the
 * builder.
 */
#include "qvdlg/palette/source_palettes.h"

#include <algorithm>
#include <iterator>

namespace qvdlg::palette {
namespace {

// Written as 0xRRGGBB, the way the palettes are usually listed.
// Hue shades: 15 single colours, twelve groups of 11 and 5 shades, seven greys, 39 more.
constexpr uint32_t kHueShades[253] = {
    0x0000FF, 0x00FF00, 0xFF0000, 0xFFEA00, 0xFF00FF, 0xFF7F00, 0x00FFFF, 0x404040,
    0xC0C0C0, 0xFF0060, 0xEAFF00, 0x00FFA0, 0x8000A0, 0xB0B0B0, 0x528FCC, 0x800000,
    0xBF0000, 0xFF0000, 0xFF3333, 0xFF6666, 0xFFBFBF, 0xFFE6E6, 0xCCA3A3, 0x805959,
    0x4C2E2E, 0x990000, 0xFFCFBF, 0xFF9F80, 0xFF7040, 0xFF4000, 0x802000, 0x804000,
    0xBF6000, 0xFF8000, 0xFF9933, 0xFFB266, 0xFFDFBF, 0xFFF3E6, 0xCCB8A3, 0x806C59,
    0x4C3D2E, 0x994C00, 0xFFEFBF, 0xFFDF80, 0xFFCF40, 0xFFBF00, 0x806000, 0x808000,
    0xBFBF00, 0xFFFF00, 0xFFFF33, 0xFFFF66, 0xFFFFBF, 0xFFFFE6, 0xCCCCA3, 0x808059,
    0x4C4C2E, 0x999900, 0xEFFFBF, 0xDFFF80, 0xCFFF40, 0xBFFF00, 0x608000, 0x408000,
    0x60BF00, 0x80FF00, 0x99FF33, 0xB2FF66, 0xDFFFBF, 0xF3FFE6, 0xB8CCA3, 0x6C8059,
    0x3D4C2E, 0x4C9900, 0xCFFFBF, 0x9FFF80, 0x70FF40, 0x40FF00, 0x208000, 0x008000,
    0x00BF00, 0x00FF00, 0x33FF33, 0x66FF66, 0xBFFFBF, 0xE6FFE6, 0xA3CCA3, 0x598059,
    0x2E4C2E, 0x009900, 0xBFFFCF, 0x80FF9F, 0x40FF70, 0x00FF40, 0x008020, 0x008040,
    0x00BF60, 0x00FF80, 0x33FF99, 0x66FFB2, 0xBFFFDF, 0xE6FFF3, 0xA3CCB8, 0x59806C,
    0x2E4C3D, 0x00994C, 0xBFFFEF, 0x80FFDF, 0x40FFCF, 0x00FFBF, 0x008060, 0x008080,
    0x00BFBF, 0x00FFFF, 0x33FFFF, 0x66FFFF, 0xBFFFFF, 0xE6FFFF, 0xA3CCCC, 0x598080,
    0x2E4C4C, 0x009999, 0xBFEFFF, 0x80DFFF, 0x40CFFF, 0x00BFFF, 0x006080, 0x004080,
    0x0060BF, 0x0080FF, 0x3399FF, 0x66B2FF, 0xBFDFFF, 0xE6F3FF, 0xA3B8CC, 0x596C80,
    0x2E3D4C, 0x004C99, 0xBFCFFF, 0x809FFF, 0x4070FF, 0x0040FF, 0x002080, 0x000080,
    0x0000BF, 0x0000FF, 0x3333FF, 0x6666FF, 0xBFBFFF, 0xE6E6FF, 0xA3A3FF, 0x595980,
    0x2E2E4C, 0x000099, 0xCFBFFF, 0x9F80FF, 0x7040FF, 0x4000FF, 0x2000FF, 0x400080,
    0x6000BF, 0x8000FF, 0x9933FF, 0xB266FF, 0xDFBFFF, 0xF3E6FF, 0xB8A3CC, 0x6C5980,
    0x3D2E4C, 0x4C0099, 0xEFBFFF, 0xDF80FF, 0xCF40FF, 0xBF00FF, 0x600080, 0x800080,
    0xBF00BF, 0xFF00FF, 0xFF33FF, 0xFF66FF, 0xFFBFFF, 0xFFE6FF, 0xCCA3CC, 0x805980,
    0x4C2E4C, 0x990099, 0xFFBFEF, 0xFF80DF, 0xFF40CF, 0xFF00BF, 0x800060, 0x800040,
    0xBF0060, 0xFF0080, 0xFF3399, 0xFF66B2, 0xFFBFDF, 0xFFE6F3, 0xCCA3B8, 0x80596C,
    0x4C2E3D, 0x99004C, 0xFFBFCF, 0xFF809F, 0xFF4070, 0xFF0040, 0x800020, 0x000000,
    0x333333, 0x666666, 0x808080, 0x999999, 0xCCCCCC, 0xFFFFFF, 0xE6E4EA, 0x707000,
    0x809940, 0x79AB66, 0xBFB280, 0x408033, 0x669959, 0x95B28F, 0xCCD6D2, 0x202000,
    0x505000, 0x9F9F00, 0xDFDF00, 0x206020, 0x409959, 0x80B280, 0x80BF80, 0x335327,
    0x409F40, 0x75EB75, 0x96E496, 0x476666, 0x668080, 0xA3B2B2, 0xE6FFFF, 0xB27700,
    0xE2B400, 0xE6BF20, 0xE6E673, 0x802020, 0xB22020, 0xCF8080, 0xCC9999, 0x963E0B,
    0xB25324, 0xCCB880, 0xEBE4B2, 0xB80040, 0x995983,
};

// Cube and pastels, entries 216-255.
constexpr uint32_t kPastels[40] = {
    0xCB93AB, 0xCFB58D, 0xCBB2B2, 0xF08E8E, 0xEA95AD, 0xE8B18D, 0xF4AFB0, 0xC897CD,
    0xD291E8, 0xCCB2CF, 0xD4B1EA, 0xF299CA, 0xE297F3, 0xE9B3CD, 0xE7B4F2, 0xCBCB99,
    0xCCCBB0, 0xDDE0B4, 0xE9CC97, 0xEFD2AF, 0xF9FE90, 0xF0E9B7, 0xCCCCCC, 0xCCCCFD,
    0xDEE0D2, 0xD0F7F9, 0xF2D2D2, 0xF8CEFA, 0xFAFACD, 0xFDFCFC, 0xFFFBF0, 0xA0A0A4,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Standard, entries 236-255.
constexpr uint32_t kStandardTail[20] = {
    0xFF9933, 0xFF9966, 0xFF9999, 0xFF99CC, 0xFF99FF, 0xFFCC00, 0xFFCC33, 0xFFCC66,
    0xFFCC99, 0xFFCCCC, 0xFFCCFF, 0xFFFF00, 0xFFFF33, 0xFFFF66, 0xFFFF99, 0xFFFFCC,
    0xFFFFFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Spectrum, entries 11-36: the ramp from blue through green and red to magenta.
constexpr uint32_t kSpectrumRamp[26] = {
    0x0000FF, 0x0033FF, 0x0066FF, 0x0099FF, 0x00CCFF, 0x00FFFF, 0x00FFCC, 0x00FF99,
    0x00FF66, 0x00FF33, 0x00FF00, 0x33FF00, 0x66FF00, 0x99FF00, 0xCCFF00, 0xFFFF00,
    0xFFCC00, 0xFF9900, 0xFF6600, 0xFF3300, 0xFF0000, 0xFF0033, 0xFF0066, 0xFF0099,
    0xFF00CC, 0xFF00FF,
};

// Spectrum, entries 37-47 (taken out of the cube that follows them).
constexpr uint32_t kSpectrumMiddle[11] = {
    0x330066, 0x333366, 0x336666, 0x339966, 0x33CC66, 0x33FF66, 0x99CC66, 0x999966,
    0x996666, 0x993366, 0x990066,
};
// Swaps red and blue and leaves green in place: 0xFF9933 becomes 0x003399FF. The masks also drop
// anything above the low 24 bits, so the top byte comes out 0.
constexpr uint32_t Packed(uint32_t rrggbb)
{
    return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}
// Expects components from 0 to 255 and does not mask them; a larger one would spill into the next
// channel. The callers here pass multiples of 51 up to 255, or grey levels within that range.
constexpr uint32_t Packed(int r, int g, int b)
{
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

// The 6 x 6 x 6 cube with the levels 0, 51, … 255 ascending, `inner` running fastest.
enum class Inner { red, blue };
// A colour sits at index 36 × outer + 6 × middle + fast. Green is the middle level in both orders;
// red and blue trade the outer and the fastest place. The replacement of entry 173 below depends
// on this formula.
std::vector<uint32_t> AscendingCube(Inner inner)
{
    std::vector<uint32_t> out;
    out.reserve(216);
    for (int outer = 0; outer < 6; ++outer)
        for (int middle = 0; middle < 6; ++middle)
            for (int fast = 0; fast < 6; ++fast)
                out.push_back(inner == Inner::red ? Packed(fast * 51, middle * 51, outer * 51)
                                                  : Packed(outer * 51, middle * 51, fast * 51));
    return out;
}

// N is deduced from the array, so a table's length is stated only in its own declaration. Entries
// are added behind what `out` already holds, in table order.
template <size_t N>
void AppendHex(std::vector<uint32_t>& out, const uint32_t (&list)[N])
{
    for (uint32_t c : list)
        out.push_back(Packed(c));
}

// Entry i is the grey of level i, so index and brightness coincide.
std::vector<uint32_t> GrayScale()
{
    std::vector<uint32_t> out;
    for (int i = 0; i < 256; ++i)
        out.push_back(Packed(i, i, i));
    return out;
}

// Red outermost, blue innermost, each level running from 255 down to 0.
std::vector<uint32_t> UniformCube()
{
    // The result is AscendingCube(Inner::blue) read backwards: entry 0 is white, entry 1 is (255,
    // 255, 204) and entry 215 is black.
    std::vector<uint32_t> out;
    for (int r = 5; r >= 0; --r)
        for (int g = 5; g >= 0; --g)
            for (int b = 5; b >= 0; --b)
                out.push_back(Packed(r * 51, g * 51, b * 51));
    return out;
}

// Both cubes carry one slightly different entry at 173: a pale colour nudged off the grid.
constexpr int kNudgedEntry = 173;

std::vector<uint32_t> CubeAndPastels()
{
    std::vector<uint32_t> out = AscendingCube(Inner::red);
    // 173 is 4 × 36 + 4 × 6 + 5, which with red fastest means blue 204, green 204, red 255. The
    // replacement lowers green alone, from 204 to 201.
    out[kNudgedEntry] = Packed(0xFFC9CC);
    AppendHex(out, kPastels);
    return out;
}

// The table is the whole palette, so the result has 253 entries and callers have to go by its size
// rather than assume 256.
std::vector<uint32_t> HueShades()
{
    std::vector<uint32_t> out;
    AppendHex(out, kHueShades);
    return out;
}

// The 216 cube colours, 20 greys and 20 table entries add up to 256. Black and white are in the
// cube and come again with the greys; dropping such duplicates would shift the entries after them.
std::vector<uint32_t> Standard()
{
    std::vector<uint32_t> out = AscendingCube(Inner::blue);
    // The index is the same as in CubeAndPastels, but with blue fastest it means red 204, green
    // 204, blue 255. Green again goes down to 201.
    out[kNudgedEntry] = Packed(0xCCC9FF);
    for (int k = 0; k < 20; ++k) {
        // Multiplying before dividing spreads the 20 steps over the full range: k = 1 gives 13, k
        // = 10 gives 134 and k = 19 gives exactly 255.
        const int v = k * 255 / 19;
        out.push_back(Packed(v, v, v));
    }
    AppendHex(out, kStandardTail);
    return out;
}

// The parts are 11 greys, 26 ramp colours, 11 middle colours, the 205 cube colours left without
// those 11, and 3 closing entries, 256 in all. The total holds because each middle colour occurs
// exactly once in the cube.
std::vector<uint32_t> Spectrum()
{
    std::vector<uint32_t> out;
    for (int k = 0; k <= 10; ++k) {
        const int v = k * 255 / 10;  // trunc(k × 25.5)
        out.push_back(Packed(v, v, v));
    }
    AppendHex(out, kSpectrumRamp);
    AppendHex(out, kSpectrumMiddle);
    // The search below compares packed values, so the middle colours are needed in packed form
    // too; the raw 0xRRGGBB table would not match the cube's entries.
    std::vector<uint32_t> middle;
    AppendHex(middle, kSpectrumMiddle);
    for (uint32_t c : AscendingCube(Inner::blue)) {
        if (std::find(middle.begin(), middle.end(), c) != middle.end())
            continue;
        // The pale colour is found by value, not by index 173: the 11 skipped colours all come
        // before it and 48 entries precede the cube, so it lands at 210.
        out.push_back(c == Packed(0xCCCCFF) ? Packed(0xCCC9FF) : c);
    }
    for (uint32_t c : {0xFF00FFu, 0x00FFFFu, 0xFFFFFFu})
        out.push_back(Packed(c));
    return out;
}

}  // namespace

// Numbers without a builder, kCallersPalette among them, end in the default and give an empty
// vector.
std::vector<uint32_t> BuiltInSourcePalette(uint32_t data)
{
    switch (data) {
    case kGrayScalePalette: return GrayScale();
    case kUniformCubePalette: return UniformCube();
    case kCubePastelsPalette: return CubeAndPastels();
    case kHueShadesPalette: return HueShades();
    case kStandardPalette: return Standard();
    case kSpectrumPalette: return Spectrum();
    default: return {};
    }
}

}  // namespace qvdlg::palette
