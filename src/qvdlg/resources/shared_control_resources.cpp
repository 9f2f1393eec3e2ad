// The shared controls' pictures as character art (colours: pixel_art_dib.h).
#include "qvdlg/resources/shared_control_resources.h"

#include "qvdlg/resources/pixel_art_dib.h"

namespace qvdlg {
namespace {

// This has to be 19, the number of rows in each flip picture: a smaller value leaves too many
// initialisers, a larger one leaves null rows for MakeDib to read, and both fail to compile.
constexpr int kFlip = kFlipBitmapSize;

// This picture and the next two look the same upside down, so a mistake in MakeDib's bottom-up row
// order would show in the mode strips but not here. The length of a row is not checked: one longer
// than kFlip loses its right end without a message.
constexpr const char* kFlipBoth[kFlip] = {
    "...................",
    ".BBBBB.......BBBBB.",
    ".BBBB.........BBBB.",
    ".BBBB.........BBBB.",
    ".BBBBB.......BBBBB.",
    ".B..BBB.....BBB..B.",
    ".....BBB...BBB.....",
    "......BBB.BBB......",
    ".......B...B.......",
    "...................",
    ".......B...B.......",
    "......BBB.BBB......",
    ".....BBB...BBB.....",
    ".B..BBB.....BBB..B.",
    ".BBBBB.......BBBBB.",
    ".BBBB.........BBBB.",
    ".BBBB.........BBBB.",
    ".BBBBB.......BBBBB.",
    "...................",
};

// kFlipHorizontal is this picture with rows and columns swapped, so a change to one arrow has to
// be repeated in the other to keep the pair alike.
constexpr const char* kFlipVertical[kFlip] = {
    "...................",
    ".........B.........",
    "........BBB........",
    ".......BBBBB.......",
    "......BBBBBBB......",
    ".....BBBBBBBBB.....",
    "....BBBBBBBBBBB....",
    "........BBB........",
    "........BBB........",
    "........BBB........",
    "........BBB........",
    "........BBB........",
    "....BBBBBBBBBBB....",
    ".....BBBBBBBBB.....",
    "......BBBBBBB......",
    ".......BBBBB.......",
    "........BBB........",
    ".........B.........",
    "...................",
};

// Four blank rows above and below centre the 11-row arrow in the square: 4 + 11 + 4 = 19.
constexpr const char* kFlipHorizontal[kFlip] = {
    "...................",
    "...................",
    "...................",
    "...................",
    "......B.....B......",
    ".....BB.....BB.....",
    "....BBB.....BBB....",
    "...BBBB.....BBBB...",
    "..BBBBBBBBBBBBBBB..",
    ".BBBBBBBBBBBBBBBBB.",
    "..BBBBBBBBBBBBBBB..",
    "...BBBB.....BBBB...",
    "....BBB.....BBB....",
    ".....BB.....BB.....",
    "......B.....B......",
    "...................",
    "...................",
    "...................",
    "...................",
};

// A strip holds its pictures side by side in one bitmap. kMode is 16, the number of rows drawn,
// and picture i starts at column 16 * i, so the vertical axes stand in columns 1, 17, 33 and 49,
// counted from 0.
constexpr int kMode = kModeImageSize, kModeStrip = kModeImageSize * kModeImageCount;

// Curve points | line points | exponential | logarithm: a curve in dark blue over grey axes,
// its points in red.
constexpr const char* kIntensityModes[kMode] = {
    "................................................................",
    ".g...........rr..g...........rr..g...............g..............",
    ".g...........rr..g...........rr..g............B..g...........BB.",
    ".g..........BB...g...........B...g............B..g........BBBB..",
    ".g.........BB....g...........B...g............B..g......BBB.....",
    ".g........BB.....g...rr.....B....g...........BB..g.....BB.......",
    ".g.......BB......g...rr.....B....g...........B...g....BB........",
    ".g.......B.......g...B.B...B.....g..........BB...g...BB.........",
    ".g.....rrB.......g...B..BrrB.....g.........BB....g..BB..........",
    ".g.....rr........g..B....rr......g........BB.....g..B...........",
    ".g....BB.........g..B............g.......BB......g.BB...........",
    ".g...BB..........g.B.............g......BB.......g.B............",
    ".grrBB...........grr.............g...BBBB........g.B............",
    ".grrB............grr.............gBBBB...........gBB............",
    ".gggggggggggggg..gggggggggggggg..gggggggggggggg..gggggggggggggg.",
    "................................................................",
};

// The same four shapes for hue curves: the curve in green.
constexpr const char* kHueModes[kMode] = {
    "................................................................",
    ".g...........rr..g...........rr..g...............g..............",
    ".g...........rr..g...........rr..g............G..g...........GG.",
    ".g..........GG...g...........G...g............G..g........GGGG..",
    ".g.........GG....g...........G...g............G..g......GGG.....",
    ".g........GG.....g...rr.....G....g...........GG..g.....GG.......",
    ".g.......GG......g...rr.....G....g...........G...g....GG........",
    ".g.......G.......g...G.G...G.....g..........GG...g...GG.........",
    ".g.....rrG.......g...G..GrrG.....g.........GG....g..GG..........",
    ".g.....rr........g..G....rr......g........GG.....g..G...........",
    ".g....GG.........g..G............g.......GG......g.GG...........",
    ".g...GG..........g.G.............g......GG.......g.G............",
    ".grrGG...........grr.............g...GGGG........g.G............",
    ".grrG............grr.............gGGGG...........gGG............",
    ".gggggggggggggg..gggggggggggggg..gggggggggggggg..gggggggggggggg.",
    "................................................................",
};

// A 19-pixel row needs 10 bytes, rounded up to 12, so this DIB has 104 + 12 * 19 = 332 bytes. Two
// pixels share a byte with the left one in the high half: '.' followed by 'B' gives 0x35.
constexpr auto kFlipBothDib = pixel_art::MakeDib<kFlip, kFlip>(kFlipBoth);
constexpr auto kFlipVerticalDib = pixel_art::MakeDib<kFlip, kFlip>(kFlipVertical);
constexpr auto kFlipHorizontalDib = pixel_art::MakeDib<kFlip, kFlip>(kFlipHorizontal);
// Width comes first, then height; swapped, the array's bound would not match Height and the call
// would not compile. A row of 64 pixels takes 32 bytes without padding, so the strip has 104 + 32
// * 16 = 616 bytes.
constexpr auto kIntensityModesDib = pixel_art::MakeDib<kModeStrip, kMode>(kIntensityModes);
constexpr auto kHueModesDib = pixel_art::MakeDib<kModeStrip, kMode>(kHueModes);

}  // namespace

// Five DIBs serve eight IDs: each flip picture is listed under an intensity and a hue ID, and only
// the mode strips differ. A ninth entry needs the bound raised, while a bound larger than the list
// would add a zeroed entry that BitmapResources passes on.
constexpr qvp::BitmapResource kSharedControlBitmaps[8] = {
    {kIntensityFlipBothBitmapId, kFlipBothDib},
    {kIntensityFlipVerticalBitmapId, kFlipVerticalDib},
    {kIntensityFlipHorizontalBitmapId, kFlipHorizontalDib},
    {kIntensityModeBitmapId, kIntensityModesDib},
    {kHueFlipBothBitmapId, kFlipBothDib},
    {kHueModeBitmapId, kHueModesDib},
    {kHueFlipVerticalBitmapId, kFlipVerticalDib},
    {kHueFlipHorizontalBitmapId, kFlipHorizontalDib},
};

}  // namespace qvdlg
