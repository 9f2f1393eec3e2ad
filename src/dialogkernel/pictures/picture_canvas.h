// A 24-bit picture in the kernel's bottom-up-free row layout (rows top-down, blue-green-red
// bytes, each row padded to 4 bytes), ready to be handed to qvk_alloc_bitmap() as data.
#pragma once

#include <cstdint>
#include <vector>

namespace qvdk {

class PictureCanvas {
public:
    PictureCanvas(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t stride() const { return stride_; }
    const uint8_t* data() const { return bytes_.data(); }

    void Fill(uint32_t color);                        // packed 0x00BBGGRR
    void Set(int32_t x, int32_t y, uint32_t color);   // points outside are ignored
    // The 2 x 2 block whose bottom-right pixel is (x, y).
    void SetBlockEndingAt(int32_t x, int32_t y, uint32_t color);
    uint32_t Get(int32_t x, int32_t y) const;         // packed; 0 outside

private:
    int32_t width_;
    int32_t height_;
    int32_t stride_;
    std::vector<uint8_t> bytes_;
};

}  // namespace qvdk
