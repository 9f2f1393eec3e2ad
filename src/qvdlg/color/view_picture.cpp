/*
 * Owns a 24-bit bitmap of the kernel and gives bounds-checked access to its pixels. Allocate makes
 * the bitmap and caches the address of its first row and the stride, from which Row derives the
 * other addresses. A width above zero is the mark of a held bitmap, so width_ is set only after
 * each step has succeeded. Packed colours have blue in bits 16 to 23, while the bytes in memory
 * run blue, green, red, so each write and read converts between the two.
 */
#include "qvdlg/color/view_picture.h"

#include <cstddef>
#include <cstring>

#include "qvtoolkit/qvkernel.h"

namespace qvdlg::color {

ViewPicture::~ViewPicture() { Release(); }

void ViewPicture::Release()
{
    // Only a completed allocation is freed here, which makes repeated calls and the destructor
    // harmless on an empty picture.
    if (width_ > 0)
        qvk_free_bitmap(&bitmap_);
    bitmap_ = QvBitmap{};  // an empty record: nothing the kernel tracks
    first_row_ = nullptr;
    stride_ = 0;
    width_ = height_ = 0;
}

bool ViewPicture::Allocate(int width, int height)
{
    // The old bitmap goes first, so a failed call leaves the picture empty rather than with its
    // former content.
    Release();
    if (width <= 0 || height <= 0)
        return false;
    // Allocated in place: a record is never moved by a plain copy.
    if (qvk_alloc_bitmap(&bitmap_, sizeof bitmap_, 1, width, height, 24, QV_ORDER_BGR, nullptr, 1, 0, 0) !=
        QV_SUCCESS) {
        bitmap_ = QvBitmap{};
        return false;
    }
    void* address = nullptr;
    int32_t stride = 0;
    if (qvk_get_row_address(&bitmap_, 0, &address) != QV_SUCCESS || qvk_get_stride(&bitmap_, &stride) != QV_SUCCESS ||
        !address) {
        // The bitmap exists by now but width_ is still 0, so Release would not free it; it has to
        // be freed here.
        qvk_free_bitmap(&bitmap_);
        bitmap_ = QvBitmap{};
        return false;
    }
    first_row_ = static_cast<uint8_t*>(address);
    stride_ = stride;
    width_ = width;
    height_ = height;
    return true;
}

bool ViewPicture::CopyFrom(const QvBitmap* source)
{
    // Allocate has to come first, since the source must match the size already set; nothing is
    // scaled.
    if (!source || qvk_check_bitmap(source) != QV_SUCCESS || source->width != width_ || source->height != height_ ||
        source->bits_per_pixel != 24 || !allocated())
        return false;
    // Row by row through the kernel's addresses, whatever the source's colour order.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            QVCOLORREF c = 0;
            // The kernel takes the row before the column. A failure here leaves the pixels copied
            // so far in place.
            if (qvk_get_pixel(source, y, x, &c, nullptr) != QV_SUCCESS)
                return false;
            uint8_t* p = Row(y) + 3 * x;
            p[0] = static_cast<uint8_t>(c >> 16), p[1] = static_cast<uint8_t>(c >> 8), p[2] = static_cast<uint8_t>(c);
        }
    return true;
}

// The offset is widened before the multiplication, so tall pictures do not overflow an int.
// Callers check the row.
uint8_t* ViewPicture::Row(int row) const { return first_row_ + static_cast<ptrdiff_t>(row) * stride_; }

void ViewPicture::SetRow(int row, const QVCOLORREF* colors, int count)
{
    if (row < 0 || row >= height_)
        return;
    uint8_t* p = Row(row);
    // Surplus colours are dropped; with too few, the rest of the row keeps its pixels.
    const int n = count < width_ ? count : width_;
    for (int x = 0; x < n; ++x, p += 3) {
        const QVCOLORREF c = colors[x];
        // For example, 0x00112233 is stored as the bytes 11, 22, 33.
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
    }
}

void ViewPicture::FillRow(int row, QVCOLORREF c)
{
    if (row < 0 || row >= height_)
        return;
    uint8_t* p = Row(row);
    for (int x = 0; x < width_; ++x, p += 3) {
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
    }
}

void ViewPicture::CopyRow(int from, int to)
{
    // Equal rows are left alone because memcpy must not be given overlapping ranges.
    if (from < 0 || from >= height_ || to < 0 || to >= height_ || from == to)
        return;
    std::memcpy(Row(to), Row(from), static_cast<size_t>(width_) * 3);
}

void ViewPicture::Fill(QVCOLORREF color)
{
    if (allocated())
        qvk_fill_bitmap(&bitmap_, color);
}

void ViewPicture::SetBlockEndingAt(int x, int y, QVCOLORREF c)
{
    // At (0, 0) only one pixel of the block lies inside and is written.
    for (int yy = y - 1; yy <= y; ++yy) {
        if (yy < 0 || yy >= height_)
            continue;
        uint8_t* row = Row(yy);
        for (int xx = x - 1; xx <= x; ++xx) {
            if (xx < 0 || xx >= width_)
                continue;
            uint8_t* p = row + 3 * xx;
            p[0] = static_cast<uint8_t>(c >> 16), p[1] = static_cast<uint8_t>(c >> 8), p[2] = static_cast<uint8_t>(c);
        }
    }
}

QVCOLORREF ViewPicture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const uint8_t* p = Row(y) + 3 * x;
    return static_cast<QVCOLORREF>(p[2] | (p[1] << 8) | (p[0] << 16));
}

}  // namespace qvdlg::color
