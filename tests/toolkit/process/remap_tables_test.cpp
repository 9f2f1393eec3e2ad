// Hue remap, the curve and function table builders, and what every operation does with a
// stop from the status callback and with bad arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>

#include "process_fixture.h"

namespace processtest {
namespace {

// Entry i holds i, so a lookup returns its own index. The same table serves for hue, saturation,
// value or intensity.
std::vector<uint32_t> identity(uint32_t n)
{
    std::vector<uint32_t> t(n);
    std::iota(t.begin(), t.end(), 0u);
    return t;
}

TEST(ProcessRemapHue, IdentityTablesKeepEveryPixel)
{
    for (const Format& f : all_formats()) {
        SCOPED_TRACE(f.name);
        // The table must cover the channel depth: 4096 entries for 12-bit grey, 65536 for 16-bit
        // channels, and 256 for everything shallower, even 1-bit grey.
        const uint32_t length = f.max() >= 4095 ? uint32_t(f.max()) + 1 : 256;
        // The mask is 1 everywhere, so every hue is selected and the tables really apply. A zero
        // mask would leave the pixels alone and the comparison would prove nothing.
        const std::vector<uint32_t> id = identity(length), mask(length, 1);
        Bitmap b(70, 1, f);
        fill_samples(b);
        const std::vector<uint8_t> before = b.bytes();
        ASSERT_EQ(qvip_remap_hue(&b, mask.data(), id.data(), id.data(), id.data(), int32_t(length)), QV_SUCCESS);
        EXPECT_EQ(b.bytes(), before);
    }
}

// Stored bytes of a bitmap of `colours` 24-bit or 48-bit RGB colours, one per pixel.
void write_colours(Bitmap& b, const std::vector<uint64_t>& colours, int32_t channel_bytes)
{
    // The caller must supply at least width * height colours, in row order, and a bitmap whose
    // pixels are exactly three channels wide.
    for (int32_t y = 0; y < b.rec.height; ++y) {
        uint8_t* line = b.row(y);
        for (int32_t x = 0; x < b.rec.width; ++x) {
            const uint64_t c = colours[static_cast<size_t>(y) * static_cast<size_t>(b.rec.width) + static_cast<size_t>(x)];
            // Copies the low 3 or 6 bytes of the packed number. On a little-endian machine the
            // lowest channel lands first in memory, which is red in an RGB bitmap and blue in a
            // BGR one.
            std::memcpy(line + static_cast<ptrdiff_t>(x) * 3 * channel_bytes, &c, static_cast<size_t>(3 * channel_bytes));
        }
    }
}

// Pixels that came back changed, and the first of them.
std::string changed_pixels(Bitmap& b, const std::vector<uint8_t>& before)
{
    const std::vector<uint8_t> after = b.bytes();
    size_t changed = 0, first = 0;
    // changed++ runs only for a byte that differs, so first is set once, at the first difference.
    // The count is of bytes, not pixels, and before must be at least as long as the current bytes.
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i] && changed++ == 0)
            first = i;
    // An empty string means no difference, so callers compare with "" and a failure prints the
    // count and the position.
    if (changed == 0)
        return {};
    return std::to_string(changed) + " bytes changed, the first at byte " + std::to_string(first);
}

// Colours whose hue lies next to red from either side, with every channel value as the
// largest one: (M, m, m + d) and (M, m + d, m) for small d, and the same around the other
// sextant borders.
std::vector<uint64_t> hue_wrap_neighbourhoods(uint32_t max, int32_t channel_bits, uint32_t step)
{
    std::vector<uint64_t> out;
    const auto pack = [channel_bits](uint64_t r, uint64_t g, uint64_t b) { return r | g << channel_bits | b << (2 * channel_bits); };
    // The largest channel goes 1 to 16 one by one and then in strides: with max 255 and step 7 it
    // runs 16, 23, 30 up to 254. The smallest goes singly to 8, then by a quarter of the remaining
    // gap, and singly again once the gap is 64 or less. For hi = 254 that is 8, 69, 115, 149, 175,
    // 194, 195 and on to 253.
    for (uint32_t hi = 1; hi <= max; hi += hi < 16 ? 1 : step)
        for (uint32_t lo = 0; lo < hi; lo += lo < 8 ? 1 : (hi - lo > 64 ? (hi - lo) / 4 : 1))
            for (uint32_t d = 1; d <= 3 && lo + d <= hi; ++d) {
                // These four lie just below 360 degrees, just above 0, just above 240 and just
                // above 120. With hi = 200, lo = 0 and d = 1 the first two have hues of about
                // 359.7 and 0.3, where a rounding slip would carry the colour across the wrap.
                out.push_back(pack(hi, lo, lo + d));
                out.push_back(pack(hi, lo + d, lo));
                out.push_back(pack(lo + d, lo, hi));
                out.push_back(pack(lo, hi, lo + d));
            }
    return out;
}

TEST(ProcessRemapHue, IdentityTablesKeepEvery24BitColour)
{
    // Every 24-bit colour at the shortest table; a dense spread (every 5th level of each
    // channel) at longer ones.
    std::vector<uint64_t> every(1u << 24);
    // Entry i is the colour i itself, so the 4096 x 4096 bitmap holds each of the 2^24 colours
    // exactly once.
    std::iota(every.begin(), every.end(), uint64_t{0});
    Bitmap all(4096, 4096, Format{24, QV_ORDER_RGB, 0, "rgb24"});
    write_colours(all, every, 1);
    const std::vector<uint8_t> all_before = all.bytes();
    const std::vector<uint32_t> id = identity(256), mask(256, 1);
    ASSERT_EQ(qvip_remap_hue(&all, mask.data(), id.data(), id.data(), id.data(), 256), QV_SUCCESS);
    EXPECT_EQ(changed_pixels(all, all_before), "");

    std::vector<uint64_t> spread;
    for (uint64_t r = 0; r < 256; r += 5)
        for (uint64_t g = 0; g < 256; g += 5)
            for (uint64_t b = 0; b < 256; b += 5)
                spread.push_back(r | g << 8 | b << 16);
    // Rounds up to whole rows of 512. The 52 levels per channel give 140608 colours, which become
    // 275 rows with 192 black pixels at the end.
    spread.resize((spread.size() + 511) / 512 * 512, 0);
    // The packed low byte lands in blue here instead of red. The spread takes the same levels for
    // every channel, so the set of colours stays the same.
    Bitmap dense(512, int32_t(spread.size() / 512), Format{24, QV_ORDER_BGR, 0, "bgr24"});
    write_colours(dense, spread, 1);
    const std::vector<uint8_t> dense_before = dense.bytes();
    // The bitmap is not refilled between lengths. An identity pass must leave it as it was, so a
    // length that changes bytes also makes the later ones report.
    for (const uint32_t length : {257u, 360u, 1000u, 4096u, 65535u, 65536u}) {
        SCOPED_TRACE(length);
        const std::vector<uint32_t> table = identity(length), on(length, 1);
        ASSERT_EQ(qvip_remap_hue(&dense, on.data(), table.data(), table.data(), table.data(), int32_t(length)), QV_SUCCESS);
        EXPECT_EQ(changed_pixels(dense, dense_before), "");
    }
}

TEST(ProcessRemapHue, IdentityTablesKeepTheSextantBordersAtEveryTableLength)
{
    // The colours beside every sextant border (red's wrap included) at every length from 256
    // to 1024 and a spread of lengths up to 65536.
    std::vector<uint64_t> border = hue_wrap_neighbourhoods(255, 8, 7);
    border.resize((border.size() + 255) / 256 * 256, 0);
    Bitmap near(256, int32_t(border.size() / 256), Format{24, QV_ORDER_RGB, 0, "rgb24"});
    write_colours(near, border, 1);
    const std::vector<uint8_t> near_before = near.bytes();
    std::vector<uint32_t> lengths;
    for (uint32_t length = 256; length <= 1024; ++length)
        lengths.push_back(length);
    // Grows by about a quarter each time, 1031, 1295, 1625 and so on. The small addend varies the
    // lengths, and the two largest are added by hand because the series need not hit them.
    for (uint32_t length = 1031; length <= 65536; length = length * 5 / 4 + 7)
        lengths.push_back(length);
    lengths.push_back(65535);
    lengths.push_back(65536);
    for (const uint32_t length : lengths) {
        SCOPED_TRACE(length);
        const std::vector<uint32_t> id = identity(length), mask(length, 1);
        ASSERT_EQ(qvip_remap_hue(&near, mask.data(), id.data(), id.data(), id.data(), int32_t(length)), QV_SUCCESS);
        // An assertion that ends the test, unlike the one in the 24-bit test: the bitmap is
        // reused, so after one failing length the later results would say nothing.
        ASSERT_EQ(changed_pixels(near, near_before), "");
    }
}

TEST(ProcessRemapHue, IdentityTablesKeepEvery16BitColour)
{
    // 16-bit channels: the sextant-border neighbourhoods and a dense deterministic spread.
    std::vector<uint64_t> colours = hue_wrap_neighbourhoods(65535, 16, 257);
    uint64_t seed = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 1 << 20; ++i) {
        // Unsigned arithmetic wraps modulo 2^64, so every run produces the same colours.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // Drops the low 16 bits, the least random ones of such a generator, and keeps 48 bits,
        // which makes three 16-bit channels.
        colours.push_back(seed >> 16 & 0xFFFFFFFFFFFFu);
    }
    colours.resize((colours.size() + 1023) / 1024 * 1024, 0);
    for (const Format& f : {Format{48, QV_ORDER_RGB, 0, "rgb48"}, Format{64, QV_ORDER_BGR, 0, "bgr64"}}) {
        SCOPED_TRACE(f.name);
        Bitmap b(1024, int32_t(colours.size() / 1024), f);
        // The pixel step is 6 or 8 bytes while 6 are always copied, so write_colours, which steps
        // by three channels, does not fit. In the 64-bit format the fourth word keeps its
        // allocated content, and the byte comparison checks that it survives too.
        const int32_t bytes = f.bpp / 8;
        for (int32_t y = 0; y < b.rec.height; ++y) {
            uint8_t* line = b.row(y);
            for (int32_t x = 0; x < 1024; ++x)
                std::memcpy(line + static_cast<ptrdiff_t>(x) * bytes, &colours[static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)], 6);
        }
        const std::vector<uint8_t> before = b.bytes();
        const std::vector<uint32_t> id = identity(65536), mask(65536, 1);
        ASSERT_EQ(qvip_remap_hue(&b, mask.data(), id.data(), id.data(), id.data(), 65536), QV_SUCCESS);
        EXPECT_EQ(changed_pixels(b, before), "");
    }
}

TEST(ProcessRemapIntensity, LargePicturesThroughOneTableMatchEveryByte)
{
    // Above a megabyte one table for every byte runs two bytes per lookup; rows of 2101
    // bytes leave a tail after the last eight-byte step.
    constexpr int32_t kW = 701, kH = 520;
    // 701 x 520 pixels of 3 bytes are 1093560 bytes, just above 1048576. A row of 2103 bytes is
    // 262 steps of eight and a tail of 7. This test uses the plain record, so it has to free the
    // bitmap itself at the end.
    QvBitmap b{};
    ASSERT_EQ(qvk_alloc_bitmap(&b, 164, 1, kW, kH, 24, QV_ORDER_BGR, nullptr, 1, 0, 0), QV_SUCCESS);
    std::vector<uint32_t> table(256);
    // Since 7 is odd, all 256 entries differ, and since 6 * i + 13 is odd, no entry equals its
    // index. A byte the lookup skipped therefore cannot pass for a converted one.
    for (uint32_t i = 0; i < 256; ++i)
        table[i] = (i * 7 + 13) % 256;
    std::vector<std::vector<uint8_t>> before(kH);
    for (int32_t y = 0; y < kH; ++y) {
        void* row = nullptr;
        qvk_get_row_address(&b, y, &row);
        auto* p = static_cast<uint8_t*>(row);
        // The cast keeps the value modulo 256. 31 is odd, so any 256 neighbouring bytes of a row
        // contain every value once, and the y term shifts the pattern from row to row.
        for (int32_t i = 0; i < kW * 3; ++i)
            p[i] = static_cast<uint8_t>(i * 31 + y * 17);
        before[static_cast<size_t>(y)].assign(p, p + kW * 3);
    }
    ASSERT_EQ(qvip_remap_intensity(&b, table.data(), 256, QV_REMAP_MASTER), QV_SUCCESS);
    for (int32_t y = 0; y < kH; ++y) {
        void* row = nullptr;
        qvk_get_row_address(&b, y, &row);
        const auto* p = static_cast<const uint8_t*>(row);
        for (int32_t i = 0; i < kW * 3; ++i)
            ASSERT_EQ(p[i], table[before[static_cast<size_t>(y)][static_cast<size_t>(i)]]) << y << " " << i;
    }
    qvk_free_bitmap(&b);
}

TEST(ProcessRemapHue, AHueTableAloneTurnsHuesAndKeepsSaturationAndValue)
{
    // Identity saturation and value tables: only the hue is looked up.
    Bitmap b(4, 1, Format{24, QV_ORDER_BGR, 0, "bgr24"});
    b.set(0, 0, {200, 0, 0});
    b.set(1, 0, {0, 200, 0});
    b.set(2, 0, {0, 0, 200});
    b.set(3, 0, {30, 160, 90});
    std::vector<uint32_t> mask(256, 1), hue = identity(256), id = identity(256);
    // Green at 120 degrees has index 85, and 85 + 85 = 170 is the index of blue at 240 degrees.
    // Entry 170 still holds 170, so pixels that are already blue stay as they are.
    for (uint32_t i = 80; i < 90; ++i)
        hue[i] = i + 85;  // greens -> blues
    ASSERT_EQ(qvip_remap_hue(&b, mask.data(), hue.data(), id.data(), id.data(), 256), QV_SUCCESS);
    EXPECT_EQ(b.get(0, 0), (Rgb{200, 0, 0}));
    EXPECT_EQ(b.get(1, 0), (Rgb{0, 0, 200}));
    EXPECT_EQ(b.get(2, 0), (Rgb{0, 0, 200}));
    // The largest channel is green and the spread is 130, so the hue is 120 + 60 * (90 - 30) /
    // 130, or about 147.7 degrees. That is near index 105, beyond the changed entries 80 to 89.
    const Rgb turned = b.get(3, 0);  // a green of hue ~ 147 degrees is outside the turned stretch
    EXPECT_EQ(turned, (Rgb{30, 160, 90}));
}

TEST(ProcessRemapHue, TablesApplyOnlyWhereTheMaskSelectsTheHue)
{
    // Red (hue 0), green (hue 120 -> index 85) and blue (hue 240 -> index 170).
    Bitmap b(3, 1, Format{24, QV_ORDER_BGR, 0, "bgr24"});
    b.set(0, 0, {200, 0, 0});
    b.set(1, 0, {0, 200, 0});
    b.set(2, 0, {0, 0, 200});
    std::vector<uint32_t> mask(256, 0), hue = identity(256), sat = identity(256), val(256);
    for (uint32_t i = 80; i < 90; ++i)
        mask[i] = 1;  // greens only
    // The value table halves every entry, yet red and blue must keep their 200. That shows the
    // mask gates all three tables and not just the hue.
    for (uint32_t i = 0; i < 256; ++i)
        val[i] = i / 2;
    hue[85] = 170;  // green -> blue
    ASSERT_EQ(qvip_remap_hue(&b, mask.data(), hue.data(), sat.data(), val.data(), 256), QV_SUCCESS);
    EXPECT_EQ(b.get(0, 0), (Rgb{200, 0, 0}));
    // The hue goes from 85 to 170 and the value from 200 to val[200] = 100. Saturation passes
    // through its identity table, so the other two channels stay 0.
    EXPECT_EQ(b.get(1, 0), (Rgb{0, 0, 100}));  // now blue at half the value
    EXPECT_EQ(b.get(2, 0), (Rgb{0, 0, 200}));
    EXPECT_EQ(qvip_remap_hue(&b, mask.data(), hue.data(), sat.data(), val.data(), 255), QV_ERR_BAD_SIZE);
    EXPECT_EQ(qvip_remap_hue(&b, nullptr, hue.data(), sat.data(), val.data(), 256), QV_ERR_INV_PARAMETER);
    // The 256 entries that suffice for 24-bit colour are refused for 16-bit channels.
    Bitmap deep(1, 1, Format{48, QV_ORDER_BGR, 0, "bgr48"});
    EXPECT_EQ(qvip_remap_hue(&deep, mask.data(), hue.data(), sat.data(), val.data(), 256), QV_ERR_BAD_SIZE);
}

TEST(ProcessCurveTable, PassesThroughThePointsMonotoneAndWritesOnlyItsStretch)
{
    const QvCurvePoint points[] = {{10, 20}, {60, 200}, {100, 210}, {180, 40}};
    // 7777 lies above every y of the curve, so an entry that still holds it was not written.
    std::vector<uint32_t> table(256, 7777);
    int32_t scratch = 0;
    ASSERT_EQ(qvip_curve_table(table.data(), 256, points, 4, &scratch), QV_SUCCESS);
    // The count of entries written, both end points included: 180 - 10 + 1.
    EXPECT_EQ(scratch, 171);
    for (const QvCurvePoint& p : points)
        EXPECT_EQ(table[p.x], uint32_t(p.y));
    for (int32_t x = 0; x < 10; ++x)
        EXPECT_EQ(table[x], 7777u);
    for (int32_t x = 181; x < 256; ++x)
        EXPECT_EQ(table[x], 7777u);
    for (int32_t x = 11; x <= 100; ++x)  // rising between rising points, no overshoot
        EXPECT_GE(table[x], table[x - 1]);
    for (int32_t x = 101; x <= 180; ++x)
        EXPECT_LE(table[x], table[x - 1]);
    // The highest point has y = 210, so a curve that swings above its points between them fails
    // here.
    EXPECT_LE(*std::max_element(table.begin() + 10, table.begin() + 181), 210u);

    // Two points: the straight line; a display length larger than the buffer.
    const QvCurvePoint line[] = {{0, 0}, {182, 182}};
    // The buffer ends at the last point, x = 182, although the call names a length of 4096. The
    // builder may therefore write nothing beyond the last point.
    std::vector<uint32_t> columns(183);
    ASSERT_EQ(qvip_curve_table(columns.data(), 4096, line, 2, nullptr), QV_SUCCESS);
    for (uint32_t x = 0; x < 183; ++x)
        EXPECT_EQ(columns[x], x);

    // The x values must strictly rise: a repeated 50 is refused just as an x past the table is.
    const QvCurvePoint unordered[] = {{0, 0}, {50, 10}, {50, 20}};
    const QvCurvePoint outside[] = {{0, 0}, {300, 10}};
    EXPECT_EQ(qvip_curve_table(table.data(), 256, unordered, 3, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_curve_table(table.data(), 256, outside, 2, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_curve_table(table.data(), 256, points, 1, nullptr), QV_ERR_INV_PARAMETER);
    // The array holds only 4 points, so a count of 33 has to be refused before the points are
    // read.
    EXPECT_EQ(qvip_curve_table(table.data(), 256, points, 33, nullptr), QV_ERR_INV_PARAMETER);
}

TEST(ProcessFunctionTable, ShapesRunBetweenTheStoredEnds)
{
    struct Case {
        int32_t shape, factor;
        double (*expect)(double t);
    };
    // Each formula runs from 0 at t = 0 to 1 at t = 1. The exponential rate is factor / 20, so 60
    // gives 3 and -100 gives -5; the logarithmic one is factor / 2. At factor 0 the exponential
    // quotient would be 0 / 0, so its expectation is the straight line.
    const Case cases[] = {
        {QV_FUNCTION_LINEAR, 1, [](double t) { return t; }},
        {QV_FUNCTION_EXPONENTIAL, 0, [](double t) { return t; }},
        {QV_FUNCTION_EXPONENTIAL, 60, [](double t) { return std::expm1(3 * t) / std::expm1(3.0); }},
        {QV_FUNCTION_EXPONENTIAL, -100, [](double t) { return std::expm1(-5 * t) / std::expm1(-5.0); }},
        {QV_FUNCTION_LOGARITHMIC, 100, [](double t) { return std::log1p(50 * t) / std::log1p(50.0); }},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> table(4096, 9999);
        // The two end entries are input: the builder reads 50 and 4000 from the table, fills the
        // stretch between them and must leave both unchanged.
        table[100] = 50;
        table[3100] = 4000;
        ASSERT_EQ(qvip_function_table(table.data(), 4096, 100, 3100, c.factor, c.shape), QV_SUCCESS);
        EXPECT_EQ(table[99], 9999u);
        EXPECT_EQ(table[3101], 9999u);
        EXPECT_EQ(table[100], 50u);
        EXPECT_EQ(table[3100], 4000u);
        // Steps of 250 give 13 samples including both ends. At i = 1600, t is 0.5 and the linear
        // shape expects 50 + 1975 = 2025. The tolerance is rounding to the nearest whole number
        // plus a little slack.
        for (int32_t i = 100; i <= 3100; i += 250)
            EXPECT_NEAR(table[i], 50 + 3950 * c.expect((i - 100) / 3000.0), 0.51) << c.shape << " " << c.factor << " " << i;
    }
    std::vector<uint32_t> table(256);
    // In order: a factor above 100, a negative logarithmic factor, an end index equal to the
    // length, an end before the start, and an unknown shape.
    EXPECT_EQ(qvip_function_table(table.data(), 256, 0, 255, 101, QV_FUNCTION_EXPONENTIAL), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_function_table(table.data(), 256, 0, 255, -1, QV_FUNCTION_LOGARITHMIC), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_function_table(table.data(), 256, 0, 256, 1, QV_FUNCTION_LINEAR), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_function_table(table.data(), 256, 10, 5, 1, QV_FUNCTION_LINEAR), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvip_function_table(table.data(), 256, 0, 255, 1, 3), QV_ERR_INV_PARAMETER);
}

// Every operation that works on a bitmap, with valid arguments.
const std::vector<std::pair<const char*, std::function<int32_t(QvBitmap*)>>>& operations()
{
    // Static, because the lambdas below use these without capturing them and run long after this
    // function has returned. With 256 entries the tables fit 8-bit palette and 24-bit bitmaps, the
    // formats the callers use.
    static const std::vector<uint32_t> id = identity(256), mask(256, 1);
    static const QvChannelWeights r{28, 1, 0, 0}, g{28, 0, 1, 0}, b{28, 0, 0, 1};
    static const std::vector<std::pair<const char*, std::function<int32_t(QvBitmap*)>>> ops = {
        {"brightness", [](QvBitmap* m) { return qvip_brightness(m, 100); }},
        {"contrast", [](QvBitmap* m) { return qvip_contrast(m, 100); }},
        {"hue", [](QvBitmap* m) { return qvip_hue(m, 10); }},
        {"saturation", [](QvBitmap* m) { return qvip_saturation(m, 100); }},
        {"solarize", [](QvBitmap* m) { return qvip_solarize(m, 100); }},
        {"posterize", [](QvBitmap* m) { return qvip_posterize(m, 5); }},
        {"histo contrast", [](QvBitmap* m) { return qvip_histo_contrast(m, 100); }},
        {"balance", [](QvBitmap* m) { return qvip_balance_colors(m, &r, &g, &b); }},
        {"grey scale", [](QvBitmap* m) { return qvip_gray_scale(m, 299, 587, 114); }},
        {"coloured grey", [](QvBitmap* m) { return qvip_colored_gray(m, 299, 587, 114, 500, 500, 500); }},
        {"gamma", [](QvBitmap* m) { return qvip_plane_gamma(m, 150); }},
        {"detect", [](QvBitmap* m) { return qvip_intensity_detect(m, 10, 100, 0, 0, 0); }},
        {"local histo", [](QvBitmap* m) { return qvip_local_histo_equalize(m, 8, 8, 2, 2, 1, 0); }},
        {"halftone", [](QvBitmap* m) { return qvip_halftone(m, 3, 0, 4, nullptr); }},
        {"remap", [](QvBitmap* m) { return qvip_remap_intensity(m, id.data(), 256, 0); }},
        {"remap hue", [](QvBitmap* m) { return qvip_remap_hue(m, mask.data(), id.data(), id.data(), id.data(), 256); }},
    };
    return ops;
}

TEST(ProcessStop, AStoppedOperationAnswersAbortAndLeavesTheRestUntouched)
{
    const Format bgr{24, QV_ORDER_BGR, 0, "bgr24"};
    for (const auto& [name, run] : operations()) {
        SCOPED_TRACE(name);
        Bitmap b(64, 200, bgr);
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 64; ++x)
                b.set(x, y, {(x * 4) & 255, y & 255, 90});
        const std::vector<uint8_t> before = b.bytes();
        StopProbe probe;
        probe.stop_at = 30;
        {
            // The inner scope puts the earlier callback back before the second run, which must not
            // be stopped.
            ScopedStatus scoped(probe);
            EXPECT_EQ(run(&b), QV_ERR_USER_ABORT);
        }
        EXPECT_LT(probe.last, 100);
        // The last row is never reached.
        const std::vector<uint8_t> after = b.bytes();
        // The bitmap is 24-bit without a palette, so the bytes are 200 rows of equal stride.
        const size_t row = after.size() / 200;
        EXPECT_TRUE(std::equal(after.end() - static_cast<std::ptrdiff_t>(row), after.end(), before.end() - static_cast<std::ptrdiff_t>(row)));

        StopProbe watcher;
        // A negative stop_at never stops. The second run starts from the partly processed picture,
        // so only its status and its reports are checked.
        watcher.stop_at = -1;
        // Declared after the probe, so it is destroyed first and the callback is gone before the
        // probe it points to.
        ScopedStatus scoped(watcher);
        EXPECT_EQ(run(&b), QV_SUCCESS);
        EXPECT_EQ(watcher.last, 100);
        EXPECT_GE(watcher.calls, 2);
    }
}

TEST(ProcessStop, APaletteOperationIsDoneAtOnceOrNotAtAll)
{
    for (const auto& [name, run] : operations()) {
        SCOPED_TRACE(name);
        Bitmap b(16, 4, Format{8, QV_ORDER_BGR, 0, "pal8"});
        fill_samples(b);
        const std::vector<uint8_t> before = b.bytes();
        // stop_at is 0 by default, so even a report of 0 percent is answered with -100. Neither
        // palette nor pixels may have been changed by then.
        StopProbe probe;  // stops at the first report
        ScopedStatus scoped(probe);
        EXPECT_EQ(run(&b), QV_ERR_USER_ABORT);
        EXPECT_EQ(b.bytes(), before);
    }
}

TEST(ProcessBadArguments, UnallocatedBitmapsAndOutOfRangeValues)
{
    // The default constructor fills in only the record size and allocates nothing, so the record
    // is valid but has no pixels.
    Bitmap empty;
    for (const auto& [name, run] : operations()) {
        EXPECT_EQ(run(&empty.rec), QV_ERR_NO_BITMAP) << name;
        EXPECT_EQ(run(nullptr), QV_ERR_INV_PARAMETER) << name;
    }
    Bitmap b(4, 4, Format{24, QV_ORDER_BGR, 0, "bgr24"});
    const std::vector<uint8_t> before = b.bytes();
    const QvChannelWeights ok{28, 1, 0, 0}, sized{20, 1, 0, 0}, nan{28, std::nan(""), 0, 0};
    // The calls run while this array is being built, in the order written, and the loop afterwards
    // only compares the answers. Of the grey weights, 300 + 300 + 300 misses the sum of 1000,
    // while -1 + 501 + 500 reaches it and is refused for the negative weight.
    const std::pair<int32_t, int32_t> cases[] = {
        {qvip_brightness(&b, 1001), QV_ERR_INV_PARAMETER},
        {qvip_contrast(&b, -1001), QV_ERR_INV_PARAMETER},
        {qvip_hue(&b, 181), QV_ERR_INV_PARAMETER},
        {qvip_saturation(&b, 2000), QV_ERR_INV_PARAMETER},
        {qvip_solarize(&b, 256), QV_ERR_INV_PARAMETER},
        {qvip_posterize(&b, 1), QV_ERR_INV_PARAMETER},
        {qvip_posterize(&b, 65), QV_ERR_INV_PARAMETER},
        {qvip_histo_contrast(&b, 1001), QV_ERR_INV_PARAMETER},
        {qvip_plane_gamma(&b, 9), QV_ERR_INV_PARAMETER},
        {qvip_plane_gamma(&b, 501), QV_ERR_INV_PARAMETER},
        {qvip_gray_scale(&b, 300, 300, 300), QV_ERR_INV_PARAMETER},
        {qvip_gray_scale(&b, -1, 501, 500), QV_ERR_INV_PARAMETER},
        {qvip_colored_gray(&b, 299, 587, 114, 1001, 0, 0), QV_ERR_INV_PARAMETER},
        {qvip_balance_colors(&b, &ok, &sized, &ok), QV_ERR_BAD_SIZE},
        {qvip_balance_colors(&b, &ok, &nan, &ok), QV_ERR_INV_PARAMETER},
        {qvip_balance_colors(&b, &ok, nullptr, &ok), QV_ERR_INV_PARAMETER},
        {qvip_remap_intensity(&b, nullptr, 256, 0), QV_ERR_INV_PARAMETER},
        {qvip_remap_intensity(&b, identity(256).data(), 256, 4), QV_ERR_INV_PARAMETER},
        {qvip_remap_intensity(&b, identity(128).data(), 128, 0), QV_ERR_BAD_SIZE},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
    // One comparison covers all the calls above: a refused call must not have touched the bitmap.
    EXPECT_EQ(b.bytes(), before);
}

}  // namespace
}  // namespace processtest
