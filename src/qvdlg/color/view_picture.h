// A colour model view's picture: a 24-bit BGR bitmap held in the imaging kernel's record,
// written a row at a time through the kernel's row addresses, and painted through the
// display library.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvdlg::color {

class ViewPicture {
public:
    ViewPicture() = default;
    ~ViewPicture();
    ViewPicture(const ViewPicture&) = delete;
    ViewPicture& operator=(const ViewPicture&) = delete;

    // A picture of w × h pixels (black); false when it cannot be made (it is then empty).
    bool Allocate(int width, int height);
    // A copy of `source` when it is a picture of exactly this size; false otherwise.
    bool CopyFrom(const QvBitmap* source);
    void Release();

    bool allocated() const { return width_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    QvBitmap* bitmap() { return &bitmap_; }
    const QvBitmap* bitmap() const { return &bitmap_; }

    // Writes `count` packed colours (0x00BBGGRR) from column 0 of row `row`.
    void SetRow(int row, const QVCOLORREF* colors, int count);
    // Fills row `row` with one colour.
    void FillRow(int row, QVCOLORREF color);
    // Copies row `from` into row `to`.
    void CopyRow(int from, int to);
    void Fill(QVCOLORREF color);
    // The 2 × 2 block whose bottom-right pixel is (x, y); pixels outside are skipped.
    void SetBlockEndingAt(int x, int y, QVCOLORREF color);
    QVCOLORREF Pixel(int x, int y) const;  // 0 outside

private:
    uint8_t* Row(int row) const;

    QvBitmap bitmap_{};
    uint8_t* first_row_ = nullptr;  // the kernel's rows, top-down, stride_ bytes apart
    int stride_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace qvdlg::color
