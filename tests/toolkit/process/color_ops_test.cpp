// Hue, saturation and the channel mixers against an independent HSL formulation and the
// weighted sums computed here in double precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "process_fixture.h"

namespace processtest {
namespace {

// Greys have h and s 0. The tests may push h outside 0..360; from_hsl wraps it.
struct Hsl {
    double h, s, l;  // h in degrees 0..360, s and l 0..1
};

// The textbook conversions (Foley and van Dam), written independently of the library.
Hsl to_hsl(const Rgb& c, double m)
{
    // `m` is the full level of a channel, so the formulas work on 0..1 whatever the depth.
    const double r = c[0] / m, g = c[1] / m, b = c[2] / m;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2;
    // Without this exit a grey would divide by a zero range below.
    if (mx == mn)
        return {0, 0, l};
    const double d = mx - mn;
    const double s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    // Counts in sixths of the circle from the largest channel. (1, 0.5, 0) gives 0.5, or 30
    // degrees. If red leads and blue exceeds green the quotient is negative, and the 6 lifts it:
    // (1, 0, 0.5) gives 5.5, or 330 degrees.
    double h = mx == r ? (g - b) / d + (g < b ? 6 : 0) : (mx == g ? (b - r) / d + 2 : (r - g) / d + 4);
    return {h * 60, s, l};
}

// The level of one channel at place `t` on the circle, taken as 0..1: it climbs from p to q in the
// first sixth, stays at q up to a half, falls back to p by two thirds and remains there.
double hue_to_channel(double p, double q, double t)
{
    // One turn is enough, as `t` is a hue in 0..1 moved by at most a third.
    t = t < 0 ? t + 1 : (t > 1 ? t - 1 : t);
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

Rgb from_hsl(Hsl c, double m)
{
    // With no saturation all three channels stay at the lightness.
    double r = c.l, g = c.l, b = c.l;
    if (c.s > 0) {
        const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
        const double p = 2 * c.l - q;
        // std::fmod keeps the sign of its argument, so a whole turn is added first; the lowest hue
        // the tests produce, -180, becomes 0.5. For 30 degrees, l 0.5 and s 1, q is 1 and p is 0,
        // and the channels come out as 1, 0.5 and 0.
        const double h = std::fmod(c.h / 360 + 1, 1.0);
        r = hue_to_channel(p, q, h + 1.0 / 3);
        g = hue_to_channel(p, q, h);
        b = hue_to_channel(p, q, h - 1.0 / 3);
    }
    return {int32_t(std::lround(r * m)), int32_t(std::lround(g * m)), int32_t(std::lround(b * m))};
}

const std::vector<Format> colour_formats()
{
    std::vector<Format> out;
    for (const Format& f : all_formats())
        if (!f.grey())
            out.push_back(f);
    return out;
}

// The largest difference allowed per channel. Pixels of 16 bits keep only a few bits of each
// channel, so a stored level can lie several steps from the computed one.
int32_t tolerance(const Format& f) { return f.bpp == 16 ? 9 : (f.bpp >= 48 ? 2 : 1); }

// Compares row 0 with `want` applied to the colours from before the operation, so it suits images
// one row high. `want` may answer values out of range; they are clamped here, to 255 for palette
// formats and to the format's own maximum otherwise.
void expect_colors(Bitmap& b, const std::vector<Rgb>& before, const std::function<Rgb(const Rgb&)>& want)
{
    for (int32_t x = 0; x < b.rec.width; ++x) {
        const Rgb w = want(before[x]);
        const Rgb got = b.get(x, 0);
        for (int c = 0; c < 3; ++c)
            ASSERT_NEAR(got[c], std::clamp(w[c], 0, b.format.palette() ? 255 : b.format.max()), tolerance(b.format))
                << "pixel " << x << " channel " << c << " from " << before[x][0] << "," << before[x][1] << ","
                << before[x][2];
    }
}

TEST(ProcessColorOps, HueRotatesKeepingSaturationAndLightness)
{
    // 180 and -180 are the same rotation, and the negative angles take the hue below zero.
    for (const Format& f : colour_formats())
        for (const int32_t degrees : {30, -75, 180, -180, 120}) {
            SCOPED_TRACE(std::string(f.name) + " hue " + std::to_string(degrees));
            Bitmap b(83, 1, f);
            const std::vector<Rgb> before = fill_samples(b);
            ASSERT_EQ(qvip_hue(&b, degrees), QV_SUCCESS);
            const double m = f.palette() ? 255 : f.max();
            expect_colors(b, before, [&](const Rgb& c) {
                Hsl h = to_hsl(c, m);
                h.h += degrees;
                return from_hsl(h, m);
            });
        }
}

TEST(ProcessColorOps, SaturationScalesHslSaturationClampedAtFull)
{
    // The value is in thousandths added to a factor of 1: -1000 removes all colour, -400 leaves
    // 0.6 of the saturation, and 1000 doubles it, which is where the clamp at 1 matters.
    for (const Format& f : colour_formats())
        for (const int32_t value : {-1000, -400, 350, 1000}) {
            SCOPED_TRACE(std::string(f.name) + " saturation " + std::to_string(value));
            Bitmap b(83, 1, f);
            const std::vector<Rgb> before = fill_samples(b);
            ASSERT_EQ(qvip_saturation(&b, value), QV_SUCCESS);
            const double m = f.palette() ? 255 : f.max();
            expect_colors(b, before, [&](const Rgb& c) {
                Hsl h = to_hsl(c, m);
                h.s = std::min(1.0, h.s * (1 + value / 1000.0));
                return from_hsl(h, m);
            });
        }
}

TEST(ProcessColorOps, GreyPixelsAndGreyImagesHaveNoHue)
{
    // Hue and saturation cannot alter a grey, and weights that sum to 1000 give the same grey
    // back, so the bytes must be identical after all three calls.
    for (const Format& f : all_formats()) {
        if (!f.grey())
            continue;
        Bitmap b(50, 1, f);
        fill_samples(b);
        const std::vector<uint8_t> before = b.bytes();
        ASSERT_EQ(qvip_hue(&b, 90), QV_SUCCESS);
        ASSERT_EQ(qvip_saturation(&b, 1000), QV_SUCCESS);
        ASSERT_EQ(qvip_gray_scale(&b, 200, 300, 500), QV_SUCCESS);
        EXPECT_EQ(b.bytes(), before) << f.name;
    }
}

TEST(ProcessColorOps, GreyScaleIsTheWeightedSum)
{
    for (const Format& f : colour_formats()) {
        SCOPED_TRACE(f.name);
        for (const Rgb w : {Rgb{299, 587, 114}, Rgb{1000, 0, 0}, Rgb{333, 333, 334}}) {
            Bitmap b(83, 1, f);
            const std::vector<Rgb> before = fill_samples(b);
            ASSERT_EQ(qvip_gray_scale(&b, w[0], w[1], w[2]), QV_SUCCESS);
            expect_colors(b, before, [&](const Rgb& c) {
                // The weights are thousandths. Colour (100, 200, 50) with 299, 587, 114 gives
                // 153000 / 1000 = 153.
                const int32_t g = int32_t(std::lround((w[0] * c[0] + w[1] * c[1] + w[2] * c[2]) / 1000.0));
                return Rgb{g, g, g};
            });
        }
    }
}

TEST(ProcessColorOps, ColoredGreyMovesEachChannelFromTheGrey)
{
    for (const Format& f : colour_formats()) {
        SCOPED_TRACE(f.name);
        // A factor of 0 puts the channel on the grey, 500 halfway to it, 1000 leaves it alone, and
        // a negative one moves it to the other side: with grey 153, a channel of 100 at -1000
        // becomes 153 + 53 = 206.
        for (const Rgb k : {Rgb{500, 500, 500}, Rgb{0, 0, 0}, Rgb{-1000, 250, 1000}}) {
            Bitmap b(83, 1, f);
            const std::vector<Rgb> before = fill_samples(b);
            ASSERT_EQ(qvip_colored_gray(&b, 299, 587, 114, k[0], k[1], k[2]), QV_SUCCESS);
            expect_colors(b, before, [&](const Rgb& c) {
                const double g = (299.0 * c[0] + 587.0 * c[1] + 114.0 * c[2]) / 1000.0;
                Rgb out{};
                for (int i = 0; i < 3; ++i)
                    out[i] = int32_t(std::lround(g + (c[i] - g) * k[i] / 1000.0));
                return out;
            });
        }
    }
}

TEST(ProcessColorOps, BalanceColorsMixesChannels)
{
    // The blue weights sum to 1.5, so bright pixels exceed the range and the result has to
    // saturate.
    const QvChannelWeights red{28, 0.5, 0.3, 0.2}, green{28, 0.0, 1.0, 0.0}, blue{28, 0.9, 0.0, 0.6};
    for (const Format& f : colour_formats()) {
        SCOPED_TRACE(f.name);
        Bitmap b(83, 1, f);
        const std::vector<Rgb> before = fill_samples(b);
        ASSERT_EQ(qvip_balance_colors(&b, &red, &green, &blue), QV_SUCCESS);
        expect_colors(b, before, [&](const Rgb& c) {
            const auto mix = [&](const QvChannelWeights& w) {
                return int32_t(std::lround(w.red * c[0] + w.green * c[1] + w.blue * c[2]));
            };
            return Rgb{mix(red), mix(green), mix(blue)};
        });
    }
    // A grey image stores the luminance of the mixed channels.
    Bitmap g(1, 1, Format{8, QV_ORDER_GRAY, 0, "grey8"});
    g.set(0, 0, {100, 0, 0});
    ASSERT_EQ(qvip_balance_colors(&g, &red, &green, &blue), QV_SUCCESS);
    // A grey level of 100 counts as (100, 100, 100). The mixes give 100, 100 and 1.5 * 100 = 150,
    // whose luminance is about 105.7.
    EXPECT_NEAR(g.get(0, 0)[0], 0.299 * 100 + 0.587 * 100 + 0.114 * 150, 1);
}

// The mixers work in blocks of pixels on 24- and 32-bit rows: every width around a block
// edge gives the formula's result, the fourth byte of 32-bit pixels and the padding after
// each row stay as they were, and no row bleeds into the next.
TEST(ProcessColorOps, GreyScaleIsRoundedToNearestForEveryColour)
{
    // Every 24-bit colour once (a width that leaves a tail after the blocks), in both pixel
    // sizes and byte orders, against the exact integer rounding.
    constexpr int32_t kWidth = 4099, kHeight = (1 << 24) / kWidth + 1;
    const Format formats[] = {{24, QV_ORDER_BGR, 0, "bgr24"}, {32, QV_ORDER_RGB, 0, "rgb32"}};
    for (const Format& f : formats) {
        for (const Rgb w : {Rgb{299, 587, 114}, Rgb{0, 1, 999}, Rgb{333, 333, 334}}) {
            SCOPED_TRACE(testing::Message() << f.name << " weights " << w[0] << "," << w[1] << "," << w[2]);
            Bitmap b(kWidth, kHeight, f);
            ASSERT_EQ(b.rc, QV_SUCCESS);
            // `r` is the byte of red within the pixel and 2 - r that of blue; green is byte 1 in
            // both orders.
            const int32_t step = f.bpp / 8, r = f.order == QV_ORDER_RGB ? 0 : 2;
            // The image has 4099 x 4094 pixels, 4090 more than there are colours. The mask wraps
            // those round to the first colours again. Filling and checking both call this, so no
            // copy of the image is kept.
            const auto colour = [](int32_t x, int32_t y) { return static_cast<uint32_t>(y * kWidth + x) & 0xFFFFFF; };
            for (int32_t y = 0; y < kHeight; ++y) {
                uint8_t* line = b.row(y);
                for (int32_t x = 0; x < kWidth; ++x) {
                    const uint32_t c = colour(x, y);
                    uint8_t* p = line + static_cast<ptrdiff_t>(x) * step;
                    p[r] = static_cast<uint8_t>(c >> 16), p[1] = static_cast<uint8_t>(c >> 8), p[2 - r] = static_cast<uint8_t>(c);
                }
            }
            ASSERT_EQ(qvip_gray_scale(&b, w[0], w[1], w[2]), QV_SUCCESS);
            int64_t wrong = 0;
            for (int32_t y = 0; y < kHeight; ++y) {
                const uint8_t* line = b.row(y);
                for (int32_t x = 0; x < kWidth; ++x) {
                    const uint32_t c = colour(x, y);
                    const int32_t sum = w[0] * int32_t(c >> 16) + w[1] * int32_t(c >> 8 & 0xFF) + w[2] * int32_t(c & 0xFF);
                    // Adding 500 rounds halves up: 152499 gives 152 and 152500 gives 153. Each set
                    // of weights sums to 1000, so the result cannot pass 255.
                    const auto want = static_cast<uint8_t>((sum + 500) / 1000);
                    const uint8_t* p = line + static_cast<ptrdiff_t>(x) * step;
                    if (p[0] != want || p[1] != want || p[2] != want) {
                        // Only the first wrong colour is printed; the rest are counted, since a
                        // systematic error could produce millions of messages.
                        if (wrong++ == 0)
                            ADD_FAILURE() << "colour " << std::hex << c << std::dec << " gives " << int{p[0]} << " for "
                                          << sum / 1000.0;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(ProcessColorOps, MixersAreExactAtEveryWidthAroundTheirBlocks)
{
    const QvChannelWeights red{28, 0.5, 0.3, 0.2}, green{28, 0.1, 0.8, 0.1}, blue{28, 0.9, 0.0, 0.6};
    const Format formats[] = {{24, QV_ORDER_BGR, 0, "bgr24"}, {24, QV_ORDER_RGB, 0, "rgb24"},
                              {32, QV_ORDER_BGR, 0, "bgr32"}, {32, QV_ORDER_RGB, 0, "rgb32"}};
    for (const Format& f : formats) {
        for (int32_t width = 1; width <= 27; ++width) {
            SCOPED_TRACE(std::string(f.name) + " width " + std::to_string(width));
            Bitmap b(width, 3, f);
            ASSERT_EQ(b.rc, QV_SUCCESS);
            // The stride includes the padding, which is checked along with the pixels.
            int32_t stride = 0;
            qvk_get_stride(&b.rec, &stride);
            const int32_t pixel_bytes = f.bpp / 8;
            std::vector<std::vector<Rgb>> before(3);
            for (int32_t y = 0; y < 3; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    // The three rows take interleaved sample numbers, so no number is used twice
                    // in the image.
                    const Rgb c = sample_color(x * 3 + y, width * 3, 255);
                    b.set(x, y, c);
                    before[y].push_back(c);
                }
                // Mark the fourth bytes and the row padding.
                for (int32_t i = 0; i < stride; ++i)
                    if (i >= width * pixel_bytes || (pixel_bytes == 4 && i % 4 == 3))
                        b.row(y)[i] = static_cast<uint8_t>(0xA5 ^ i ^ y);
            }
            ASSERT_EQ(qvip_balance_colors(&b, &red, &green, &blue), QV_SUCCESS);
            for (int32_t y = 0; y < 3; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const Rgb c = before[y][x];
                    const auto mix = [&](const QvChannelWeights& w) {
                        // Clamped on the spot, since this test compares pixel by pixel without
                        // expect_colors.
                        return std::clamp(int32_t(std::lround(w.red * c[0] + w.green * c[1] + w.blue * c[2])), 0, 255);
                    };
                    const Rgb got = b.get(x, y), want{mix(red), mix(green), mix(blue)};
                    for (int i = 0; i < 3; ++i)
                        EXPECT_NEAR(got[i], want[i], 1) << "pixel " << x << " row " << y << " channel " << i;
                }
                // Visits the same bytes as the marking loop. The mark depends on both column and
                // row, so bytes copied from another place are likely to show as well as bytes
                // overwritten.
                for (int32_t i = 0; i < stride; ++i)
                    if (i >= width * pixel_bytes || (pixel_bytes == 4 && i % 4 == 3)) {
                        EXPECT_EQ(b.row(y)[i], static_cast<uint8_t>(0xA5 ^ i ^ y)) << "byte " << i << " row " << y;
                    }
            }
            // Grey scale over the same rows: every channel takes the weighted sum.
            ASSERT_EQ(qvip_gray_scale(&b, 299, 587, 114), QV_SUCCESS);
            // The input here is the already mixed image, so only the equality of the three
            // channels is checked, on the middle row.
            for (int32_t x = 0; x < width; ++x) {
                const Rgb c = b.get(x, 1);
                EXPECT_EQ(c[0], c[1]);
                EXPECT_EQ(c[1], c[2]);
            }
        }
    }
}

}  // namespace
}  // namespace processtest
