// Pictures as character art, turned into resource data at compile time.
//   Toolbar strip: five 20 x 20 pictures in the colours of pixel_art_dib.h.
//   Cursors: '.' transparent, '#' black, 'o' white.
#include "qvdlg/resources/framework_resources.h"

#include "qvdlg/resources/pixel_art_dib.h"

#include <array>
#include <cstdint>

namespace qvdlg {
namespace {

using namespace qvp;

// The strip is 100 pixels wide; picture n fills columns 20n to 20n + 19, so the live preview's
// eye, n = 2, starts at column 40.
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

// Width comes first, then height: each string of the strip supplies one row of 100 pixels across
// all five pictures.
constexpr auto kStripDib = pixel_art::MakeDib<kStripWidth, kImage>(kStrip);

// 32 x 32 cursors; only the top-left 16 x 16 is drawn. Hot spot (8, 8), the middle of the palm.
constexpr const char* kOpenHand[16] = {
    "......##........", "...##.#o##......", "..#oo##o#o#.....", "..#oo##o#o#.#...",
    "...#oo#o#o##o#..", "...#oo#o#o#oo#..", ".##.#ooooooooo#.", "#oo##ooooooooo#.",
    "#ooo#oooooooo#..", ".#oooooooooooo#.", "..#ooooooooooo#.", "..#oooooooooo#..",
    "...#ooooooooo#..", "....#oooooooo#..", ".....#ooooooo#..", ".....#ooooooo#..",
};
// Rows 10 to 15 equal those of the open hand, and both cursors use the same hot spot. The lower
// palm therefore stays in place when one cursor replaces the other; keep these rows alike when
// redrawing either hand.
constexpr const char* kClosedHand[16] = {
    "................", "................", "................", "................",
    "....##.##.##....", "...#oo#oo#oo##..", "...#oooooooo#o#.", "....#ooooooooo#.",
    "...##ooooooooo#.", "..#oooooooooo#..", "..#ooooooooooo#.", "..#oooooooooo#..",
    "...#ooooooooo#..", "....#oooooooo#..", ".....#ooooooo#..", ".....#ooooooo#..",
};

// Within this unnamed namespace the name hides the CursorPlanes that the header brings in from
// cursor_art.h. Each plane holds 32 rows of 4 bytes.
struct CursorPlanes {
    std::array<uint8_t, 128> and_plane{};
    std::array<uint8_t, 128> xor_plane{};
};

// Taking the array by reference fixes the row count: art with another number of rows does not
// compile.
constexpr CursorPlanes MakeCursor(const char* const (&art)[16])
{
    CursorPlanes p{};
    // The loops below visit only the top-left 16 x 16 pixels, so the remaining AND bits must
    // already be 1. Zeros there would show as a black area.
    for (auto& b : p.and_plane)
        b = 0xFF;  // transparent everywhere but the drawing
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // There is no test for the end of a string, so a row needs all 16 characters. With 15,
            // the terminator would be taken for a drawn pixel and come out black; with fewer, the
            // read past the end stops the compile-time evaluation.
            const char c = art[y][x];
            if (c == '.')
                continue;
            // The leftmost pixel is the highest bit. The 'o' at x = 7, y = 1 of the open hand maps
            // to byte 4, bit 0x01.
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            // Clearing the AND bit alone gives black, which is all '#' needs; 'o' also sets the
            // XOR bit and becomes white.
            p.and_plane[y * 4 + x / 8] = static_cast<uint8_t>(p.and_plane[y * 4 + x / 8] & ~bit);
            if (c == 'o')
                p.xor_plane[y * 4 + x / 8] = static_cast<uint8_t>(p.xor_plane[y * 4 + x / 8] | bit);
        }
    return p;
}

// The planes need static storage: the constexpr cursor table below holds pointers to them, and a
// constant expression may point only to such objects.
constexpr CursorPlanes kOpenPlanes = MakeCursor(kOpenHand);
constexpr CursorPlanes kClosedPlanes = MakeCursor(kClosedHand);

// The 0 is the separator and has no picture in the strip. The other five commands stand in the
// order of the pictures, so inserting or moving a button means changing the strip as well.
constexpr UINT kToolbarCommands[] = {kCmdActualSize, kCmdFit, 0, kCmdLivePreview, kCmdSendPreview, kCmdSendOriginal};

}  // namespace

// The toolbar and its picture strip share one ID, 21209, and the cell size given here must match
// the 20 x 20 pictures in the strip.
constexpr ToolbarTemplate kFrameworkToolbars[1] = {{kPreviewToolbarId, kImage, kImage, kToolbarCommands}};
constexpr BitmapResource kFrameworkBitmaps[1] = {{kPreviewToolbarId, kStripDib}};
// Both hot spots are (8, 8). The closed hand comes first, so code that indexes this array instead
// of comparing IDs depends on that order.
constexpr CursorResource kFrameworkCursors[2] = {
    {kClosedHandCursorId, 8, 8, kClosedPlanes.and_plane.data(), kClosedPlanes.xor_plane.data()},
    {kOpenHandCursorId, 8, 8, kOpenPlanes.and_plane.data(), kOpenPlanes.xor_plane.data()},
};
// The array sizes are repeated in the header's extern declarations; adding an entry means changing
// both.
constexpr StringEntry kFrameworkStrings[2] = {{kStatePaneId, "<state>"}, {kProgressPaneId, "<progress>"}};

}  // namespace qvdlg
