// Pictures written as character art, turned into packed 4-bit DIBs (40-byte header, a
// 16-colour table, bottom-up rows) at compile time, in the colours of the library's toolbar:
//   '.' light grey 0xC0C0C0 (the button face, shown transparent), '#' black, 'w' white,
//   'g' dark grey, 'b' blue, 'B' dark blue, 'r' red, 'G' green, 'y' yellow.
// A row shorter than the picture's width is filled with '.'.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qvdlg::pixel_art {

inline constexpr int kColours = 16;
inline constexpr int kHeaderBytes = 40, kTableBytes = kColours * 4;

constexpr int RowBytes(int width) { return (width / 2 + width % 2 + 3) / 4 * 4; }
constexpr size_t DibBytes(int width, int height)
{
    return static_cast<size_t>(kHeaderBytes + kTableBytes) + static_cast<size_t>(RowBytes(width)) * height;
}

constexpr uint8_t ColourIndex(char c)
{
    switch (c) {
    case '#': return 0;
    case 'w': return 1;
    case 'g': return 2;
    case 'b': return 4;
    case 'B': return 5;
    case 'r': return 6;
    case 'G': return 7;
    case 'y': return 8;
    default: return 3;  // light grey
    }
}

template <size_t N>
constexpr void Put32(std::array<uint8_t, N>& d, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

template <int Width, int Height>
constexpr std::array<uint8_t, DibBytes(Width, Height)> MakeDib(const char* const (&rows)[Height])
{
    std::array<uint8_t, DibBytes(Width, Height)> d{};
    Put32(d, 0, kHeaderBytes);
    Put32(d, 4, Width);
    Put32(d, 8, Height);  // bottom-up rows, as a resource file stores them
    d[12] = 1;            // planes
    d[14] = 4;            // bits per pixel
    Put32(d, 32, kColours);
    // Blue, green, red, reserved.
    constexpr uint8_t table[kColours][3] = {{0, 0, 0},      {255, 255, 255}, {128, 128, 128}, {192, 192, 192},
                                            {230, 120, 40}, {120, 40, 0},    {0, 0, 220},     {40, 160, 40},
                                            {0, 220, 250},  {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
                                            {0, 0, 0},      {0, 0, 0},       {0, 0, 0},       {0, 0, 0}};
    for (int i = 0; i < kColours; ++i)
        for (int c = 0; c < 3; ++c)
            d[kHeaderBytes + i * 4 + c] = table[i][c];
    for (int y = 0; y < Height; ++y) {
        const char* row = rows[Height - 1 - y];
        bool ended = false;
        for (int x = 0; x < Width; ++x) {
            ended = ended || row[x] == '\0';
            const uint8_t v = ColourIndex(ended ? '.' : row[x]);
            const size_t at = kHeaderBytes + kTableBytes + static_cast<size_t>(y) * RowBytes(Width) + x / 2;
            d[at] = static_cast<uint8_t>(d[at] | (x % 2 == 0 ? v << 4 : v));
        }
    }
    return d;
}

}  // namespace qvdlg::pixel_art
