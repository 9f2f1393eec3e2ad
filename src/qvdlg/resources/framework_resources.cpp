// Pictures as character art, turned into resource data at compile time.
//   Toolbar strip (five 20 x 20 pictures, 4-bit DIB): '.' the button face (light grey, shown
//   transparent), '#' black, 'w' white, 'g' dark grey, 'b' blue, 'B' dark blue, 'r' red,
//   'G' green, 'y' yellow.
//   Cursors: '.' transparent, '#' black, 'o' white.
#include "qvdlg/resources/framework_resources.h"

#include <array>
#include <cstdint>

#include "qvdlg/resources/cursor_art.h"

namespace qvdlg {
namespace {

using namespace qvp;

constexpr int kImage = 20, kImages = 5, kStripWidth = kImage * kImages;

// 1:1 | fit (arrows to the corners) | live preview (eye) | send preview (picture, arrow out) |
// send original (plain picture, arrow out)
constexpr const char* kStrip[kImage] = {
    "....................####################............................................................",
    "....................#..................#....................#############.......#############.......",
    "..################..#.####........####.#....................#bbbbbbbbbbb#.......#wwwwwwwwwww#.......",
    "..#wwwwwwwwwwwwww#..#.###..........###.#....................#bbbyyybbbbb#.......#wwwyyywwwww#.......",
    "..#wwwwwwwwwwwwww#..#.#.#..........#.#.#....................#bbyyyyybbbb#.......#wwyyyyywwww#.......",
    "..#ww#wwwwwww#www#..#.#..#........#..#.#......########......#bbbyyybbbbb#.......#wwwyyywwwww#.......",
    "..#w##wwwwww##www#..#.....########.....#....##wwwwwwww##....#bbbbbbbbbbb#.......#wwwwwwwwwww#.......",
    "..#ww#ww##ww#wwww#..#.....#wwwwww#.....#...#wwwwBBBBwwww#...#GGbbbbbbbGG#.......#ggwwwwwwwgg#.......",
    "..#ww#ww##ww#wwww#..#.....#wwwwww#.....#..#wwwwBBBBBBwwww#..#GGGGbbbGGGG#.......#ggggwwwgggg#.......",
    "..#ww#wwwwww#wwww#..#.....#wwwwww#.....#.#wwwwBB####BBwwww#.#GGGGGGGGGGG#.......#ggggggggggg#.......",
    "..#ww#wwwwww#wwww#..#.....#wwwwww#.....##wwwwwBB####BBwwwww##GGGGGGGGGGG#.......#ggggggggggg#.......",
    "..#ww#ww##ww#wwww#..#.....#wwwwww#.....#.#wwwwBB####BBwwww#.#############.......#############.......",
    "..#w###w##w###www#..#.....#wwwwww#.....#..#wwwwBBBBBBwwww#................rr..................rr....",
    "..#wwwwwwwwwwwwww#..#.....########.....#...#wwwwBBBBwwww#.................rrr.................rrr...",
    "..#wwwwwwwwwwwwww#..#.#..#........#..#.#....##wwwwwwww##..............rrrrrrrr............rrrrrrrr..",
    "..################..#.#.#..........#.#.#......########................rrrrrrrrr...........rrrrrrrrr.",
    "....................#.###..........###.#..............................rrrrrrrr............rrrrrrrr..",
    "....................#.####........####.#......GGGGGGGG....................rrr.................rrr...",
    "....................#..................#......GGGGGGGG....................rr..................rr....",
    "....................####################............................................................",
};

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
    default: return 3;  // button face
    }
}

constexpr int kColours = 16;
constexpr int kRowBytes = (kStripWidth / 2 + 3) / 4 * 4;
constexpr int kHeaderBytes = 40, kTableBytes = kColours * 4;
constexpr size_t kDibBytes = kHeaderBytes + kTableBytes + kRowBytes * kImage;

constexpr void Put32(std::array<uint8_t, kDibBytes>& d, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

constexpr std::array<uint8_t, kDibBytes> MakeStripDib()
{
    std::array<uint8_t, kDibBytes> d{};
    Put32(d, 0, kHeaderBytes);
    Put32(d, 4, kStripWidth);
    Put32(d, 8, kImage);  // bottom-up rows, as a resource file stores them
    d[12] = 1;            // planes
    d[14] = 4;            // bits per pixel
    Put32(d, 32, kColours);
    // Blue, green, red, reserved.
    constexpr uint8_t table[kColours][3] = {{0, 0, 0},       {255, 255, 255}, {128, 128, 128}, {192, 192, 192},
                                            {230, 120, 40},  {120, 40, 0},    {0, 0, 220},     {40, 160, 40},
                                            {0, 220, 250},   {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
                                            {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {0, 0, 0}};
    for (int i = 0; i < kColours; ++i)
        for (int c = 0; c < 3; ++c)
            d[kHeaderBytes + i * 4 + c] = table[i][c];
    for (int y = 0; y < kImage; ++y) {
        const char* row = kStrip[kImage - 1 - y];
        bool ended = false;
        for (int x = 0; x < kStripWidth; ++x) {
            ended = ended || row[x] == '\0';
            const uint8_t v = ColourIndex(ended ? '.' : row[x]);
            const size_t at = kHeaderBytes + kTableBytes + static_cast<size_t>(y) * kRowBytes + x / 2;
            d[at] = static_cast<uint8_t>(d[at] | (x % 2 == 0 ? v << 4 : v));
        }
    }
    return d;
}

constexpr std::array<uint8_t, kDibBytes> kStripDib = MakeStripDib();

// 32 x 32 cursors; only the top-left 16 x 16 is drawn. Hot spot (8, 8), the middle of the palm.
constexpr const char* kOpenHand[16] = {
    "......##........", "...##.#o##......", "..#oo##o#o#.....", "..#oo##o#o#.#...",
    "...#oo#o#o##o#..", "...#oo#o#o#oo#..", ".##.#ooooooooo#.", "#oo##ooooooooo#.",
    "#ooo#oooooooo#..", ".#oooooooooooo#.", "..#ooooooooooo#.", "..#oooooooooo#..",
    "...#ooooooooo#..", "....#oooooooo#..", ".....#ooooooo#..", ".....#ooooooo#..",
};
constexpr const char* kClosedHand[16] = {
    "................", "................", "................", "................",
    "....##.##.##....", "...#oo#oo#oo##..", "...#oooooooo#o#.", "....#ooooooooo#.",
    "...##ooooooooo#.", "..#oooooooooo#..", "..#ooooooooooo#.", "..#oooooooooo#..",
    "...#ooooooooo#..", "....#oooooooo#..", ".....#ooooooo#..", ".....#ooooooo#..",
};


constexpr UINT kToolbarCommands[] = {kCmdActualSize, kCmdFit, 0, kCmdLivePreview, kCmdSendPreview, kCmdSendOriginal};

}  // namespace

constexpr CursorPlanes kOpenHandPlanes = MakeCursor(kOpenHand);
constexpr CursorPlanes kClosedHandPlanes = MakeCursor(kClosedHand);

constexpr ToolbarTemplate kFrameworkToolbars[1] = {{kPreviewToolbarId, kImage, kImage, kToolbarCommands}};
constexpr BitmapResource kFrameworkBitmaps[1] = {{kPreviewToolbarId, kStripDib}};
constexpr CursorResource kFrameworkCursors[2] = {
    {kClosedHandCursorId, 8, 8, kClosedHandPlanes.and_plane.data(), kClosedHandPlanes.xor_plane.data()},
    {kOpenHandCursorId, 8, 8, kOpenHandPlanes.and_plane.data(), kOpenHandPlanes.xor_plane.data()},
};
constexpr StringEntry kFrameworkStrings[2] = {{kStatePaneId, "<state>"}, {kProgressPaneId, "<progress>"}};

}  // namespace qvdlg
