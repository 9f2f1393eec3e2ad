/*
 * Draws the curve editor's two cursors at compile time from geometry instead of stored bitmaps.
 * Inside decides whether a pixel belongs to the cross or to the lettering, which InText looks up
 * in Glyph; MakeCursor asks it about each pixel and its neighbours and writes the AND and XOR
 * planes. The resource table at the end points into those planes.
 */
#include "qvdlg/resources/curve_editor_resources.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace qvdlg {
namespace {

constexpr int kSize = 32;
constexpr int kHot = 5;                   // the cross's centre
// "Move" covers x = 8 to 30, so its rim ends at 31, the last column. A fifth letter would be cut
// off.
constexpr int kTextLeft = 8, kTextTop = 11;
constexpr int kGlyph = 5, kAdvance = 6;  // 5 x 5 letters, one column apart

// 5 x 5 letters, rows top to bottom.
constexpr std::string_view Glyph(char c)
{
    // Any letter without a case is drawn as 'e', so a new cursor text needs its own cases first.
    switch (c) {
    case 'A': return ".###." "#...#" "#####" "#...#" "#...#";
    case 'd': return "....#" "....#" ".####" "#...#" ".####";
    case 'M': return "#...#" "##.##" "#.#.#" "#...#" "#...#";
    case 'o': return "....." ".###." "#...#" "#...#" ".###.";
    case 'v': return "....." "#...#" "#...#" ".#.#." "..#..";
    default: return "....." ".###." "#####" "#...." ".####";  // 'e'
    }
}

constexpr bool InText(std::string_view text, int x, int y)
{
    const int u = x - kTextLeft, v = y - kTextTop;
    // Negative offsets must go before the division, which truncates towards zero: u = -3 would
    // give index 0 and column -3.
    if (u < 0 || v < 0 || v >= kGlyph)
        return false;
    // For x = 18, u = 10 gives letter 1, column 4. Column 5 is the gap between letters.
    const int index = u / kAdvance, column = u % kAdvance;
    if (index >= static_cast<int>(text.size()) || column >= kGlyph)
        return false;
    const std::string_view g = Glyph(text[static_cast<size_t>(index)]);
    const size_t at = static_cast<size_t>(v * kGlyph + column);
    return at < g.size() && g[at] == '#';
}

constexpr bool Inside(std::string_view text, int x, int y)
{
    // The rim test probes one pixel beyond each edge; those probes count as outside.
    if (x < 0 || y < 0 || x >= kSize || y >= kSize)
        return false;
    const bool cross = (x == kHot && y >= 0 && y <= 2 * kHot) || (y == kHot && x >= 0 && x <= 2 * kHot);
    return cross || InText(text, x, y);
}

struct Planes {
    std::array<uint8_t, 128> and_plane{};
    std::array<uint8_t, 128> xor_plane{};
};

constexpr Planes MakeCursor(std::string_view text)
{
    Planes planes;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool inside = Inside(text, x, y);
            bool rim = false;
            // A pixel outside the drawing becomes rim when any of its eight neighbours is inside.
            // Inside pixels skip the search and keep both bits 0, which shows black.
            for (int dy = -1; dy <= 1 && !inside; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    rim = rim || Inside(text, x + dx, y + dy);
            const int byte = y * 4 + x / 8;
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            if (!inside && !rim)
                planes.and_plane[static_cast<size_t>(byte)] |= bit;  // transparent
            if (rim)
                planes.xor_plane[static_cast<size_t>(byte)] |= bit;  // white rim; black inside
        }
    return planes;
}

constexpr Planes kAddPlanes = MakeCursor("Add");
constexpr Planes kMovePlanes = MakeCursor("Move");

}  // namespace

const qvp::CursorResource kCurveEditorCursors[2] = {
    {kCurveAddCursorId, kHot, kHot, kAddPlanes.and_plane.data(), kAddPlanes.xor_plane.data()},
    {kCurveMoveCursorId, kHot, kHot, kMovePlanes.and_plane.data(), kMovePlanes.xor_plane.data()},
};

}  // namespace qvdlg
