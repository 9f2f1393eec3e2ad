#include "qvdlg/resources/color_list_resources.h"

#include <array>
#include <cstdint>

namespace qvdlg {
namespace {

constexpr int kSize = 32;

// The arrow: tip at (0, 0), a left edge straight down and a diagonal edge, with a tail.
constexpr bool InArrow(int x, int y)
{
    if (y < 0 || x < 0) return false;
    if (y <= 11) return x <= y;                       // the head
    if (y <= 16) return x >= 3 && x <= 5 && x <= y - 8;  // the tail
    return false;
}

// The carried cell: a 9 × 9 square below and right of the arrow.
constexpr bool InCell(int x, int y) { return x >= 10 && x <= 18 && y >= 12 && y <= 20; }
constexpr bool CellEdge(int x, int y) { return InCell(x, y) && (x == 10 || x == 18 || y == 12 || y == 20); }

struct Planes {
    std::array<uint8_t, 128> andPlane{};
    std::array<uint8_t, 128> xorPlane{};
};

constexpr Planes MakeCursor()
{
    Planes p;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool arrow = InArrow(x, y), cell = InCell(x, y);
            bool rim = false;
            for (int dy = -1; dy <= 1 && !arrow; ++dy)
                for (int dx = -1; dx <= 1; ++dx) rim = rim || InArrow(x + dx, y + dy);
            const int byte = y * 4 + x / 8;
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            if (!arrow && !rim && !cell) p.andPlane[byte] |= bit;   // transparent
            // Black arrow with a white rim; the cell white inside a black edge.
            if ((rim && !arrow) || (cell && !CellEdge(x, y) && !arrow)) p.xorPlane[byte] |= bit;
        }
    return p;
}

constexpr Planes kDragPlanes = MakeCursor();

}  // namespace

const qvp::CursorResource kColorListCursors[1] = {
    {kColorListDragCursorId, 0, 0, kDragPlanes.andPlane.data(), kDragPlanes.xorPlane.data()},
};

}  // namespace qvdlg
