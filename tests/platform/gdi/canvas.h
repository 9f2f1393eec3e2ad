// A memory context over a 32-bit bitmap for pixel-checking tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/draw.h"

namespace qvp::test {

// Owns a memory context with a bitmap selected into it, so tests can draw through dc() and read
// the result back pixel by pixel. The constructor selects the bitmap before clear() paints it, and
// the destructor takes it out again before deleting it. pixels() and count() read through at(), so
// they see whatever was drawn last.
class Canvas {
public:
    Canvas(int w, int h, COLORREF background = RGB(255, 255, 255)) : w_(w), h_(h)
    {
        dc_ = CreateCompatibleDC(nullptr);
        // Made from the screen's context: a fresh memory context holds a 1 x 1 monochrome bitmap,
        // and one compatible with that would be monochrome too.
        bmp_ = CreateCompatibleBitmap(GetScreenDC(), w, h);
        old_ = SelectObject(dc_, bmp_);
        clear(background);
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bmp_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bmp_; }
    int width() const { return w_; }
    int height() const { return h_; }
    void clear(COLORREF c)
    {
        HBRUSH b = CreateSolidBrush(c);
        RECT r{0, 0, w_, h_};
        FillRect(dc_, &r, b);
        DeleteObject(b);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    // Every pixel, row by row, to compare whole pictures.
    std::vector<COLORREF> pixels() const
    {
        std::vector<COLORREF> out;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) out.push_back(at(x, y));
        return out;
    }
    int count(COLORREF c) const
    {
        int n = 0;
        for (COLORREF p : pixels()) n += p == c;
        return n;
    }

private:
    int w_, h_;
    HDC dc_{};
    HBITMAP bmp_{};
    HGDIOBJ old_{};
};

}  // namespace qvp::test
