// Pixel geometry of a colour-model view: its size from dialog units and the size of its
// field (the part a pre-rendered picture covers), by the views' own layout rules.
#pragma once

#include <cstdint>

namespace qvdk {

struct PixelSize {
    int32_t width;
    int32_t height;
};

// The view's pixel size: (0, 0, 50, 50) in dialog units is mapped with the base units
// (MapDialogRect: x * cx / 4, y * cy / 8, each rounded), then width * mapped / 50.
PixelSize ViewPixelSize(int32_t width_du, int32_t height_du, int32_t base_cx, int32_t base_cy);

// The field of a view of `view` pixels: unit = width / 12, field width = 10 units, field
// height = height less a 3 % margin at top and bottom; the cube views grow their field by
// one row when it is exactly 20 pixels taller or wider than it is the other way.
PixelSize FieldSize(PixelSize view, bool cube_view);

}  // namespace qvdk
