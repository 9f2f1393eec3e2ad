// The Color Resolution dialog's three built-in palettes:
//   200: 253 colours beginning blue, green, red, (255, 234, 0), magenta, (255, 127, 0),
//        cyan, (64, 64, 64), then a 5 × 7 × 7 grid of the colour cube;
//   201: 256 colours: the greys 0, 25, 51, … 229 in tenths, the 6 × 6 × 6 cube, the 26
//        greys between the cube's levels, and at the end white, magenta, cyan, white;
//   202: 256 colours: the 6 × 6 × 6 cube of the levels 0, 51, … 255 (red fastest), the
//        greys and pure primaries between its levels, ending blue, magenta, cyan, white.
#pragma once

#include <vector>

#include "platform/types.h"

namespace qvdlg::color_res {

// The entries of built-in palette `kind` (200 … 202; empty for any other kind), flags 0.
std::vector<qvp::PALETTEENTRY> BuiltInPaletteEntries(int kind);

}  // namespace qvdlg::color_res
