// The channel mixer behind balance colours, grey scale and coloured grey: every pixel's
// (red, green, blue) goes through a 3 x 3 matrix, clamped to 0 .. M.
#pragma once

#include <array>
#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvt::process {

// rows: red', green', blue'; columns: weights of red, green, blue.
using ColorMatrix = std::array<std::array<double, 3>, 3>;

// A point operation (palette bitmaps: the entries). 24/32-bit pixels go through integer
// fixed-point weights (byte_mix_rows.h), other formats through float planes.
[[nodiscard]] int32_t apply_color_matrix(QvBitmap& b, const ColorMatrix& m);

}  // namespace qvt::process
