// Shared helpers of the processing tests: every pixel format of the kernel, bitmaps that
// release themselves, and pixel access written independently of the library's own codec.
// Channel values are in the library's channel units (0 .. M): palette entries and 5-6-5
// at 8 bits per channel, grey at its own depth, signed grey offset by half its range.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"

namespace processtest {

struct Format {
    int32_t bpp;
    int32_t order;
    uint32_t flags;
    const char* name;

    bool grey() const { return order == QV_ORDER_GRAY; }
    bool palette() const { return bpp <= 8 && !grey(); }
    bool is_signed() const { return (flags & QV_FLAG_SIGNED) != 0; }
    int32_t max() const
    {
        if (grey())
            return bpp == 12 ? 4095 : (bpp == 16 ? 65535 : (1 << bpp) - 1);
        return bpp >= 48 ? 65535 : 255;
    }
};

inline const std::vector<Format>& all_formats()
{
    static const std::vector<Format> formats = {
        {1, QV_ORDER_BGR, 0, "pal1"},    {2, QV_ORDER_BGR, 0, "pal2"},
        {4, QV_ORDER_BGR, 0, "pal4"},    {8, QV_ORDER_BGR, 0, "pal8"},
        {1, QV_ORDER_GRAY, 0, "grey1"},  {2, QV_ORDER_GRAY, 0, "grey2"},
        {4, QV_ORDER_GRAY, 0, "grey4"},  {8, QV_ORDER_GRAY, 0, "grey8"},
        {12, QV_ORDER_GRAY, 0, "grey12"}, {12, QV_ORDER_GRAY, QV_FLAG_SIGNED, "grey12s"},
        {16, QV_ORDER_GRAY, 0, "grey16"}, {16, QV_ORDER_GRAY, QV_FLAG_SIGNED, "grey16s"},
        {16, QV_ORDER_BGR, 0, "rgb565"}, {24, QV_ORDER_RGB, 0, "rgb24"},
        {24, QV_ORDER_BGR, 0, "bgr24"},  {32, QV_ORDER_BGR, 0, "bgr32"},
        {32, QV_ORDER_RGB, 0, "rgb32"},  {48, QV_ORDER_BGR, 0, "bgr48"},
        {48, QV_ORDER_RGB, 0, "rgb48"},  {64, QV_ORDER_BGR, 0, "bgr64"},
    };
    return formats;
}

using Rgb = std::array<int32_t, 3>;

struct Bitmap {
    QvBitmap rec{};
    Format format{};
    Bitmap() { rec.size = QV_BITMAP_RECORD_SIZE; }
    Bitmap(int32_t w, int32_t h, const Format& f) : Bitmap()
    {
        format = f;
        rc = qvk_alloc_bitmap(&rec, 164, 1, w, h, f.bpp, f.order, nullptr, 1, 0, f.flags);
    }
    ~Bitmap() { qvk_free_bitmap(&rec); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    QvBitmap* operator&() { return &rec; }
    int32_t rc = 0;

    uint8_t* row(int32_t y)
    {
        void* p = nullptr;
        qvk_get_row_address(&rec, y, &p);
        return static_cast<uint8_t*>(p);
    }
    // Stored value of a 1-8 bit pixel (index or grey level).
    uint32_t small(int32_t x, int32_t y)
    {
        const int b = format.bpp;
        const int bit = x * b;
        return (row(y)[bit / 8] >> (8 - b - bit % 8)) & ((1u << b) - 1);
    }
    void set_small(int32_t x, int32_t y, uint32_t v)
    {
        const int b = format.bpp;
        const int bit = x * b;
        const int shift = 8 - b - bit % 8;
        uint8_t& byte = row(y)[bit / 8];
        byte = static_cast<uint8_t>((byte & ~(((1u << b) - 1) << shift)) | (v << shift));
    }
    std::vector<QVRGBQUAD> palette()
    {
        std::vector<QVRGBQUAD> entries(256);
        uint32_t stored = 0;
        qvk_get_palette_entries(&rec, entries.data(), 256, &stored);
        entries.resize(stored);
        return entries;
    }

    // Colour of a pixel in channel units.
    Rgb get(int32_t x, int32_t y)
    {
        const Format& f = format;
        if (f.palette()) {
            const QVRGBQUAD e = palette()[small(x, y)];
            return {e.rgbRed, e.rgbGreen, e.rgbBlue};
        }
        if (f.grey() && f.bpp <= 8) {
            const int32_t v = static_cast<int32_t>(small(x, y));
            return {v, v, v};
        }
        const auto* w16 = reinterpret_cast<uint16_t*>(row(y));
        if (f.grey()) {
            int32_t v = f.is_signed() ? static_cast<int16_t>(w16[x]) + (f.max() + 1) / 2 : w16[x];
            return {v, v, v};
        }
        if (f.bpp == 16) {
            const uint32_t w = w16[x];
            const uint32_t r = w >> 11, g = (w >> 5) & 63, b = w & 31;
            return {int32_t((r << 3) | (r >> 2)), int32_t((g << 2) | (g >> 4)), int32_t((b << 3) | (b >> 2))};
        }
        const bool rgb = f.order == QV_ORDER_RGB;
        const int step = f.bpp / (f.bpp >= 48 ? 16 : 8);
        Rgb c{};
        for (int i = 0; i < 3; ++i) {
            const int32_t v = f.bpp >= 48 ? w16[x * step + i] : row(y)[x * step + i];
            c[rgb ? i : 2 - i] = v;
        }
        return c;
    }

    // Sets a pixel (grey formats take the red value; palette formats the index r).
    void set(int32_t x, int32_t y, Rgb c)
    {
        const Format& f = format;
        if (f.bpp <= 8) {
            set_small(x, y, static_cast<uint32_t>(c[0]));
            return;
        }
        auto* w16 = reinterpret_cast<uint16_t*>(row(y));
        if (f.grey()) {
            w16[x] = static_cast<uint16_t>(f.is_signed() ? c[0] - (f.max() + 1) / 2 : c[0]);
            return;
        }
        if (f.bpp == 16) {
            const auto n5 = [](int32_t v) { return uint32_t(v * 31 + 127) / 255; };
            const auto n6 = [](int32_t v) { return uint32_t(v * 63 + 127) / 255; };
            w16[x] = static_cast<uint16_t>((n5(c[0]) << 11) | (n6(c[1]) << 5) | n5(c[2]));
            return;
        }
        const bool rgb = f.order == QV_ORDER_RGB;
        const int step = f.bpp / (f.bpp >= 48 ? 16 : 8);
        for (int i = 0; i < 3; ++i) {
            const int32_t v = c[rgb ? i : 2 - i];
            if (f.bpp >= 48)
                w16[x * step + i] = static_cast<uint16_t>(v);
            else
                row(y)[x * step + i] = static_cast<uint8_t>(v);
        }
    }

    std::vector<uint8_t> bytes()
    {
        int32_t stride = 0;
        qvk_get_stride(&rec, &stride);
        std::vector<uint8_t> all;
        for (int32_t y = 0; y < rec.height; ++y)
            all.insert(all.end(), row(y), row(y) + stride);
        for (const QVRGBQUAD& e : palette())
            all.insert(all.end(), {e.rgbBlue, e.rgbGreen, e.rgbRed});
        return all;
    }
};

// A deterministic colour for sample i at depth m: spread over the whole range, channels
// differing (the last ones hit 0 and m exactly).
inline Rgb sample_color(int32_t i, int32_t count, int32_t m)
{
    const auto at = [&](int32_t k) {
        const int32_t j = ((k % count) + count) % count;
        return static_cast<int32_t>(std::lround(static_cast<double>(j) * m / (count - 1)));
    };
    return {at(i), at(i * 7 + 3), at(i * 13 + 5)};
}

// Gives a palette bitmap a full palette of sample colours.
inline void set_sample_palette(Bitmap& b)
{
    const int32_t count = 1 << b.format.bpp;
    std::vector<QVRGBQUAD> pal(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const Rgb c = sample_color(i, count, 255);
        pal[i] = QVRGBQUAD{uint8_t(c[2]), uint8_t(c[1]), uint8_t(c[0]), 0};
    }
    qvk_set_palette_entries(&b.rec, pal.data(), static_cast<uint32_t>(count));
}

// Fills a bitmap of `n` x 1 pixels with sample colours; palette bitmaps get a palette of
// sample colours and indexes 0, 1, ...; grey bitmaps the red sample. Returns the colours
// as the bitmap holds them (after 5-6-5 narrowing).
inline std::vector<Rgb> fill_samples(Bitmap& b)
{
    const Format& f = b.format;
    const int32_t n = b.rec.width;
    if (f.palette())
        set_sample_palette(b);
    std::vector<Rgb> held;
    for (int32_t x = 0; x < n; ++x) {
        Rgb c = sample_color(x, n, f.max());
        if (f.palette())
            c = {x % (1 << f.bpp), 0, 0};
        else if (f.grey())
            c = {c[0], c[0], c[0]};
        b.set(x, 0, c);
        held.push_back(b.get(x, 0));
    }
    return held;
}

inline int32_t luma(const Rgb& c) { return static_cast<int32_t>(std::lround(0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2])); }

// Status callback that answers -100 from the first report at or above `stop_at`.
struct StopProbe {
    int32_t stop_at = 0;
    int32_t calls = 0;
    int32_t last = -1;
    static int32_t call(int32_t percent, void* user)
    {
        auto* self = static_cast<StopProbe*>(user);
        ++self->calls;
        self->last = percent;
        return self->stop_at >= 0 && percent >= self->stop_at ? -100 : 1;
    }
};

struct ScopedStatus {
    QvStatusCallback old_cb = nullptr;
    void* old_user = nullptr;
    explicit ScopedStatus(StopProbe& probe)
    {
        qvk_set_status_callback2(&StopProbe::call, &probe, &old_cb, &old_user);
    }
    ~ScopedStatus() { qvk_set_status_callback2(old_cb, old_user, nullptr, nullptr); }
};

}  // namespace processtest
