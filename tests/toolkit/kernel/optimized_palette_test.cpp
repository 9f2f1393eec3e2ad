// The optimised palette through the conversion export, at the depths a host asks for: images
// with no more colours than the palette holds get exactly those (and every pixel keeps its
// colour, dithered or not); others get at most 2^bpp colours, each once; the same image
// always gives the same result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "kernel_fixture.h"

using kerneltest::Bitmap;

namespace {

using Painter = std::function<QVCOLORREF(int32_t x, int32_t y)>;

// Derives a pseudo-random value from the coordinates alone. Unsigned arithmetic wraps on overflow,
// so a pixel gets the same value in every run, and the noise images can be painted again exactly.
uint32_t hash(int32_t x, int32_t y)
{
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    // A product carries bits only upwards, so the high bits are folded down first; otherwise the
    // low bytes of the final product would not depend on them.
    h ^= h >> 13;
    return h * 2654435761u;
}

struct Result {
    std::vector<QVCOLORREF> palette;
    std::vector<QVCOLORREF> pixels;
};

// Converts `src` to an optimised palette at `bpp` bits and reads everything back through the
// exports, as colours rather than indexes. The checks are EXPECTs because gtest's ASSERT macros
// return without a value and cannot stand in a function that answers one.
Result convert(QvBitmap* src, int32_t bpp, uint32_t dither)
{
    // Goes in with only its size field set; the width and height used below are those the
    // conversion wrote. The destructor frees the bitmap on return, so the result holds copies.
    Bitmap out;
    Result r;
    EXPECT_EQ(qvk_color_resolution(&out, src, 164, bpp, QV_PAL_OPTIMIZED | dither, 0, nullptr, 0, 0, 0), QV_SUCCESS);
    // 256 entries hold the largest palette asked for here, that of 8 bits.
    QVRGBQUAD entries[256] = {};
    uint32_t count = 0;
    EXPECT_EQ(qvk_get_palette_entries(&out, entries, 256, &count), QV_SUCCESS);
    for (uint32_t i = 0; i < count; ++i)
        r.palette.push_back(QV_RGB(entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue));
    // Row by row from the left, the order in which the tests paint, so the vectors compare element
    // by element.
    for (int32_t y = 0; y < out->height; ++y)
        for (int32_t x = 0; x < out->width; ++x) {
            QVCOLORREF c = 0;
            EXPECT_EQ(qvk_get_pixel(&out, y, x, &c, nullptr), QV_SUCCESS);
            r.pixels.push_back(c);
        }
    return r;
}

bool is_grey(QVCOLORREF c) { return QV_GetRValue(c) == QV_GetGValue(c) && QV_GetGValue(c) == QV_GetBValue(c); }

TEST(KernelOptimizedPalette, ColoursDepthsAndSizes)
{
    struct Case {
        const char* what;
        int32_t width, height, bpp;
        Painter paint;
    };
    // The painter of the five-colour case refers to this array, so it has to outlive `cases`. With
    // a width of 50, x / 10 runs from 0 to 4.
    const QVCOLORREF five[] = {QV_RGB(200, 30, 40), QV_RGB(10, 180, 90), QV_RGB(20, 40, 220), QV_RGB(250, 250, 10), QV_RGB(90, 90, 90)};
    // The cases lie on both sides of the limit: 16 colours at 4 bits and 256 at 8 bits fill the
    // palette exactly, while 257 colours at 8 bits and six at 2 bits do not fit.
    const Case cases[] = {
        {"1 x 1", 1, 1, 8, [](int32_t, int32_t) { return QV_RGB(12, 34, 56); }},
        {"1 x 1 at 1 bit", 1, 1, 1, [](int32_t, int32_t) { return QV_RGB(200, 100, 0); }},
        {"five flat colours at 4 bits", 50, 4, 4, [&](int32_t x, int32_t) { return five[x / 10]; }},
        // Neighbours that share one cell of a coarse histogram must stay apart.
        {"256 colours of one 8 x 4 x 8 cube", 16, 16, 8,
         [](int32_t x, int32_t y) { const int32_t i = y * 16 + x; return QV_RGB(100 + (i & 7), 60 + ((i >> 3) & 3), 8 + (i >> 5)); }},
        {"200 greys in colour", 200, 2, 8, [](int32_t x, int32_t) { return QV_RGB(x + 20, x + 20, x + 20); }},
        {"two colours at 1 bit", 7, 5, 1, [](int32_t x, int32_t y) { return (x + y) % 2 ? QV_RGB(0, 0, 255) : QV_RGB(255, 255, 0); }},
        {"16 colours at 4 bits", 16, 3, 4, [](int32_t x, int32_t) { return QV_RGB(x * 16, 255 - x * 8, 128); }},
        {"six colours at 2 bits", 3, 2, 2, [](int32_t x, int32_t y) { return QV_RGB(x * 100, y * 200, 50); }},
        {"257 colours at 8 bits", 257, 1, 8, [](int32_t x, int32_t) { return QV_RGB(x % 256, (x * 7) % 256, x / 2); }},
        {"grey gradient at 4 bits", 256, 4, 4, [](int32_t x, int32_t) { return QV_RGB(x, x, x); }},
        {"noise at 1 bit", 40, 30, 1, [](int32_t x, int32_t y) { const uint32_t h = hash(x, y); return QV_RGB(h >> 24, h >> 16, h >> 8); }},
        {"noise at 8 bits", 64, 64, 8, [](int32_t x, int32_t y) { const uint32_t h = hash(x, y); return QV_RGB(h >> 24, h >> 16, h >> 8); }},
    };
    for (const Case& c : cases) {
        Bitmap src(c.width, c.height, 24, QV_ORDER_BGR);
        ASSERT_EQ(src.alloc_rc, QV_SUCCESS);
        std::set<QVCOLORREF> colours;
        std::vector<QVCOLORREF> painted;
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x) {
                const QVCOLORREF colour = c.paint(x, y);
                ASSERT_EQ(qvk_put_pixel(&src, y, x, colour), QV_SUCCESS);
                colours.insert(colour);
                painted.push_back(colour);
            }
        const bool grey = std::all_of(colours.begin(), colours.end(), is_grey);
        // The number of entries `bpp` bits can address: 2, 4, 16 or 256.
        const uint32_t room = 1u << c.bpp;
        for (const uint32_t dither : {uint32_t{QV_DITHER_NONE}, uint32_t{QV_DITHER_FLOYD}}) {
            SCOPED_TRACE(testing::Message() << c.what << (dither == QV_DITHER_NONE ? ", no dithering" : ", Floyd-Steinberg"));
            const Result r = convert(&src, c.bpp, dither);
            const std::set<QVCOLORREF> entries(r.palette.begin(), r.palette.end());
            // The set drops duplicates, so the sizes agree only if each entry is there once.
            EXPECT_EQ(entries.size(), r.palette.size()) << "an entry twice";
            EXPECT_LE(r.palette.size(), room);
            // An image that fits must get its own colours and no filler: five colours at 4 bits
            // give five entries, not 16. Dithering must change nothing either, since an exact
            // match leaves no error to spread.
            if (colours.size() <= room) {
                EXPECT_EQ(entries, colours);
                EXPECT_EQ(r.pixels, painted);
            } else {
                // The reduction may stop short of a full palette, but not below half: 128 entries
                // for the noise at 8 bits, 8 for the grey gradient at 4.
                EXPECT_GE(r.palette.size(), room / 2) << "entries left unused";
            }
            if (grey) {
                EXPECT_TRUE(std::all_of(r.palette.begin(), r.palette.end(), is_grey));
            }
            // The second run must repeat the order of the entries too, as the palettes are
            // compared as vectors.
            const Result again = convert(&src, c.bpp, dither);
            EXPECT_EQ(again.palette, r.palette);
            EXPECT_EQ(again.pixels, r.pixels);
        }
    }
}

// 16 well-separated colours with a little grain each: 16 entries, every pixel mapped to
// within the grain of its own colour.
TEST(KernelOptimizedPalette, FindsTheCentresOfGrainyColours)
{
    constexpr int32_t kSide = 64, kGrain = 4;
    const auto centre = [](int32_t x, int32_t y) {
        // Tiles of 16 x 16 pixels, numbered 0 to 15. Pixel (20, 40) lies in tile 2 * 4 + 1 = 9,
        // whose centre is red 200, green 50, blue 30 + 70 * 2 = 170.
        const int32_t i = (y / 16) * 4 + x / 16;
        return QV_RGB((i & 1) ? 200 : 50, (i & 2) ? 200 : 50, 30 + 70 * (i >> 2));
    };
    Bitmap src(kSide, kSide, 24, QV_ORDER_BGR);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const QVCOLORREF c = centre(x, y);
            const uint32_t h = hash(x, y);
            // Adds -4 to 4 to a level, from different hash bits for each channel. The centres lie
            // between 30 and 240, so the sum stays within a byte.
            const auto grainy = [&](uint8_t level, int shift) {
                return static_cast<uint8_t>(level + static_cast<int32_t>((h >> shift) % (2 * kGrain + 1)) - kGrain);
            };
            ASSERT_EQ(qvk_put_pixel(&src, y, x, QV_RGB(grainy(QV_GetRValue(c), 0), grainy(QV_GetGValue(c), 8), grainy(QV_GetBValue(c), 16))),
                      QV_SUCCESS);
        }
    const Result r = convert(&src, 4, QV_DITHER_NONE);
    EXPECT_EQ(r.palette.size(), 16u);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const QVCOLORREF got = r.pixels[static_cast<size_t>(y * kSide + x)], want = centre(x, y);
            // The comparison is with the centre, not the grainy pixel. Two centres differ by at
            // least 70 in some channel, so a limit of 8 still exposes a pixel mapped to a
            // neighbouring cluster.
            ASSERT_LE(std::abs(QV_GetRValue(got) - QV_GetRValue(want)), 2 * kGrain) << x << "," << y;
            ASSERT_LE(std::abs(QV_GetGValue(got) - QV_GetGValue(want)), 2 * kGrain) << x << "," << y;
            ASSERT_LE(std::abs(QV_GetBValue(got) - QV_GetBValue(want)), 2 * kGrain) << x << "," << y;
        }
}

}  // namespace
