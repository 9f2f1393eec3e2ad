// 32 x 32 monochrome cursors drawn as character art and turned into AND and XOR planes at
// compile time: '.' transparent, '#' black, 'o' white. Rows may be shorter than 32
// characters and fewer than 32; what is not drawn is transparent.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qvdlg {

struct CursorPlanes {
    std::array<uint8_t, 128> and_plane{};
    std::array<uint8_t, 128> xor_plane{};
};

template <size_t Rows>
constexpr CursorPlanes MakeCursor(const char* const (&art)[Rows])
{
    static_assert(Rows <= 32, "a cursor has 32 rows");
    CursorPlanes p{};
    for (auto& b : p.and_plane)
        b = 0xFF;  // transparent everywhere but the drawing
    for (size_t y = 0; y < Rows; ++y) {
        for (size_t x = 0; x < 32 && art[y][x] != '\0'; ++x) {
            const char c = art[y][x];
            if (c == '.')
                continue;
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            p.and_plane[y * 4 + x / 8] = static_cast<uint8_t>(p.and_plane[y * 4 + x / 8] & ~bit);
            if (c == 'o')
                p.xor_plane[y * 4 + x / 8] = static_cast<uint8_t>(p.xor_plane[y * 4 + x / 8] | bit);
        }
    }
    return p;
}

}  // namespace qvdlg
