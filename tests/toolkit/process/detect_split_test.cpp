// Intensity detect, channel split and merge, and the gamma procedure built from them.
#include <gtest/gtest.h>

#include "process_fixture.h"

namespace processtest {
namespace {

// Eight bits per channel, so samples run 0 to 255 and the expected values in the tests below can
// be written without scaling.
const Format kBgr24{24, QV_ORDER_BGR, 0, "bgr24"};

// With flags of 0 the band is tested against the weighted intensity of the whole pixel, which then
// becomes white or black. The in and out colours are passed as 0 and yet white is expected inside,
// so they play no part in this mode.
TEST(ProcessDetect, WholeIntensityBandAndItsInverse)
{
    struct Case {
        int32_t low, high;
    };
    for (const Format& f : all_formats())
        for (const Case c : {Case{60, 180}, Case{200, 100}, Case{0, 255}, Case{128, 128}}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(c.low) + ".." + std::to_string(c.high));
            Bitmap b(90, 1, f);
            const std::vector<Rgb> before = fill_samples(b);
            ASSERT_EQ(qvip_intensity_detect(&b, c.low, c.high, 0, 0, 0), QV_SUCCESS);
            // Palette samples are 8-bit colours whatever the index depth, so their full scale is
            // 255 and not the format's own maximum.
            const int32_t m = f.palette() ? 255 : f.max();
            for (int32_t x = 0; x < 90; ++x) {
                // Scaling to 0..255 lets one pair of limits serve every depth: a 16-bit grey of
                // 32896 becomes 32896 * 255 / 65535 = 128.
                const double i = (0.299 * before[x][0] + 0.587 * before[x][1] + 0.114 * before[x][2]) * 255.0 / m;
                // For 128..128 this skips the very pixels that would be inside, so each pixel
                // still checked must turn black; for 0..255 each one checked must turn white.
                if (std::abs(i - c.low) < 0.01 || std::abs(i - c.high) < 0.01)
                    continue;  // on an edge: either answer is defensible in floating point
                // A low limit above the high one selects the two ends: with 200..100, intensities
                // 230 and 40 are inside and 150 is outside.
                const bool inside = c.low <= c.high ? (i >= c.low && i <= c.high) : (i >= c.low || i <= c.high);
                const Rgb got = b.get(x, 0);
                if (f.palette()) {  // the palette entry became white or black
                    EXPECT_EQ(got[0], inside ? 255 : 0) << x;
                    continue;
                }
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_EQ(got[ch], inside ? m : 0) << x;
            }
        }
}

TEST(ProcessDetect, ChannelModeTakesTheInAndOutComponents)
{
    Bitmap b(3, 1, kBgr24);
    b.set(0, 0, {50, 100, 150});
    b.set(1, 0, {200, 20, 90});
    b.set(2, 0, {120, 130, 255});
    const QVCOLORREF in = QV_RGB(11, 22, 33), out = QV_RGB(44, 55, 66);
    // Only the flagged channels are compared, each on its own value, and each takes its own
    // component of the in or out colour. One pixel can therefore mix both colours, as the first
    // one does.
    ASSERT_EQ(qvip_intensity_detect(&b, 90, 160, in, out, QV_DETECT_RED | QV_DETECT_BLUE), QV_SUCCESS);
    EXPECT_EQ(b.get(0, 0), (Rgb{44, 100, 33}));   // red 50 outside, blue 150 inside, green kept
    // Blue is exactly 90, the lower limit, and takes the in component: the limits belong to the
    // band. Red 200 lies above 160 and takes the out component.
    EXPECT_EQ(b.get(1, 0), (Rgb{44, 20, 33}));
    EXPECT_EQ(b.get(2, 0), (Rgb{11, 130, 66}));
    EXPECT_EQ(qvip_intensity_detect(&b, 0, 10, in, out, 0x1000), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_intensity_detect(&b, -1, 10, in, out, 0), QV_ERR_INV_PARAMETER);
}

TEST(ProcessPlanes, SplitGivesBlueGreenRedAndMergeRebuilds)
{
    for (const Format& f : all_formats()) {
        SCOPED_TRACE(f.name);
        Bitmap src(37, 2, f);
        const std::vector<Rgb> colours = fill_samples(src);
        QvBitmap planes[3]{};
        for (QvBitmap& p : planes)
            p.size = QV_BITMAP_RECORD_SIZE;
        ASSERT_EQ(qvip_split_channels(planes, &src, 164, 0), QV_SUCCESS);
        const bool deep_grey = f.grey() && f.bpp >= 12;
        // Deep grey keeps its depth, 48 and 64-bit colour gives 16-bit planes, and the remaining
        // formats, palettes included, give 8-bit ones.
        const int32_t plane_bpp = deep_grey ? f.bpp : (f.bpp >= 48 ? 16 : 8);
        for (const QvBitmap& p : planes) {
            EXPECT_EQ(p.bits_per_pixel, plane_bpp);
            EXPECT_EQ(p.order, QV_ORDER_GRAY);
            EXPECT_EQ(p.width, 37);
        }
        Bitmap blue, green, red;
        // Wrapping the planes in Bitmap objects makes get() usable on them and hands over the
        // cleanup. That is why planes[] is not freed here, while the gamma tests, which wrap
        // nothing, free theirs.
        qvk_copy_handle(&blue.rec, &planes[0], 164);
        qvk_copy_handle(&green.rec, &planes[1], 164);
        qvk_copy_handle(&red.rec, &planes[2], 164);
        // Copying a handle fills only the record, so the format that get() reads by is set by
        // hand. Deep grey passes its flags on so that signed samples are read as signed.
        const Format plane_format{plane_bpp, QV_ORDER_GRAY, deep_grey ? f.flags : 0u, "plane"};
        blue.format = green.format = red.format = plane_format;
        // A 4-bit grey has a maximum of 15, so the scale is 17 and a sample of 9 must appear as
        // 153 in the plane.
        const double scale = f.grey() && f.bpp <= 8 ? 255.0 / f.max() : 1.0;  // 1-8 bit grey widened
        for (int32_t x = 0; x < 37; ++x) {
            // Plane 0 is blue while the sample triples run red, green, blue, hence index 2 here.
            EXPECT_NEAR(blue.get(x, 0)[0], colours[x][2] * scale, 0.5);
            EXPECT_NEAR(green.get(x, 0)[0], colours[x][1] * scale, 0.5);
            EXPECT_NEAR(red.get(x, 0)[0], colours[x][0] * scale, 0.5);
        }
        Bitmap merged;
        ASSERT_EQ(qvip_merge_channels(&merged.rec, planes, 164, 0), QV_SUCCESS);
        merged.format = Format{plane_bpp == 8 ? 24 : 48, QV_ORDER_BGR, 0, "merged"};
        EXPECT_EQ(merged.rec.bits_per_pixel, plane_bpp == 8 ? 24 : 48);
        // Deep grey with a maximum other than 65535 is checked for the merged depth only, since
        // its samples do not span the range of a 48-bit picture.
        if (!deep_grey || f.max() == 65535) {
            for (int32_t x = 0; x < 37; ++x)  // signed planes are read offset, as merge stores them
                EXPECT_EQ(merged.get(x, 0), (Rgb{red.get(x, 0)[0], green.get(x, 0)[0], blue.get(x, 0)[0]}));
        }
        // blue/green/red own the planes' storage now; the plane records are handle copies.
    }
}

TEST(ProcessPlanes, GammaProcedureMatchesPlaneGammaPerChannel)
{
    Bitmap src(64, 1, kBgr24);
    const std::vector<Rgb> colours = fill_samples(src);
    QvBitmap planes[3]{};
    for (QvBitmap& p : planes)
        p.size = QV_BITMAP_RECORD_SIZE;
    ASSERT_EQ(qvip_split_channels(planes, &src, 164, 0), QV_SUCCESS);
    // Gammas are in hundredths and the exponent is 100 / gamma: 50 squares the normalised value,
    // 100 changes nothing, 300 takes the cube root. A blue of 128 becomes 255 * (128 / 255)^2,
    // about 64.25.
    const int32_t gammas[3] = {50, 100, 300};  // blue, green, red
    for (int p = 0; p < 3; ++p)
        ASSERT_EQ(qvip_plane_gamma(&planes[p], gammas[p]), QV_SUCCESS);
    Bitmap merged;
    merged.format = kBgr24;
    ASSERT_EQ(qvip_merge_channels(&merged.rec, planes, 164, 0), QV_SUCCESS);
    // The planes go before the merged picture is read, so the merge must have made storage of its
    // own.
    for (QvBitmap& p : planes)
        qvk_free_bitmap(&p);
    for (int32_t x = 0; x < 64; ++x) {
        const Rgb got = merged.get(x, 0);
        EXPECT_NEAR(got[0], 255 * std::pow(colours[x][0] / 255.0, 1 / 3.0), 0.51);
        EXPECT_EQ(got[1], colours[x][1]);
        EXPECT_NEAR(got[2], 255 * std::pow(colours[x][2] / 255.0, 2.0), 0.51);
    }
}

// One gamma per channel in one pass equals split, plane gammas and merge on the colour
// formats the merge gives back as they are (24 and 48 bits, either order once reordered).
TEST(ProcessPlanes, ChannelGammaEqualsSplitGammaMerge)
{
    for (const Format& f : {kBgr24, Format{24, QV_ORDER_RGB, 0, "rgb24"}, Format{48, QV_ORDER_BGR, 0, "bgr48"},
                            Format{48, QV_ORDER_RGB, 0, "rgb48"}}) {
        SCOPED_TRACE(f.name);
        Bitmap src(300, 2, f);
        fill_samples(src);
        QvBitmap planes[3]{};
        for (QvBitmap& p : planes)
            p.size = QV_BITMAP_RECORD_SIZE;
        ASSERT_EQ(qvip_split_channels(planes, &src, 164, 0), QV_SUCCESS);
        const int32_t gammas[3] = {37, 100, 455};  // blue, green, red
        for (int p = 0; p < 3; ++p)
            ASSERT_EQ(qvip_plane_gamma(&planes[p], gammas[p]), QV_SUCCESS);
        Bitmap merged;
        // The merge gives blue-green-red order even for an RGB source. Comparing through get(),
        // which returns red, green, blue, hides the difference.
        merged.format = Format{f.bpp, QV_ORDER_BGR, 0, "merged"};
        ASSERT_EQ(qvip_merge_channels(&merged.rec, planes, 164, 0), QV_SUCCESS);
        for (QvBitmap& p : planes)
            qvk_free_bitmap(&p);
        // This call takes red, green, blue, the reverse of the plane order, so the array is passed
        // backwards. It alters src in place and has to come after the split.
        ASSERT_EQ(qvip_channel_gamma(&src, gammas[2], gammas[1], gammas[0]), QV_SUCCESS);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 300; ++x)
                ASSERT_EQ(src.get(x, y), merged.get(x, y)) << x << "," << y;
    }
}

TEST(ProcessPlanes, ChannelGammaRefusesGammasOutOfRange)
{
    Bitmap b(4, 4, kBgr24);
    const std::vector<Rgb> before = fill_samples(b);
    // Each triple puts the bad value in another position (9 for red, 501 for green, 0 for blue),
    // so a check missing on one argument would show.
    for (const auto& g : {std::array<int32_t, 3>{9, 100, 100}, std::array<int32_t, 3>{100, 501, 100},
                          std::array<int32_t, 3>{100, 100, 0}})
        EXPECT_EQ(qvip_channel_gamma(&b, g[0], g[1], g[2]), QV_ERR_INV_PARAMETER);
    // A refused call must not have applied the valid gammas of the triple first.
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(b.get(x, 0), before[x]);
    Bitmap empty;
    EXPECT_EQ(qvip_channel_gamma(&empty.rec, 100, 100, 100), QV_ERR_NO_BITMAP);
}

TEST(ProcessPlanes, RefusesBadArgumentsAndLeavesPlanesEmpty)
{
    Bitmap src(4, 4, kBgr24);
    QvBitmap planes[3]{};
    for (QvBitmap& p : planes)
        p.size = QV_BITMAP_RECORD_SIZE;
    EXPECT_EQ(qvip_split_channels(planes, &src, 100, 0), QV_ERR_BAD_SIZE);
    EXPECT_EQ(qvip_split_channels(planes, &src, 164, 1), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_split_channels(nullptr, &src, 164, 0), QV_ERR_INV_PARAMETER);
    Bitmap empty;
    EXPECT_EQ(qvip_split_channels(planes, &empty.rec, 164, 0), QV_ERR_NO_BITMAP);
    // After four failed calls no plane may be marked as allocated, so a caller has nothing to free
    // on failure.
    for (const QvBitmap& p : planes)
        EXPECT_EQ(p.flags & QV_FLAG_ALLOCATED, 0u);

    // Planes of different depths or a colour plane cannot be merged.
    Bitmap a(4, 4, Format{8, QV_ORDER_GRAY, 0, "g8"}), b(4, 4, Format{16, QV_ORDER_GRAY, 0, "g16"});
    QvBitmap mixed[3]{};
    // The outer planes are the same 8-bit bitmap, so only the middle one can cause the refusal.
    // These records borrow storage that a, b and src own and are not freed.
    qvk_copy_handle(&mixed[0], &a.rec, 164);
    qvk_copy_handle(&mixed[1], &b.rec, 164);
    qvk_copy_handle(&mixed[2], &a.rec, 164);
    Bitmap result;
    EXPECT_EQ(qvip_merge_channels(&result.rec, mixed, 164, 0), QV_ERR_BAD_FORMAT);
    qvk_copy_handle(&mixed[1], &src.rec, 164);
    EXPECT_EQ(qvip_merge_channels(&result.rec, mixed, 164, 0), QV_ERR_BAD_FORMAT);
    EXPECT_EQ(result.rec.flags & QV_FLAG_ALLOCATED, 0u);
}

}  // namespace
}  // namespace processtest
