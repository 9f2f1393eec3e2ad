// A 32-bit pixel surface: every drawing target of the layer (window surfaces, bitmaps).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Pixels are 0x00RRGGBB in a uint32_t, rows top to bottom. A surface either owns its pixels
// or views memory it does not own (a 32-bit DIB section's bits, stored bottom-up).
class Surface {
public:
    Surface() = default;
    Surface(int w, int h);                       // owned, filled with 0 (black); negative sizes count as 0
    Surface(const Surface& other);               // always an owned deep copy
    Surface& operator=(const Surface& other);
    Surface(Surface&&) noexcept;
    Surface& operator=(Surface&&) noexcept;

    // A view of w x h pixels at `first_row`, `stride` pixels between rows (negative: bottom-up).
    static Surface view(uint32_t* first_row, int w, int h, std::ptrdiff_t stride);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    std::ptrdiff_t stride() const { return stride_; }  // in pixels
    uint32_t* row(int y) { return data_ + y * stride_; }
    const uint32_t* row(int y) const { return data_ + y * stride_; }
    uint32_t pixel(int x, int y) const { return row(y)[x]; }  // no bounds check

    // Reallocates as owned; keeps the overlapping top-left pixels, new ones are black.
    void resize(int w, int h);
    void fill(uint32_t color);

private:
    std::vector<uint32_t> own_;
    uint32_t* data_ = nullptr;
    int w_ = 0, h_ = 0;
    std::ptrdiff_t stride_ = 0;
};

}  // namespace qvp
QVP_EXPORT_END
