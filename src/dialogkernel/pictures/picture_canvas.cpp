/*
 * Converts between packed colours and padded rows of three-byte pixels. Fill() and
 * SetBlockEndingAt() write through Set(), so its bounds check covers them too.
 */
#include "dialogkernel/pictures/picture_canvas.h"

#include <algorithm>

namespace qvdk {

// Each initialiser uses the members before it, so the declaration order in the class must stay as
// it is. A width of 5 needs 15 bytes and gets a stride of 16; a negative size becomes 0.
PictureCanvas::PictureCanvas(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_((width_ * 3 + 3) & ~3),
      bytes_(static_cast<size_t>(stride_) * static_cast<size_t>(height_)) {}

void PictureCanvas::Fill(uint32_t color) {
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) Set(x, y, color);
    }
}

void PictureCanvas::Set(int32_t x, int32_t y, uint32_t color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = bytes_.data() + static_cast<size_t>(y) * static_cast<size_t>(stride_) +
                 static_cast<size_t>(x) * 3;
    p[0] = static_cast<uint8_t>(color >> 16);  // blue
    p[1] = static_cast<uint8_t>(color >> 8);   // green
    p[2] = static_cast<uint8_t>(color);        // red
}

// Blocks may overlap the edge: at (0, 0) only the last write lands.
void PictureCanvas::SetBlockEndingAt(int32_t x, int32_t y, uint32_t color) {
    Set(x - 1, y - 1, color);
    Set(x - 1, y, color);
    Set(x, y - 1, color);
    Set(x, y, color);
}

uint32_t PictureCanvas::Get(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = bytes_.data() + static_cast<size_t>(y) * static_cast<size_t>(stride_) +
                       static_cast<size_t>(x) * 3;
    return static_cast<uint32_t>(p[2]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[0]) << 16);
}

}  // namespace qvdk
