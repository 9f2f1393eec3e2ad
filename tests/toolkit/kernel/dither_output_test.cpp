// Every dithering's output, pixel for pixel, against a plain form of the same arithmetic with
// the ditherer's kernels and matrices: the exact nearest entry by a search of the whole
// palette (the lowest index among equals), the threshold matrices' offsets, and error
// diffusion in float with each pixel's whole error passed on in the kernel's tap order. The conversion's fast paths (inverse colour maps,
// interleaved rows, vector arithmetic) must not change a single index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "kernel_fixture.h"
#include "platform/gdi/objects.h"
#include "toolkit/kernel/colorres/dither_kernels.h"

using kerneltest::Bitmap;

namespace {

// Signed and wider than a byte, so that differences and threshold offsets can go below 0 or above
// 255 before they are clamped.
struct Rgb {
    int32_t r, g, b;
};

// A kernel's taps, as the ditherer's constants give them.
struct Kernel {
    // Borrowed from the kernel type's own constant array; nothing is copied or freed here.
    const qvt::dither::Tap* taps;
    size_t count;
    int32_t divisor;
};
template <typename K>
Kernel kernel() { return {K::taps, std::size(K::taps), K::divisor}; }

// Fills k and returns true for the error diffusions. For no dithering and the two threshold
// matrices it returns false and leaves k alone, which sends plain_dither down its second half.
bool kernel_of(uint32_t dither, Kernel& k)
{
    switch (dither) {
    case QV_DITHER_FLOYD: k = kernel<qvt::dither::Floyd>(); return true;
    case QV_DITHER_STUCKI: k = kernel<qvt::dither::Stucki>(); return true;
    case QV_DITHER_BURKES: k = kernel<qvt::dither::Burkes>(); return true;
    case QV_DITHER_SIERRA: k = kernel<qvt::dither::Sierra>(); return true;
    case QV_DITHER_STEVENSON: k = kernel<qvt::dither::Stevenson>(); return true;
    case QV_DITHER_JARVIS: k = kernel<qvt::dither::Jarvis>(); return true;
    default: return false;
    }
}

uint8_t nearest(const std::vector<Rgb>& palette, int32_t r, int32_t g, int32_t b)
{
    // The palette must not be empty, because the callers use the returned index to look up an
    // entry; the test asserts this before it calls plain_dither. It must also have at most 256
    // entries for the index to fit in a byte.
    int32_t best = 0, best_distance = INT32_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int32_t dr = r - palette[i].r, dg = g - palette[i].g, db = b - palette[i].b;
        const int32_t d = dr * dr + dg * dg + db * db;
        // A strict comparison, so an equal entry at a higher index does not replace the one
        // already found.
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
    if (Kernel k{}; kernel_of(dither, k)) {
        // Three floats for each pixel of the whole picture, so that an error can be added to any
        // later row without a rolling buffer.
        std::vector<float> errors(pixels.size() * 3, 0.f);  // received by each pixel
        // Rows run top to bottom and each from left to right, without turning round on alternate
        // rows. The order matters, since a pixel can be decided only once its earlier neighbours
        // have added their errors.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const size_t p = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                // The sum is clamped before the search and the error is measured from the clamped
                // value, so error beyond 0 or 255 is dropped and not passed on.
                const float r = clamp_level(static_cast<float>(pixels[p].r) + errors[3 * p]);
                const float g = clamp_level(static_cast<float>(pixels[p].g) + errors[3 * p + 1]);
                const float b = clamp_level(static_cast<float>(pixels[p].b) + errors[3 * p + 2]);
                // Only the search sees a rounded value. A level of 100.4 is searched as 100, but
                // against an entry of 85 it passes on an error of 15.4.
                const uint8_t index = nearest(palette, static_cast<int32_t>(r + 0.5f), static_cast<int32_t>(g + 0.5f),
                                              static_cast<int32_t>(b + 0.5f));
                out[p] = index;
                const float e[3] = {r - static_cast<float>(palette[index].r), g - static_cast<float>(palette[index].g),
                                    b - static_cast<float>(palette[index].b)};
                for (size_t i = 0; i < k.count; ++i) {
                    const qvt::dither::Tap& t = k.taps[i];
                    const int32_t tx = x + t.dx, ty = y + t.dy;
                    // There is no test for a negative row, so the taps must point to the current
                    // row or below it.
                    if (tx < 0 || tx >= width || ty >= height)
                        continue;  // off the picture: lost
                    // The division comes before the multiplication by the error. Floats added or
                    // multiplied in another order can round differently, and one changed index
                    // spreads to the pixels after it.
                    const float share = static_cast<float>(t.weight) / static_cast<float>(k.divisor);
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
        // At least 2, so that the division by per_channel - 1 below cannot be a division by zero.
        const double n = std::max<double>(static_cast<double>(palette.size()), 2);
        // A grey palette spends all its entries on one scale, while a colour palette shares them
        // among three channels. With 256 colours the cube root is 6.35, rounded to 6 levels, and
        // the spread is 255 / 5 = 51; with 16 greys it is 255 / 15 = 17.
        const double per_channel = gray ? n : std::max(2.0, std::round(std::cbrt(n)));
        spread = static_cast<int32_t>(255.0 / (per_channel - 1));
    }
    // Without dithering this picks the Bayer matrix too, but the offset is then 0 and the matrix
    // is not read.
    const auto& matrix = dither == QV_DITHER_CLUSTERED ? qvt::dither::kClustered : qvt::dither::kBayer;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            // With a spread of 51 a matrix value of 0 gives 51 / 128 - 25 = -25, and 63 gives 6477
            // / 128 - 25 = 25. These are integer divisions, so their order is part of the expected
            // result. The masks with 7 repeat the 8 by 8 matrix over the picture.
            const int32_t offset = ordered ? ((2 * matrix[y & 7][x & 7] + 1) * spread) / 128 - spread / 2 : 0;  // -spread/2 .. +spread/2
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
    // The fixed seed gives the same picture for a given size on each run.
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // One draw per pixel, from -12 to 12, shared by the three channels.
            const int32_t grain = static_cast<int32_t>(next() % 25) - 12;
            const auto at = [grain](double v) { return std::clamp(static_cast<int32_t>(v) + grain, 0, 255); };
            // Red runs from -20 to about 280 across the picture, so both of its ends are clipped.
            // Blue jumps between 10 and 250 in blocks of 8 by 5, and the grain can push it to 0 or
            // 255.
            Rgb c{at(x * 300.0 / width - 20), at(128 + 120 * std::sin(y / 4.0 + x / 9.0)), at((x / 8 + y / 5) % 2 ? 250 : 10)};
            // Scattered diagonal pixels get a random colour. Braces evaluate their values from
            // left to right, so the three draws land in the same channels with any compiler.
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
    // Entries 200 to 255 copy ones from the first 200, so a tie between equal colours is certain
    // to exist.
    for (int i = 0; i < 256; ++i)
        entries[i] = i < 200 ? QVRGBQUAD{uint8_t(next()), uint8_t(next()), uint8_t(next()), 0} : entries[next() % 200];
    // The holder is gone when the function returns, while the palette handle stays in use; the
    // caller tests it for null and deletes it.
    Bitmap holder(1, 1, 8, QV_ORDER_BGR);
    qvk_set_palette_entries(&holder, entries, 256);
    return qvk_bitmap_palette(&holder);
}

uint32_t sample(const uint8_t* row, int32_t x, int32_t bits)
{
    // Samples are packed from the high end of each byte. At 4 bits, x = 3 starts at bit 12, which
    // is byte 1 with a shift of 0, its low half. At 1 bit, x = 10 is byte 1 with a shift of 5. The
    // depth must divide 8, so that no sample crosses a byte.
    const int32_t bit = x * bits;
    return (row[bit >> 3] >> (8 - bits - (bit & 7))) & ((1u << bits) - 1);
}

struct Target {
    const char* name;
    int32_t bpp;
    // The palette flag alone; the loop adds each dithering to it.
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
    // At 1 bit a width of 67 leaves a partly used last byte. In the 1 by 2 picture any tap that
    // points sideways falls outside.
    for (const Size size : {Size{67, 29}, Size{3, 7}, Size{1, 2}}) {
        const std::vector<Rgb> pixels = test_picture(size.width, size.height);
        // The wanted indexes come from the same pixels for both byte orders, so swapping red and
        // blue anywhere in the conversion shows up as wrong pixels.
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
                    // The plain form gets the palette that the conversion stored. The choice of an
                    // optimised palette is therefore not judged here, only the mapping to it.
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
                            // Each mismatch is counted but only the first three are reported,
                            // because one wrong index in a diffusion can upset many later pixels.
                            if (got != expected && wrong++ < 3)
                                ADD_FAILURE() << "pixel " << x << "," << y << ": index " << got << ", plain form " << expected;
                        }
                    }
                    EXPECT_EQ(wrong, 0);
                }
        }
    }
    // One handle served all the user palette conversions, so it is deleted only after the last of
    // them.
    qvp::DeleteObject(reinterpret_cast<QVHGDIOBJ>(user));
}

}  // namespace
