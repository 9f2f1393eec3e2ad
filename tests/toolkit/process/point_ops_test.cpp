// The table-driven point operations on every format, against their formulas in double
// precision: brightness, contrast, solarize, posterize, plane gamma, intensity remap.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "process_fixture.h"

namespace processtest {
namespace {

// One row of the test table. The operation in run and the formula in expect must describe the same
// setting, because the test compares the two pixel by pixel.
struct PointCase {
    const char* name;
    std::function<int32_t(QvBitmap*)> run;
    // Gets a channel value x and the channel maximum m, and may answer outside 0 .. m:
    // contrast+500 at x = m gives 1.5 m. The caller clamps and rounds the answer.
    std::function<double(double x, double m)> expect;
};

// Clamps before rounding half up, so an overshoot ends exactly on 0 or m, while 76.5 becomes 77. m
// is a whole number, so the added 0.5 cannot lift a clamped value above it.
double clamp_round(double v, double m) { return std::floor(std::min(std::max(v, 0.0), m) + 0.5); }

const std::vector<PointCase>& point_cases()
{
    // The formulas are written for any m, so one row serves 1-bit grey as well as 16-bit channels.
    // With m = 255, brightness+400 takes 100 to 100 + 155 * 0.4 = 162, and posterize4 takes 100 to
    // level floor(400 / 256) = 1 and then to 255 / 3 = 85. The solarize threshold stays on a 0 ..
    // 255 scale at every depth, hence the comparison of 255 * x with 128 * m.
    static const std::vector<PointCase> cases = {
        {"brightness+400", [](QvBitmap* b) { return qvip_brightness(b, 400); },
         [](double x, double m) { return x + (m - x) * 0.4; }},
        {"brightness-250", [](QvBitmap* b) { return qvip_brightness(b, -250); },
         [](double x, double) { return x * 0.75; }},
        {"brightness+1000", [](QvBitmap* b) { return qvip_brightness(b, 1000); },
         [](double, double m) { return m; }},
        {"brightness-1000", [](QvBitmap* b) { return qvip_brightness(b, -1000); },
         [](double, double) { return 0.0; }},
        {"contrast+500", [](QvBitmap* b) { return qvip_contrast(b, 500); },
         [](double x, double m) { return m / 2 + (x - m / 2) * 2.0; }},
        {"contrast-600", [](QvBitmap* b) { return qvip_contrast(b, -600); },
         [](double x, double m) { return m / 2 + (x - m / 2) * 0.4; }},
        {"contrast-1000", [](QvBitmap* b) { return qvip_contrast(b, -1000); },
         [](double, double m) { return std::floor(m / 2 + 0.5); }},
        {"contrast+1000", [](QvBitmap* b) { return qvip_contrast(b, 1000); },
         [](double x, double m) { return x > m / 2 ? m : 0.0; }},
        {"solarize128", [](QvBitmap* b) { return qvip_solarize(b, 128); },
         [](double x, double m) { return 255 * x > 128 * m ? m - x : x; }},
        {"solarize0", [](QvBitmap* b) { return qvip_solarize(b, 0); },
         [](double x, double m) { return x > 0 ? m - x : x; }},
        {"posterize4", [](QvBitmap* b) { return qvip_posterize(b, 4); },
         [](double x, double m) { return std::floor(std::floor(x * 4 / (m + 1)) * m / 3 + 0.5); }},
        {"posterize2", [](QvBitmap* b) { return qvip_posterize(b, 2); },
         [](double x, double m) { return x * 2 >= m + 1 ? m : 0.0; }},
        {"gamma250", [](QvBitmap* b) { return qvip_plane_gamma(b, 250); },
         [](double x, double m) { return m * std::pow(x / m, 1 / 2.5); }},
        {"gamma40", [](QvBitmap* b) { return qvip_plane_gamma(b, 40); },
         [](double x, double m) { return m * std::pow(x / m, 1 / 0.4); }},
        {"channel gamma 250", [](QvBitmap* b) { return qvip_channel_gamma(b, 250, 250, 250); },
         [](double x, double m) { return m * std::pow(x / m, 1 / 2.5); }},
    };
    return cases;
}

// The expected stored colour: the formula at the channel value, rounded; for 5-6-5 through
// the 5/6-bit storage as well.
Rgb expected_color(const Format& f, const Rgb& before, const std::function<double(double, double)>& fn)
{
    // The scale has to match what Bitmap::get returns: 255 for palette entries and 5-6-5, 1 for
    // grey1, 4095 for grey12, 65535 for 48-bit colour.
    const double m = f.palette() ? 255 : f.max();
    Rgb out{};
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<int32_t>(clamp_round(fn(before[c], m), m));
    return out;
}

// A 5-bit level widens to 0, 8, 16, 24, 33 and so on, so neighbouring levels lie up to 9 apart.
// 16-bit grey has the same bpp but keeps its full depth, hence the grey() check. Elsewhere 1
// allows for a different rounding.
int32_t tolerance(const Format& f) { return f.bpp == 16 && !f.grey() ? 9 : 1; }

TEST(ProcessPointOps, EveryFormatFollowsItsFormula)
{
    for (const Format& f : all_formats())
        for (const PointCase& pc : point_cases()) {
            SCOPED_TRACE(std::string(f.name) + " " + pc.name);
            // A single row, because fill_samples writes row 0 only. In the 1-bit formats 97 pixels
            // end one bit into a thirteenth byte, so a partly used last byte is covered too.
            Bitmap b(97, 1, f);
            ASSERT_EQ(b.rc, QV_SUCCESS);
            // These colours are read back from the bitmap, so for 5-6-5 the formula starts from
            // the narrowed value that the operation itself sees.
            const std::vector<Rgb> before = fill_samples(b);
            // Bitmap overloads operator&, so &b is the address of the wrapped QvBitmap record.
            ASSERT_EQ(pc.run(&b), QV_SUCCESS);
            for (int32_t x = 0; x < 97; ++x) {
                const Rgb want = expected_color(f, before[x], pc.expect);
                const Rgb got = b.get(x, 0);
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(got[c], want[c], tolerance(f)) << "pixel " << x << " channel " << c
                                                              << " from " << before[x][c];
            }
            if (f.palette()) {  // point operations change the palette, never the indexes
                // fill_samples stored x modulo the palette size, so pixel 5 of pal2 must still
                // hold index 1.
                for (int32_t x = 0; x < 97; ++x)
                    ASSERT_EQ(b.small(x, 0), uint32_t(x % (1 << f.bpp)));
            }
        }
}

TEST(ProcessPointOps, IdentitySettingsLeaveEveryByte)
{
    // Each setting makes its formula return x. Solarize 255, for instance, would invert only where
    // 255 * x > 255 * m, which no channel value reaches.
    const std::vector<std::pair<const char*, std::function<int32_t(QvBitmap*)>>> identities = {
        {"brightness 0", [](QvBitmap* b) { return qvip_brightness(b, 0); }},
        {"contrast 0", [](QvBitmap* b) { return qvip_contrast(b, 0); }},
        {"solarize 255", [](QvBitmap* b) { return qvip_solarize(b, 255); }},
        {"gamma 100", [](QvBitmap* b) { return qvip_plane_gamma(b, 100); }},
        {"hue 0", [](QvBitmap* b) { return qvip_hue(b, 0); }},
        {"saturation 0", [](QvBitmap* b) { return qvip_saturation(b, 0); }},
        {"histo contrast 0", [](QvBitmap* b) { return qvip_histo_contrast(b, 0); }},
        {"coloured grey 1000", [](QvBitmap* b) { return qvip_colored_gray(b, 299, 587, 114, 1000, 1000, 1000); }},
        {"balance identity", [](QvBitmap* b) {
             // The first member is the record size: 28 is accepted here, while the bad-argument
             // test gets QV_ERR_BAD_SIZE for 20. Each output channel then takes its own input
             // channel with weight 1 and nothing from the others.
             const QvChannelWeights r{28, 1, 0, 0}, g{28, 0, 1, 0}, bl{28, 0, 0, 1};
             return qvip_balance_colors(b, &r, &g, &bl);
         }},
    };
    for (const Format& f : all_formats())
        for (const auto& [name, run] : identities) {
            SCOPED_TRACE(std::string(f.name) + " " + name);
            Bitmap b(61, 2, f);
            fill_samples(b);
            // The snapshot holds whole rows up to the stride plus the palette, so a stray write
            // into row padding or a palette entry fails the test as well.
            const std::vector<uint8_t> before = b.bytes();
            ASSERT_EQ(run(&b), QV_SUCCESS);
            EXPECT_EQ(b.bytes(), before);
        }
}

TEST(ProcessPointOps, RemapIntensityChoosesItsChannel)
{
    const Format bgr{24, QV_ORDER_BGR, 0, "bgr24"};
    std::vector<uint32_t> invert(256);
    for (uint32_t i = 0; i < 256; ++i)
        invert[i] = 255 - i;
    for (int32_t channel = 0; channel <= 3; ++channel) {
        // A fresh bitmap for each channel, since inverting the same one again would undo the
        // earlier pass.
        Bitmap b(40, 1, bgr);
        const std::vector<Rgb> before = fill_samples(b);
        ASSERT_EQ(qvip_remap_intensity(&b, invert.data(), 256, channel), QV_SUCCESS);
        for (int32_t x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c) {
                // Channel 0 is the master and touches all three; 1, 2 and 3 select red, green and
                // blue, which get returns at positions 0, 1 and 2.
                const bool hit = channel == 0 || channel == c + 1;
                EXPECT_EQ(b.get(x, 0)[c], hit ? 255 - before[x][c] : before[x][c]);
            }
    }
}

TEST(ProcessPointOps, RemapIntensityFullPrecisionAndTableLengths)
{
    // 16-bit signed grey through a 65536-entry table: the table sees the offset values.
    const Format s16{16, QV_ORDER_GRAY, QV_FLAG_SIGNED, "grey16s"};
    Bitmap b(5, 1, s16);
    const int32_t values[5] = {0, 1, 32767, 32768, 65535};  // -32768, -32767, -1, 0, 32767 stored
    for (int32_t x = 0; x < 5; ++x)
        b.set(x, 0, {values[x], 0, 0});
    // Halving tells offset values from raw words: the stored 0 has offset value 32768 and must
    // come back as 16384, whereas a lookup by its raw word would read entry 0.
    std::vector<uint32_t> table(65536);
    for (uint32_t i = 0; i < 65536; ++i)
        table[i] = i / 2;
    ASSERT_EQ(qvip_remap_intensity(&b, table.data(), 65536, QV_REMAP_MASTER), QV_SUCCESS);
    for (int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(b.get(x, 0)[0], values[x] / 2);

    // Too short for the depth; longer than needed is sampled.
    EXPECT_EQ(qvip_remap_intensity(&b, table.data(), 4096, QV_REMAP_MASTER), QV_ERR_BAD_SIZE);
    const Format g8{8, QV_ORDER_GRAY, 0, "grey8"};
    Bitmap small(3, 1, g8);
    for (int32_t x = 0; x < 3; ++x)
        small.set(x, 0, {x * 127, 0, 0});  // 0, 127, 254
    // 255 entries are one short of the 256 levels of 8-bit grey.
    EXPECT_EQ(qvip_remap_intensity(&small, table.data(), 255, QV_REMAP_MASTER), QV_ERR_BAD_SIZE);
    ASSERT_EQ(qvip_remap_intensity(&small, table.data(), 65536, QV_REMAP_MASTER), QV_SUCCESS);
    EXPECT_EQ(small.get(0, 0)[0], 0);
    // Table positions and entries are both scaled to the depth. 127 corresponds to 127 * 257 =
    // 32639, its entry is 16319, and that is about 63.5 on the 8-bit scale, so 64 within 1.
    EXPECT_NEAR(small.get(1, 0)[0], 64, 1);
    EXPECT_NEAR(small.get(2, 0)[0], 127, 1);
}

}  // namespace
}  // namespace processtest
