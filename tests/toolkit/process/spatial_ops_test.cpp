// Local histogram equalisation and halftone: properties rather than exact pixels (the
// spreading of contrast, the share of white pixels), on every format.
#include <gtest/gtest.h>

#include <cmath>

#include "process_fixture.h"

namespace processtest {
namespace {

// Mean and standard deviation of the red channel, as fractions of M.
std::pair<double, double> red_stats(Bitmap& b)
{
    const double m = b.format.palette() ? 255 : b.format.max();
    double sum = 0, sq = 0;
    const int32_t n = b.rec.width * b.rec.height;
    for (int32_t y = 0; y < b.rec.height; ++y)
        for (int32_t x = 0; x < b.rec.width; ++x) {
            const double v = b.get(x, y)[0] / m;
            sum += v;
            sq += v * v;
        }
    const double mean = sum / n;
    return {mean, std::sqrt(std::max(0.0, sq / n - mean * mean))};
}

// A low-contrast picture: a gentle ramp around 40 % with a brighter right half.
void fill_low_contrast(Bitmap& b)
{
    const double m = b.format.palette() ? 255 : b.format.max();
    if (b.format.palette()) {  // palette of greys 0 .. 255, indexes chosen by level
        std::vector<QVRGBQUAD> pal(size_t{1} << b.format.bpp);
        for (size_t i = 0; i < pal.size(); ++i) {
            const auto v = static_cast<uint8_t>(i * 255 / (pal.size() - 1));
            pal[i] = {v, v, v, 0};
        }
        qvk_set_palette_entries(&b.rec, pal.data(), static_cast<uint32_t>(pal.size()));
    }
    for (int32_t y = 0; y < b.rec.height; ++y)
        for (int32_t x = 0; x < b.rec.width; ++x) {
            const double level = 0.35 + 0.1 * x / b.rec.width + (x > b.rec.width / 2 ? 0.1 : 0.0) + 0.02 * ((x + y) % 3);
            if (b.format.palette()) {
                const int32_t count = 1 << b.format.bpp;
                b.set(x, y, {static_cast<int32_t>(std::lround(level * (count - 1))), 0, 0});
                continue;
            }
            {
                const int32_t v = static_cast<int32_t>(std::lround(level * m));
                b.set(x, y, {v, v / 2, v});
            }
        }
}

TEST(ProcessLocalHisto, SpreadsContrastOnEveryFormatAndSmoothHoldsBack)
{
    for (const Format& f : all_formats()) {
        if (f.bpp <= 2)
            continue;  // two or four levels leave nothing to spread
        for (const int32_t space : {QV_LOCAL_LUMINANCE, QV_LOCAL_VALUE, QV_LOCAL_CHANNELS}) {
            SCOPED_TRACE(std::string(f.name) + " space " + std::to_string(space));
            Bitmap strong(48, 32, f), gentle(48, 32, f);
            fill_low_contrast(strong);
            fill_low_contrast(gentle);
            const double before = red_stats(strong).second;
            ASSERT_EQ(qvip_local_histo_equalize(&strong, 16, 16, 8, 8, space, 0), QV_SUCCESS);
            ASSERT_EQ(qvip_local_histo_equalize(&gentle, 16, 16, 8, 8, space, 9), QV_SUCCESS);
            const double strong_sd = red_stats(strong).second, gentle_sd = red_stats(gentle).second;
            // Few levels (palette, 5-6-5) fill few of the 256 bins, so the clip limit keeps
            // their mapping close to the identity: only the formats with dense levels spread.
            if (!f.palette() && !(f.bpp == 16 && !f.grey())) {
                EXPECT_GT(strong_sd, 1.5 * before);
                EXPECT_LT(std::abs(gentle_sd - before), std::abs(strong_sd - before));
            }
            if (f.palette()) {  // written back as indexes of the bitmap's own palette
                for (int32_t x = 0; x < 48; ++x)
                    ASSERT_LT(strong.small(x, 5), 1u << f.bpp);
            }
        }
    }
}

TEST(ProcessLocalHisto, ArgumentLimits)
{
    Bitmap b(20, 10, Format{24, QV_ORDER_BGR, 0, "bgr24"});
    EXPECT_EQ(qvip_local_histo_equalize(&b, 0, 5, 0, 0, 1, 0), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_local_histo_equalize(&b, 5, 5, -1, 0, 1, 0), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_local_histo_equalize(&b, 5, 5, 0, 0, 3, 0), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_local_histo_equalize(&b, 5, 5, 0, 0, 1, 10), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_local_histo_equalize(&b, 5, 3, 0, 0, 1, 3), QV_ERR_INV_PARAMETER);  // smooth >= height
    EXPECT_EQ(qvip_local_histo_equalize(&b, 1, 1, 0, 0, 1, 0), QV_SUCCESS);  // one-pixel windows
    EXPECT_EQ(qvip_local_histo_equalize(&b, 500, 500, 900, 900, 4, 2), QV_SUCCESS);  // beyond the image
}

// Share of white pixels after a halftone of a flat colour.
double white_share(const Format& f, int32_t type, int32_t angle, int32_t dimension, Rgb colour)
{
    Bitmap b(64, 64, f);
    if (f.palette()) {
        const QVRGBQUAD pal[4] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {uint8_t(colour[2]), uint8_t(colour[1]), uint8_t(colour[0]), 0}, {90, 90, 90, 0}};
        qvk_set_palette_entries(&b.rec, pal, f.bpp == 1 ? 2 : 4);
        colour = {f.bpp == 1 ? 1 : 2, 0, 0};
    }
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            b.set(x, y, colour);
    EXPECT_EQ(qvip_halftone(&b, type, angle, dimension, nullptr), QV_SUCCESS);
    const int32_t m = f.palette() ? 255 : f.max();
    int32_t white = 0;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const Rgb c = b.get(x, y);
            EXPECT_TRUE(c == (Rgb{m, m, m}) || c == (Rgb{0, 0, 0})) << x << "," << y;
            white += c[0] == m;
        }
    return white / (64.0 * 64.0);
}

TEST(ProcessHalftone, EveryTypeKeepsTheToneInBlackAndWhite)
{
    // One format of each kind of row path: bytes in either order, float planes, grey.
    for (const Format& f : {Format{24, QV_ORDER_BGR, 0, "bgr24"}, Format{32, QV_ORDER_RGB, 0, "rgb32"},
                            Format{48, QV_ORDER_BGR, 0, "bgr48"}, Format{16, QV_ORDER_BGR, 0, "rgb565"},
                            Format{8, QV_ORDER_GRAY, 0, "grey8"}, Format{16, QV_ORDER_GRAY, QV_FLAG_SIGNED, "grey16s"}}) {
        SCOPED_TRACE(f.name);
        const int32_t m = f.max();
        // A red of 60 % gives an intensity of 0.299 * 0.6 (grey formats: the grey 60 %).
        const Rgb colour = f.grey() ? Rgb{m * 3 / 5, m * 3 / 5, m * 3 / 5} : Rgb{m * 3 / 5, 0, 0};
        const double tone = f.grey() ? 0.6 : 0.299 * 0.6;
        for (int32_t type = 0; type <= 6; ++type)
            EXPECT_NEAR(white_share(f, type, type == 6 ? 3000 : 4500, 8, colour), tone, 0.05) << "type " << type;
    }
}

TEST(ProcessHalftone, PaletteBitmapsGetTheirBlackAndWhiteEntries)
{
    const double share = white_share(Format{4, QV_ORDER_BGR, 0, "pal4"}, QV_HALFTONE_ROUND, 0, 4, {255, 0, 0});
    EXPECT_NEAR(share, 0.299, 0.05);  // palette entry 2 is pure red
}

TEST(ProcessHalftone, PatternsComeFromTheListAndNeedEnoughOfThem)
{
    const Format g8{8, QV_ORDER_GRAY, 0, "grey8"};
    QVHBITMAPLIST list = nullptr;
    ASSERT_EQ(qvk_create_bitmap_list(&list), QV_SUCCESS);
    // dimension 2: five patterns of 2 x 2; pattern k has k white pixels.
    std::vector<std::unique_ptr<Bitmap>> patterns;
    for (int32_t k = 0; k < 5; ++k) {
        patterns.push_back(std::make_unique<Bitmap>(2, 2, g8));
        for (int32_t i = 0; i < 4; ++i)
            patterns.back()->set(i % 2, i / 2, {i < k ? 255 : 0, 0, 0});
        if (k < 4) {
            ASSERT_EQ(qvk_insert_bitmap_list_item(list, k, &patterns.back()->rec), QV_SUCCESS);
        }
    }
    Bitmap b(8, 8, g8);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            b.set(x, y, {128, 0, 0});  // level round(128 * 4 / 255) = 2
    EXPECT_EQ(qvip_halftone(&b, QV_HALFTONE_PATTERNS, 0, 2, list), QV_ERR_INV_PARAMETER);  // 4 < 5
    ASSERT_EQ(qvk_insert_bitmap_list_item(list, 4, &patterns.back()->rec), QV_SUCCESS);
    ASSERT_EQ(qvip_halftone(&b, QV_HALFTONE_PATTERNS, 0, 2, list), QV_SUCCESS);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(b.get(x, y)[0], y % 2 == 0 ? 255 : 0);  // pattern 2: its top row white
    EXPECT_EQ(qvip_halftone(&b, QV_HALFTONE_PATTERNS, 0, 2, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_halftone(&b, 8, 0, 2, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_halftone(&b, 2, 0, 1, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_halftone(&b, 0, 36001, 2, nullptr), QV_ERR_INV_PARAMETER);
    qvk_free_bitmap_list(list);
}

}  // namespace
}  // namespace processtest
