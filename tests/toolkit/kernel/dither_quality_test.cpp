// Error diffusion against a plain scalar Floyd-Steinberg to the same palette: the mean colour
// of flat areas, and the blurred PSNR and mean shift of a photo-like picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kernel_fixture.h"
#include "support/plain_floyd_steinberg.h"

using kerneltest::Bitmap;

namespace {

using qvtest::PaletteRgb;

// A converted picture without its row padding: one index per pixel, row after row, and the palette
// those indexes refer to.
struct Dithered {
    std::vector<uint8_t> indexes;
    std::vector<PaletteRgb> palette;
};

// Converts width x height (r, g, b) pixels to 8 bits with `flags` and reads the result back.
Dithered convert(const std::vector<uint8_t>& rgb, int32_t width, int32_t height, uint32_t flags)
{
    // The RGB order matches the byte order of the input, so a row can be copied without swapping
    // channels.
    Bitmap src(width, height, 24, QV_ORDER_RGB);
    for (int32_t y = 0; y < height; ++y) {
        void* row = nullptr;
        EXPECT_EQ(qvk_get_row_address(&src, y, &row), QV_SUCCESS);
        // Each row's address is asked for separately, because the bitmap's rows need not follow
        // one another without a gap as those of the input do.
        std::memcpy(row, &rgb[3 * static_cast<size_t>(y) * static_cast<size_t>(width)], 3 * static_cast<size_t>(width));
    }
    Bitmap out;
    EXPECT_EQ(qvk_color_resolution(&out, &src, 164, 8, flags, 0, nullptr, 0, 0, 0), QV_SUCCESS);
    Dithered d;
    uint32_t count = 0;
    QVRGBQUAD entries[256] = {};
    EXPECT_EQ(qvk_get_palette_entries(&out, entries, 256, &count), QV_SUCCESS);
    // Only the entries reported by the call are kept, so the palette's size is the real number of
    // colours.
    for (uint32_t i = 0; i < count; ++i)
        d.palette.push_back({entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue});
    for (int32_t y = 0; y < height; ++y) {
        void* row = nullptr;
        EXPECT_EQ(qvk_get_row_address(&out, y, &row), QV_SUCCESS);
        const auto* p = static_cast<const uint8_t*>(row);
        d.indexes.insert(d.indexes.end(), p, p + width);
    }
    return d;
}

double worst_shift(const std::array<double, 3>& means, const std::array<double, 3>& wanted)
{
    // The largest difference of the three channels, without its sign, so a shift up in one channel
    // cannot hide a shift down in another.
    double worst = 0;
    for (size_t k = 0; k < 3; ++k)
        worst = std::max(worst, std::fabs(means[k] - wanted[k]));
    return worst;
}

// Each channel's mean inside a border of `margin` pixels (where the diffusion starts
// without errors from outside, the image's edges lean toward the nearest palette colour).
std::array<double, 3> inner_means(const std::vector<uint8_t>& rgb, int32_t side, int32_t margin)
{
    // The picture is square with 3 bytes per pixel, and twice the margin must be less than the
    // side or nothing is left to average. With the values used below, 480 by 480 pixels remain.
    std::vector<uint8_t> inner;
    for (int32_t y = margin; y < side - margin; ++y) {
        const auto row = rgb.begin() + 3 * static_cast<std::ptrdiff_t>(y) * side;
        inner.insert(inner.end(), row + 3 * margin, row + 3 * (side - margin));
    }
    return qvtest::channel_means(inner);
}

TEST(KernelDither, ErrorDiffusionKeepsTheMeanOfFlatColours)
{
    // Flat colours inside the 3-3-2 palette's range, rgb(130, 130, 130) among them (its blue
    // lies between the levels 85 and 170).
    constexpr int32_t kSide = 512, kMargin = 16;
    const PaletteRgb colours[] = {{130, 130, 130}, {10, 200, 77}, {250, 5, 128}, {36, 37, 38}, {200, 100, 50}};
    double worst = 0;
    for (const uint32_t dither : {QV_DITHER_FLOYD, QV_DITHER_STUCKI, QV_DITHER_BURKES, QV_DITHER_SIERRA,
                                  QV_DITHER_STEVENSON, QV_DITHER_JARVIS}) {
        for (const PaletteRgb& c : colours) {
            SCOPED_TRACE(testing::Message() << "dither 0x" << std::hex << dither << std::dec << " colour " << int{c[0]}
                                            << "," << int{c[1]} << "," << int{c[2]});
            // Interleaved bytes, so i % 3 in the loop below gives red, green and blue in turn.
            std::vector<uint8_t> flat(3 * kSide * kSide);
            for (size_t i = 0; i < flat.size(); ++i)
                flat[i] = c[i % 3];
            const Dithered d = convert(flat, kSide, kSide, QV_PAL_FIXED | dither);
            const double shift = worst_shift(inner_means(qvtest::palette_colours(d.indexes, d.palette), kSide, kMargin),
                                             {double(c[0]), double(c[1]), double(c[2])});
            // Over the 230400 inner pixels a shift of 0.1 level is a total of 23040 levels in a
            // channel, so even a small steady loss of error would fail.
            EXPECT_LE(shift, 0.1);
            worst = std::max(worst, shift);
        }
    }
    // Printed for the record; only the limit inside the loop decides the result.
    std::printf("worst mean shift of a flat colour: %.3f levels\n", worst);
}

// A photo-like picture: smooth shading, fine texture, grain and hard-edged shapes.
std::vector<uint8_t> photo_like(int32_t width, int32_t height)
{
    std::vector<uint8_t> rgb(3 * static_cast<size_t>(width) * static_cast<size_t>(height));
    // The generator below is an xorshift, which would stay at 0 for good if it started there.
    uint32_t seed = 2463534242u;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // The commas fix the order of the three steps. It is run once per pixel, whatever the
            // picture's content.
            seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
            // From -8 to 8, added equally to all three channels, so it changes the brightness more
            // than the hue.
            const double grain = static_cast<double>(seed % 17) - 8.0;
            // The picture is cut into blocks of 48 by 40, and each block whose column and row
            // numbers add up to a multiple of 5 becomes a shape with more green and less blue.
            const bool shape = (x / 48 + y / 40) % 5 == 0;
            const double v[3] = {128 + 90 * std::sin(x / 37.0) * std::cos(y / 23.0) + 20 * std::sin(x / 3.0 + y / 5.0),
                                 100 + 80 * std::cos((x + y) / 51.0) + (shape ? 60 : 0),
                                 140 + 100 * std::sin(y / 29.0 - x / 71.0) - (shape ? 70 : 0)};
            // The clamp is needed before the cast to a byte: blue can fall to 140 - 100 - 70 - 8 =
            // -38, and converting a negative double to an unsigned type is undefined.
            for (int k = 0; k < 3; ++k)
                rgb[3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) + static_cast<size_t>(k)] =
                    static_cast<uint8_t>(std::clamp(v[k] + grain, 0.0, 255.0));
        }
    return rgb;
}

TEST(KernelDither, FloydSteinbergIsAsGoodAsThePlainFormToTheSamePalette)
{
    constexpr int32_t kWidth = 384, kHeight = 256;
    const std::vector<uint8_t> picture = photo_like(kWidth, kHeight);
    const std::array<double, 3> source_means = qvtest::channel_means(picture);
    for (const uint32_t palette : {QV_PAL_FIXED, QV_PAL_OPTIMIZED}) {
        SCOPED_TRACE(palette == QV_PAL_FIXED ? "3-3-2 palette" : "optimised palette");
        const Dithered ours = convert(picture, kWidth, kHeight, palette | QV_DITHER_FLOYD);
        const std::vector<uint8_t> ours_rgb = qvtest::palette_colours(ours.indexes, ours.palette);
        // The plain form is given the palette that the conversion chose, so the two results differ
        // only by their diffusion and not by their colours.
        const std::vector<uint8_t> plain_rgb =
            qvtest::palette_colours(qvtest::plain_floyd_steinberg(picture, kWidth, kHeight, ours.palette), ours.palette);
        // The blur averages neighbouring pixels, much as the eye does, so the fine dither pattern
        // itself counts for less than a wrong local colour.
        const double ours_psnr = qvtest::blurred_psnr(picture, ours_rgb, kWidth, kHeight);
        const double plain_psnr = qvtest::blurred_psnr(picture, plain_rgb, kWidth, kHeight);
        const double ours_shift = worst_shift(qvtest::channel_means(ours_rgb), source_means);
        const double plain_shift = worst_shift(qvtest::channel_means(plain_rgb), source_means);
        std::printf("%s: blurred PSNR %.2f dB (plain %.2f dB), worst mean shift %.3f (plain %.3f)\n",
                    palette == QV_PAL_FIXED ? "3-3-2" : "optimised", ours_psnr, plain_psnr, ours_shift, plain_shift);
        // The conversion may be better by any amount but worse by no more than 0.05 dB, and its
        // mean may shift by at most 0.05 level more than the plain form's.
        EXPECT_GE(ours_psnr, plain_psnr - 0.05);
        EXPECT_LE(ours_shift, plain_shift + 0.05);
    }
}

// With error diffusion the optimised palette is fitted to the colours the diffusion asks for:
// better on the eye (blurred) and in the mean than the same diffusion to the palette chosen
// for the source alone (the one an undithered conversion gets), and no worse pixel by pixel.
TEST(KernelDither, OptimisedPaletteIsFittedToTheDiffusion)
{
    constexpr int32_t kWidth = 384, kHeight = 256;
    const std::vector<uint8_t> picture = photo_like(kWidth, kHeight);
    const std::array<double, 3> source_means = qvtest::channel_means(picture);
    const Dithered fitted = convert(picture, kWidth, kHeight, QV_PAL_OPTIMIZED | QV_DITHER_FLOYD);
    // Only the palette of this conversion is used. Its undithered indexes are dropped, and the
    // picture is diffused again to that palette below.
    const Dithered unfitted = convert(picture, kWidth, kHeight, QV_PAL_OPTIMIZED | QV_DITHER_NONE);
    const std::vector<uint8_t> fitted_rgb = qvtest::palette_colours(fitted.indexes, fitted.palette);
    const std::vector<uint8_t> unfitted_rgb = qvtest::palette_colours(
        qvtest::plain_floyd_steinberg(picture, kWidth, kHeight, unfitted.palette), unfitted.palette);
    const double fitted_blurred = qvtest::blurred_psnr(picture, fitted_rgb, kWidth, kHeight);
    const double unfitted_blurred = qvtest::blurred_psnr(picture, unfitted_rgb, kWidth, kHeight);
    // Measured without a blur, where the dither pattern counts in full as error.
    const double fitted_psnr = qvtest::psnr(picture, fitted_rgb);
    const double unfitted_psnr = qvtest::psnr(picture, unfitted_rgb);
    const double fitted_shift = worst_shift(qvtest::channel_means(fitted_rgb), source_means);
    const double unfitted_shift = worst_shift(qvtest::channel_means(unfitted_rgb), source_means);
    std::printf("fitted palette: blurred PSNR %.2f dB (unfitted %.2f), PSNR %.2f dB (unfitted %.2f), mean shift %.3f (unfitted %.3f)\n",
                fitted_blurred, unfitted_blurred, fitted_psnr, unfitted_psnr, fitted_shift, unfitted_shift);
    // The fitted palette must win by at least half a decibel after the blur. The other two limits
    // allow a small loss, since they only guard against paying for that gain elsewhere.
    EXPECT_GT(fitted_blurred, unfitted_blurred + 0.5);
    EXPECT_GE(fitted_psnr, unfitted_psnr - 0.05);
    EXPECT_LE(fitted_shift, unfitted_shift + 0.02);
}

}  // namespace
