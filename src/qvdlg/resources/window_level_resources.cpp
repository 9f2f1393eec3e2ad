#include "qvdlg/resources/window_level_resources.h"

#include "qvdlg/resources/cursor_art.h"
#include "qvdlg/resources/framework_resources.h"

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

constexpr CursorPlanes kLevelPlanes = MakeCursor(kLevelArt);

}  // namespace

constexpr qvp::CursorResource kWindowLevelCursors[3] = {
    {kWlPanningCursorId, 8, 8, kClosedHandPlanes.and_plane.data(), kClosedHandPlanes.xor_plane.data()},
    {kWlIdleCursorId, 8, 8, kOpenHandPlanes.and_plane.data(), kOpenHandPlanes.xor_plane.data()},
    {kWlLevelCursorId, 16, 14, kLevelPlanes.and_plane.data(), kLevelPlanes.xor_plane.data()},
};

}  // namespace qvdlg
