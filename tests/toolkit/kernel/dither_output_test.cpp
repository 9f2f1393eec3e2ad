// Every dithering's output, pixel for pixel, against a plain form of the same arithmetic: the
// exact nearest entry by a search of the whole palette (the lowest index among equals), the
// threshold matrices' offsets, and error diffusion in float with each pixel's whole error
// passed on in the kernel's tap order. The conversion's fast paths (inverse colour maps,
// interleaved rows, vector arithmetic) must not change a single index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kernel_fixture.h"
#include "platform/gdi/objects.h"

using kerneltest::Bitmap;

namespace {

struct Rgb {
    int32_t r, g, b;
};

struct Tap {
    int32_t dx, dy, weight;
};
struct Kernel {
    std::vector<Tap> taps;
    int32_t divisor;
};

// Error-diffusion kernels as their authors published them, by dithering value.
const Kernel* kernel_of(uint32_t dither)
{
    static const Kernel floyd{{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}, 16};
    static const Kernel stucki{{{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4},
                                {2, 1, 2}, {-2, 2, 1}, {-1, 2, 2}, {0, 2, 4}, {1, 2, 2}, {2, 2, 1}},
                               42};
    static const Kernel burkes{{{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}}, 32};
    static const Kernel sierra{{{1, 0, 5}, {2, 0, 3}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5}, {1, 1, 4},
                                {2, 1, 2}, {-1, 2, 2}, {0, 2, 3}, {1, 2, 2}},
                               32};
    static const Kernel stevenson{{{2, 0, 32}, {-3, 1, 12}, {-1, 1, 26}, {1, 1, 30}, {3, 1, 16}, {-2, 2, 12},
                                   {0, 2, 26}, {2, 2, 12}, {-3, 3, 5}, {-1, 3, 12}, {1, 3, 12}, {3, 3, 5}},
                                  200};
    static const Kernel jarvis{{{1, 0, 7}, {2, 0, 5}, {-2, 1, 3}, {-1, 1, 5}, {0, 1, 7}, {1, 1, 5},
                                {2, 1, 3}, {-2, 2, 1}, {-1, 2, 3}, {0, 2, 5}, {1, 2, 3}, {2, 2, 1}},
                               48};
    switch (dither) {
    case QV_DITHER_FLOYD: return &floyd;
    case QV_DITHER_STUCKI: return &stucki;
    case QV_DITHER_BURKES: return &burkes;
    case QV_DITHER_SIERRA: return &sierra;
    case QV_DITHER_STEVENSON: return &stevenson;
    case QV_DITHER_JARVIS: return &jarvis;
    default: return nullptr;
    }
}

constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42}, {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41}, {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};
constexpr uint8_t kClustered[8][8] = {
    {24, 10, 12, 26, 35, 47, 49, 37}, {8, 0, 2, 14, 45, 59, 61, 51}, {22, 6, 4, 16, 43, 57, 63, 53},
    {30, 20, 18, 28, 33, 41, 55, 39}, {34, 46, 48, 36, 25, 11, 13, 27}, {44, 58, 60, 50, 9, 1, 3, 15},
    {42, 56, 62, 52, 23, 7, 5, 17}, {32, 40, 54, 38, 31, 21, 19, 29},
};

uint8_t nearest(const std::vector<Rgb>& palette, int32_t r, int32_t g, int32_t b)
{
    int32_t best = 0, best_distance = INT32_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int32_t dr = r - palette[i].r, dg = g - palette[i].g, db = b - palette[i].b;
        const int32_t d = dr * dr + dg * dg + db * db;
        if (d < best_distance)
            best_distance = d, best = static_cast<int32_t>(i);
    }
    return static_cast<uint8_t>(best);
}

float clamp_level(float v) { return v < 0.f ? 0.f : (v > 255.f ? 255.f : v); }

// The plain form of every dithering: pixels as r, g, b rows, one index per pixel.
std::vector<uint8_t> plain_dither(const std::vector<Rgb>& pixels, int32_t width, int32_t height,
                                  const std::vector<Rgb>& palette, uint32_t dither)
{
    std::vector<uint8_t> out(pixels.size());
    if (const Kernel* k = kernel_of(dither)) {
        std::vector<float> errors(pixels.size() * 3, 0.f);  // received by each pixel
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const size_t p = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                const float r = clamp_level(static_cast<float>(pixels[p].r) + errors[3 * p]);
                const float g = clamp_level(static_cast<float>(pixels[p].g) + errors[3 * p + 1]);
                const float b = clamp_level(static_cast<float>(pixels[p].b) + errors[3 * p + 2]);
                const uint8_t index = nearest(palette, static_cast<int32_t>(r + 0.5f), static_cast<int32_t>(g + 0.5f),
                                              static_cast<int32_t>(b + 0.5f));
                out[p] = index;
                const float e[3] = {r - static_cast<float>(palette[index].r), g - static_cast<float>(palette[index].g),
                                    b - static_cast<float>(palette[index].b)};
                for (const Tap& t : k->taps) {
                    const int32_t tx = x + t.dx, ty = y + t.dy;
                    if (tx < 0 || tx >= width || ty >= height)
                        continue;  // off the picture: lost
                    const float share = static_cast<float>(t.weight) / static_cast<float>(k->divisor);
                    const size_t q = static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx);
                    for (size_t c = 0; c < 3; ++c)
                        errors[3 * q + c] += e[c] * share;
                }
            }
        return out;
    }
    const bool ordered = dither == QV_DITHER_ORDERED || dither == QV_DITHER_CLUSTERED;
    int32_t spread = 0;
    if (ordered) {
        // The step between neighbouring levels of one channel.
        const bool gray = std::all_of(palette.begin(), palette.end(), [](const Rgb& c) { return c.r == c.g && c.g == c.b; });
        const double n = std::max<double>(static_cast<double>(palette.size()), 2);
        const double per_channel = gray ? n : std::max(2.0, std::round(std::cbrt(n)));
        spread = static_cast<int32_t>(255.0 / (per_channel - 1));
    }
    const auto& matrix = dither == QV_DITHER_CLUSTERED ? kClustered : kBayer;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            const int32_t offset = ordered ? ((2 * matrix[y & 7][x & 7] + 1) * spread) / 128 - spread / 2 : 0;
            const auto level = [offset](int32_t v) { return std::clamp(v + offset, 0, 255); };
            out[p] = nearest(palette, level(pixels[p].r), level(pixels[p].g), level(pixels[p].b));
        }
    return out;
}

// A picture with smooth ramps, hard edges, grain and the channel ends 0 and 255.
std::vector<Rgb> test_picture(int32_t width, int32_t height)
{
    std::vector<Rgb> pixels;
    uint32_t seed = 99;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t grain = static_cast<int32_t>(next() % 25) - 12;
            const auto at = [grain](double v) { return std::clamp(static_cast<int32_t>(v) + grain, 0, 255); };
            Rgb c{at(x * 300.0 / width - 20), at(128 + 120 * std::sin(y / 4.0 + x / 9.0)), at((x / 8 + y / 5) % 2 ? 250 : 10)};
            if ((x + y) % 17 == 0)
                c = {static_cast<int32_t>(next()), static_cast<int32_t>(next()), static_cast<int32_t>(next())};
            pixels.push_back(c);
        }
    return pixels;
}

// 256 random entries, the upper ones repeating lower ones (ties go to the lower index).
QVHPALETTE random_palette()
{
    uint32_t seed = 5;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    QVRGBQUAD entries[256];
    for (int i = 0; i < 256; ++i)
        entries[i] = i < 200 ? QVRGBQUAD{uint8_t(next()), uint8_t(next()), uint8_t(next()), 0} : entries[next() % 200];
    Bitmap holder(1, 1, 8, QV_ORDER_BGR);
    qvk_set_palette_entries(&holder, entries, 256);
    return qvk_bitmap_palette(&holder);
}

uint32_t sample(const uint8_t* row, int32_t x, int32_t bits)
{
    const int32_t bit = x * bits;
    return (row[bit >> 3] >> (8 - bits - (bit & 7))) & ((1u << bits) - 1);
}

struct Target {
    const char* name;
    int32_t bpp;
    uint32_t palette;
};

TEST(KernelDither, EveryDitheringMatchesItsPlainFormAtEveryDepthAndByteOrder)
{
    const uint32_t ditherings[] = {QV_DITHER_NONE,   QV_DITHER_FLOYD,     QV_DITHER_STUCKI,
                                   QV_DITHER_BURKES, QV_DITHER_SIERRA,    QV_DITHER_STEVENSON,
                                   QV_DITHER_JARVIS, QV_DITHER_ORDERED,   QV_DITHER_CLUSTERED};
    const Target targets[] = {{"1 bit fixed", 1, QV_PAL_FIXED},     {"4 bits fixed", 4, QV_PAL_FIXED},
                              {"4 bits optimised", 4, QV_PAL_OPTIMIZED}, {"8 bits fixed", 8, QV_PAL_FIXED},
                              {"8 bits optimised", 8, QV_PAL_OPTIMIZED}, {"8 bits user", 8, QV_PAL_USER}};
    const QVHPALETTE user = random_palette();
    ASSERT_NE(user, nullptr);
    struct Size {
        int32_t width, height;
    };
    for (const Size size : {Size{67, 29}, Size{3, 7}, Size{1, 2}}) {
        const std::vector<Rgb> pixels = test_picture(size.width, size.height);
        for (const int32_t order : {QV_ORDER_RGB, QV_ORDER_BGR}) {
            Bitmap src(size.width, size.height, 24, order);
            ASSERT_EQ(src.alloc_rc, QV_SUCCESS);
            for (int32_t y = 0; y < size.height; ++y)
                for (int32_t x = 0; x < size.width; ++x) {
                    const Rgb& c = pixels[static_cast<size_t>(y * size.width + x)];
                    ASSERT_EQ(qvk_put_pixel(&src, y, x, QV_RGB(c.r, c.g, c.b)), QV_SUCCESS);
                }
            for (const Target& target : targets)
                for (const uint32_t dither : ditherings) {
                    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << ", "
                                                    << (order == QV_ORDER_RGB ? "RGB" : "BGR") << ", " << target.name
                                                    << ", dither 0x" << std::hex << dither);
                    Bitmap out;
                    ASSERT_EQ(qvk_color_resolution(&out, &src, 164, target.bpp, target.palette | dither, 0,
                                                   target.palette == QV_PAL_USER ? user : nullptr, 0, 0, 0),
                              QV_SUCCESS);
                    uint32_t count = 0;
                    QVRGBQUAD entries[256] = {};
                    ASSERT_EQ(qvk_get_palette_entries(&out, entries, 256, &count), QV_SUCCESS);
                    std::vector<Rgb> palette;
                    for (uint32_t i = 0; i < count; ++i)
                        palette.push_back({entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue});
                    ASSERT_FALSE(palette.empty());
                    const std::vector<uint8_t> wanted = plain_dither(pixels, size.width, size.height, palette, dither);
                    int32_t wrong = 0;
                    for (int32_t y = 0; y < size.height; ++y) {
                        void* address = nullptr;
                        ASSERT_EQ(qvk_get_row_address(&out, y, &address), QV_SUCCESS);
                        for (int32_t x = 0; x < size.width; ++x) {
                            const uint32_t got = sample(static_cast<const uint8_t*>(address), x, target.bpp);
                            const uint32_t expected = wanted[static_cast<size_t>(y * size.width + x)];
                            if (got != expected && wrong++ < 3)
                                ADD_FAILURE() << "pixel " << x << "," << y << ": index " << got << ", plain form " << expected;
                        }
                    }
                    EXPECT_EQ(wrong, 0);
                }
        }
    }
    qvp::DeleteObject(reinterpret_cast<QVHGDIOBJ>(user));
}

}  // namespace
