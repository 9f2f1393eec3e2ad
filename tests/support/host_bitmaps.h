// Host bitmaps the dialog tests share: a 24-bit gradient with every channel spread (so each
// operation changes many pixels), and a bitmap's pixels as RGB bytes for comparisons.
#pragma once

#include <cstdint>
#include <vector>

#include "qvtoolkit/qvkernel.h"

namespace qvdlg::testing {

// Frees `host` and makes it a w × h 24-bit gradient; false when it cannot be allocated.
inline bool MakeGradientHost(QvBitmap& host, int w, int h)
{
    qvk_free_bitmap(&host);
    if (qvk_alloc_bitmap(&host, 164, 1, w, h, 24, QV_ORDER_BGR, nullptr, 1, 0, 0) != QV_SUCCESS)
        return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            qvk_put_pixel(&host, y, x, QV_RGB(x * 255 / w, y * 255 / h, (x + y) * 127 / (w + h) + 40));
    return true;
}

// Every pixel's colour as red, green, blue bytes, row by row.
inline std::vector<uint8_t> PixelBytes(const QvBitmap& b)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            QVCOLORREF c = 0;
            qvk_get_pixel(&b, y, x, &c, nullptr);
            out.insert(out.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
        }
    return out;
}

}  // namespace qvdlg::testing
