/*
 * Supplies the constant data from which the Window Level dialog is put together: its control
 * layout, the toolbar with its picture, two status-bar texts and three cursors. The level cursor
 * and the toolbar picture are drawn as text, one character per pixel, and converted at compile
 * time. The layout's viewer and factor entries are hidden placeholders, whose IDs the dialog uses
 * to bring in its own controls. The toolbar template and its bitmap are a pair and must keep the
 * same ID.
 */
#include "qvdlg/resources/window_level_resources.h"

#include <array>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/styles.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/resources/cursor_art.h"
#include "qvdlg/resources/framework_resources.h"
#include "qvdlg/resources/pixel_art_dib.h"
#include "qvdlg/windowlevel/window_level_ids.h"

namespace qvdlg {
namespace {

// '.' transparent, '#' black, 'o' white; the cross of the arrows is the hot spot.
constexpr const char* kLevelArt[] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".....#######################....",
    ".....#ooooooooooooooooooooo#....",
    ".....#o........ooo........o#....",
    ".....#o.......oo#oo.......o#....",
    ".....#o......oo###oo......o#....",
    ".....#o....ooo#####ooo....o#....",
    ".....#o...oo#ooo#ooo#oo...o#....",
    ".....#o..oo##o.o#o.o##oo..o#....",
    ".....#o.oo###ooo#ooo###oo.o#....",
    ".....#o.o###############o.o#....",
    ".....#o.oo###ooo#ooo###oo.o#....",
    ".....#o..oo##o.o#o.o##oo..o#....",
    ".....#o...oo#ooo#ooo#oo...o#....",
    ".....#o....ooo#####ooo....o#....",
    ".....#o......oo###oo......o#....",
    ".....#o.......oo#oo.......o#....",
    ".....#o........ooo........o#....",
    ".....#ooooooooooooooooooooo#....",
    ".....#######################....",
};

// A change to the drawing changes the cursor with no other edit, except for the hot spot in
// kWindowLevelCursors, which has to follow the cross by hand.
constexpr CursorPlanes kLevelPlanes = MakeCursor(kLevelArt);

using namespace qvp;
using namespace wl_ids;

constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// The user can pick from such a list but not type, so the dialog reads a choice from the entry's
// item data. Without CBS_SORT the entries stay in the order they are added, which the dialog's
// selection by index needs.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;
constexpr DWORD kBox = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
// The right margin of 4 matches the left one: 4 + 370 = 374 of 378. The slider at the bottom ends
// at 274 + 28 = 302 of 304.
constexpr short kWidth = 378, kHeight = 304;
// Controls are raised from the label line so that they share its centre: in the first row the
// 8-unit label at 222, the 12-unit box at 220 and the 14-unit colour button at 219 all centre on
// 226.
constexpr short kRow1 = 222, kRow2 = 238;  // label lines inside the three groups
// 326 + 48 = 374, flush with the viewer's right edge.
constexpr short kButtonX = 326, kButtonW = 48, kButtonH = 14;

// Tab order: the carve mode and factor, the colours, the window, the range, the slider, then
// OK, Cancel and Help. Each label comes right before its control, for its mnemonic.
constexpr std::array<DialogItemTemplate, 26> kItems{{
    {"Static", "", kViewer, 4, 4, 370, 201, SS_LEFT},
    {"Button", "LUT Carve:", kCarveGroup, 4, 208, 128, 46, BS_GROUPBOX | kVisible},
    {"Static", "&Mode:", kModeLabel, 10, kRow1, 28, 8, SS_LEFT | kVisible},
    {"ComboBox", "", kModeList, 40, kRow1 - 2, 86, 64, kList | WS_GROUP},
    {"Static", "&Factor:", kFactorLabel, 10, kRow2, 28, 8, SS_LEFT | kVisible},
    {"Static", "", kFactorCombo, 40, kRow2 - 2, 46, 12, SS_LEFT},
    {"Button", "Colors:", kStartColorGroup, 136, 208, 100, 46, BS_GROUPBOX | kVisible},
    {"Static", "&Start Color", kStartColorLabel, 142, kRow1, 46, 8, SS_LEFT | kVisible},
    {"Button", "", kStartColorButton, 190, kRow1 - 3, 40, 14, BS_OWNERDRAW | WS_TABSTOP | kVisible},
    {"Static", "&End Color", kEndColorLabel, 142, kRow2, 46, 8, SS_LEFT | kVisible},
    {"Button", "", kEndColorButton, 190, kRow2 - 3, 40, 14, BS_OWNERDRAW | WS_TABSTOP | kVisible},
    {"Button", "Window:", kWindowGroup, 240, 208, 82, 46, BS_GROUPBOX | kVisible},
    {"Static", "&Center:", kCentreLabel, 246, kRow1, 28, 8, SS_LEFT | kVisible},
    {"Edit", "", kCentreBox, 276, kRow1 - 2, 40, 12, kBox},
    {"Static", "&Width:", kWidthLabel, 246, kRow2, 28, 8, SS_LEFT | kVisible},
    {"Edit", "", kWidthBox, 276, kRow2 - 2, 40, 12, kBox},
    {"Static", "&Range:", kRangeLabel, 4, 262, 26, 8, SS_LEFT | kVisible},
    {"ComboBox", "", kRangeList, 32, 260, 80, 40, kList},
    {"Static", "Low Level:", kLowLabel, 120, 262, 38, 8, SS_LEFT | kVisible},
    {"Static", "0", kLowReadout, 160, 262, 30, 8, SS_LEFT | kVisible},
    {"Static", "High Level:", kHighLabel, 196, 262, 40, 8, SS_LEFT | kVisible},
    {"Static", "0", kHighReadout, 238, 262, 30, 8, SS_LEFT | kVisible},
    {TRACKBAR_CLASS, "", kLevelSlider, 4, 274, 370, 28,
     TBS_HORZ | TBS_TOP | TBS_AUTOTICKS | TBS_ENABLESELRANGE | WS_TABSTOP | kVisible},
    {"Button", "OK", IDOK, kButtonX, 210, kButtonW, kButtonH, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | kVisible},
    {"Button", "Cancel", IDCANCEL, kButtonX, 227, kButtonW, kButtonH, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
    {"Button", "Help", IDHELP, kButtonX, 244, kButtonW, kButtonH, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
}};

// Actual size ("1:1") and fit (arrows to the corners), 20 x 20 each.
constexpr const char* kToolbarArt[20] = {
    "....................####################",
    "....................#..................#",
    "..################..#.####........####.#",
    "..#wwwwwwwwwwwwww#..#.###..........###.#",
    "..#wwwwwwwwwwwwww#..#.#.#..........#.#.#",
    "..#ww#wwwwwww#www#..#.#..#........#..#.#",
    "..#w##wwwwww##www#..#.....########.....#",
    "..#ww#ww##ww#wwww#..#.....#wwwwww#.....#",
    "..#ww#ww##ww#wwww#..#.....#wwwwww#.....#",
    "..#ww#wwwwww#wwww#..#.....#wwwwww#.....#",
    "..#ww#wwwwww#wwww#..#.....#wwwwww#.....#",
    "..#ww#ww##ww#wwww#..#.....#wwwwww#.....#",
    "..#w###w##w###www#..#.....#wwwwww#.....#",
    "..#wwwwwwwwwwwwww#..#.....########.....#",
    "..#wwwwwwwwwwwwww#..#.#..#........#..#.#",
    "..################..#.#.#..........#.#.#",
    "....................#.###..........###.#",
    "....................#.####........####.#",
    "....................#..................#",
    "....................####################",
};
// 40 x 20 holds two 20 x 20 pictures side by side, so the drawing must keep 20 rows of 40
// characters.
constexpr auto kToolbarDib = pixel_art::MakeDib<40, 20>(kToolbarArt);
// In picture order: the left half belongs to the first command, the right half to the second. The
// dialog also addresses the buttons by these positions, 0 and 1, when it sets their style.
constexpr UINT kToolbarCommands[] = {wl_ids::kCmdActualSize, wl_ids::kCmdFit};

}  // namespace

constexpr DialogTemplate kWindowLevelTemplate{kTemplateId, "Window Level", kDialogStyle, 0, 0, 0, kWidth, kHeight,
                                               "MS Sans Serif", 8, kItems};
constexpr ToolbarTemplate kWindowLevelToolbars[1] = {{kToolbarResourceId, 20, 20, kToolbarCommands}};
constexpr BitmapResource kWindowLevelBitmaps[1] = {{kToolbarResourceId, kToolbarDib}};
// The texts are placeholders; the dialog passes both IDs when it creates the status bar and later
// shows the state and the progress through them.
constexpr StringEntry kWindowLevelStrings[2] = {{wl_ids::kStatePaneId, "<state>"}, {wl_ids::kProgressPaneId, "<progress>"}};

// In the level art, counted from 0, row 14 is the arrows' long horizontal bar (columns 9 to 23)
// and column 16 is its middle, which gives the hot spot (16, 14).
constexpr qvp::CursorResource kWindowLevelCursors[3] = {
    {kWlPanningCursorId, 8, 8, kClosedHandPlanes.and_plane.data(), kClosedHandPlanes.xor_plane.data()},
    {kWlIdleCursorId, 8, 8, kOpenHandPlanes.and_plane.data(), kOpenHandPlanes.xor_plane.data()},
    {kWlLevelCursorId, 16, 14, kLevelPlanes.and_plane.data(), kLevelPlanes.xor_plane.data()},
};

}  // namespace qvdlg
