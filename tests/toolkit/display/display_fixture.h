// Shared by the display tests: a memory context over a bitmap of the screen's depth, and a
// bitmap record that releases itself.
#pragma once

#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface_dc.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"
#include "toolkit/kernel/kernel_fixture.h"

namespace displaytest {

class Canvas {
public:
    Canvas(int w, int h, QVCOLORREF background = QV_RGB(1, 2, 3))
    {
        dc_ = qvp::CreateCompatibleDC(nullptr);
        bitmap_ = qvp::CreateCompatibleBitmap(qvp::GetScreenDC(), w, h);
        old_ = qvp::SelectObject(dc_, bitmap_);
        QVRECT all{0, 0, w, h};
        qvp::HBRUSH brush = qvp::CreateSolidBrush(background);
        qvp::FillRect(dc_, &all, brush);
        qvp::DeleteObject(brush);
    }
    ~Canvas()
    {
        qvp::SelectObject(dc_, old_);
        qvp::DeleteDC(dc_);
        qvp::DeleteObject(bitmap_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    QVHDC dc() const { return dc_; }
    QVCOLORREF at(int x, int y) const { return qvp::GetPixel(dc_, x, y); }

private:
    QVHDC dc_{};
    QVHBITMAP bitmap_{};
    QVHGDIOBJ old_{};
};

using kerneltest::Bitmap;

// A screen of 8 bits per pixel (palette device) for the life of the object.
struct EightBitScreen {
    EightBitScreen() { qvp::gdi::SetScreenBitsPerPixel(8); }
    ~EightBitScreen() { qvp::gdi::SetScreenBitsPerPixel(24); }
};

// A distinct colour for every stored pixel.
inline QVCOLORREF pattern_color(int32_t x, int32_t y) { return QV_RGB(20 + x * 40, 30 + y * 50, 200 - x * 10 - y * 20); }

}  // namespace displaytest
