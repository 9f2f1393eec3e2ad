/*
 * Checks qvk_color_resolution, which converts a bitmap to another depth, channel order or palette,
 * either into a second bitmap or in place. The tests build small sources whose right answer is
 * known beforehand, convert them, and read the result back through pixels, rows or palette
 * entries. They cover format pairs, signed grey, dithering, the palette kinds and extreme value
 * ranges. Two tests compare the bitmap records before and after a refused or stopped conversion,
 * because a failure must leave them unchanged. Palette handles taken from a holder bitmap are
 * deleted by the test that took them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "kernel_fixture.h"
#include "platform/gdi/objects.h"
#include "qvtoolkit/qvfile.h"

using kerneltest::Bitmap;
using kerneltest::CallbackProbe;
using kerneltest::ScopedCallback;

namespace {

// A source's depth, channel order and flags, in the order in which Bitmap's constructor takes them
// after the size.
struct Format {
    int32_t bpp, order;
    uint32_t flags;
};

// Left half black, right half white: every conversion must keep both exactly.
void paint_halves(QvBitmap* b)
{
    // The split is at width / 2: for the 10 columns used below, 0 to 4 are black and 5 to 9 white.
    // A failed assertion returns from this helper only, so the calling test carries on but is
    // still marked as failed.
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x)
            ASSERT_EQ(qvk_put_pixel(b, y, x, x < b->width / 2 ? QV_RGB(0, 0, 0) : QV_RGB(255, 255, 255)), QV_SUCCESS);
}

// Reads back what paint_halves wrote, as displayed colours, so the same check serves grey, palette
// and true colour results.
void expect_halves(QvBitmap* b)
{
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x) {
            // 1 is neither black nor white, so a call that reports success without writing the
            // colour is caught in both halves.
            QVCOLORREF c = 1;
            ASSERT_EQ(qvk_get_pixel(b, y, x, &c, nullptr), QV_SUCCESS);
            ASSERT_EQ(c, x < b->width / 2 ? QV_RGB(0, 0, 0) : QV_RGB(255, 255, 255)) << "at " << x << "," << y;
        }
}

TEST(KernelColorRes, EverySourceToEveryTargetInPlaceAndNot)
{
    // Both markers are negative because the check below takes any order of 0 or more as the exact
    // order to expect.
    constexpr int32_t kKeepsKind = -1, kPaletteOrder = -2;
    const Format sources[] = {{1, QV_ORDER_BGR, 0}, {4, QV_ORDER_GRAY, 0}, {8, QV_ORDER_BGR, 0}, {8, QV_ORDER_GRAY, 0},
                              {12, QV_ORDER_GRAY, QV_FLAG_SIGNED}, {16, QV_ORDER_GRAY, 0}, {16, QV_ORDER_BGR, 0},
                              {24, QV_ORDER_BGR, 0}, {24, QV_ORDER_RGB, 0}, {32, QV_ORDER_BGR, 0}, {48, QV_ORDER_RGB, 0},
                              {64, QV_ORDER_BGR, 0}};
    struct Target {
        // The depth asked for. It differs from stored_bpp where the request has no storage form of
        // its own: 3 bits are stored as 4, and 6 or 7 bits as 8.
        int32_t bpp;
        uint32_t flags;
        int32_t stored_bpp, order;  // or kKeepsKind: grey stays grey, or kPaletteOrder: never grey
    };
    // Black and white must survive all these palettes and ditherings exactly. That holds only if
    // each palette contains both, since a missing one would show up as its nearest neighbour.
    const Target targets[] = {
        {1, QV_PAL_FIXED, 1, kKeepsKind}, {2, QV_PAL_FIXED | QV_DITHER_STUCKI, 2, kKeepsKind}, {3, QV_PAL_FIXED | QV_DITHER_CLUSTERED, 4, kKeepsKind},
        {4, QV_PAL_FIXED | QV_DITHER_FLOYD, 4, kKeepsKind}, {6, QV_PAL_OPTIMIZED | QV_DITHER_BURKES, 8, kKeepsKind},
        {8, QV_PAL_OPTIMIZED | QV_DITHER_FLOYD, 8, kKeepsKind}, {8, QV_PAL_WEB | QV_DITHER_ORDERED, 8, kPaletteOrder},
        {8, QV_PAL_IDENTITY | QV_DITHER_JARVIS, 8, kPaletteOrder}, {8, QV_PAL_FIXED | QV_DITHER_SIERRA, 8, kKeepsKind},
        {7, QV_PAL_FIXED | QV_DITHER_STEVENSON, 8, kKeepsKind},
        {12, QV_BYTEORDER_GRAY, 12, QV_ORDER_GRAY}, {12, 640, 12, QV_ORDER_GRAY}, {16, QV_BYTEORDER_GRAY, 16, QV_ORDER_GRAY},
        {16, QV_BYTEORDER_BGR, 16, QV_ORDER_BGR}, {16, QV_BYTEORDER_RGB, 16, QV_ORDER_RGB},
        {24, QV_BYTEORDER_BGR, 24, QV_ORDER_BGR}, {24, QV_BYTEORDER_RGB, 24, QV_ORDER_RGB},
        {32, QV_BYTEORDER_BGR, 32, QV_ORDER_BGR}, {48, QV_BYTEORDER_RGB, 48, QV_ORDER_RGB}, {64, QV_BYTEORDER_BGR, 64, QV_ORDER_BGR},
    };
    for (const Format& s : sources)
        for (const Target& t : targets)
            for (const bool in_place : {false, true}) {
                SCOPED_TRACE(testing::Message() << s.bpp << "/" << s.order << " -> " << t.bpp << " flags 0x" << std::hex
                                                << t.flags << (in_place ? " in place" : ""));
                // Ten pixels do not fill whole bytes at 1 bit, so the last byte of a row is only
                // partly used. A fresh source is needed on each pass because an in-place
                // conversion replaces it.
                Bitmap src(10, 3, s.bpp, s.order, s.flags);
                ASSERT_EQ(src.alloc_rc, QV_SUCCESS);
                paint_halves(&src);
                // Set so that the check after the conversion can tell whether this field is
                // carried over to the destination.
                src->view_perspective = 3;
                Bitmap separate;
                // In place means that the same record is passed as both destination and source.
                QvBitmap* dst = in_place ? &src : &separate;
                // 164 is the record size the call checks; another size is refused, as the bad
                // argument test shows with 100.
                ASSERT_EQ(qvk_color_resolution(dst, &src, 164, t.bpp, t.flags, 0, nullptr, 0, 0, 0), QV_SUCCESS);
                EXPECT_EQ(dst->bits_per_pixel, t.stored_bpp);
                const bool gray_source = s.order == QV_ORDER_GRAY || s.bpp == 12;
                // The second check compares two truths: the result is grey exactly when the target
                // keeps the kind and the source was grey. A grey source sent to the web palette
                // must therefore come out as not grey, and so must a colour source sent to a fixed
                // one.
                if (t.order >= 0)
                    EXPECT_EQ(dst->order, t.order);
                else
                    EXPECT_EQ(dst->order == QV_ORDER_GRAY, t.order == kKeepsKind && gray_source);
                EXPECT_EQ(dst->view_perspective, 3);
                EXPECT_EQ(qvk_check_bitmap(dst), 1);
                expect_halves(dst);
                if (!in_place)
                    expect_halves(&src);  // the source is untouched
            }
}

TEST(KernelColorRes, KeepSignedFollowsTheSource)
{
    // Black is the lowest level of a signed format, so it is stored as a negative number and shows
    // whether the sign survived.
    Bitmap src(4, 1, 16, QV_ORDER_GRAY, QV_FLAG_SIGNED);
    ASSERT_EQ(qvk_fill_bitmap(&src, QV_RGB(0, 0, 0)), QV_SUCCESS);
    Bitmap kept, unsigned_result;
    ASSERT_EQ(qvk_color_resolution(&kept, &src, 164, 12, QV_BYTEORDER_GRAY | QV_CONV_KEEP_SIGNED, 0, nullptr, 0, 0, 0), QV_SUCCESS);
    ASSERT_EQ(qvk_color_resolution(&unsigned_result, &src, 164, 12, QV_BYTEORDER_GRAY, 0, nullptr, 0, 0, 0), QV_SUCCESS);
    int32_t raw = 0;
    EXPECT_NE(kept->flags & QV_FLAG_SIGNED, 0u);
    ASSERT_EQ(qvk_get_pixel(&kept, 0, 0, nullptr, &raw), QV_SUCCESS);
    // Twelve signed bits run from -2048 to 2047, so black is -2048 here, while the unsigned result
    // below stores the same black as 0.
    EXPECT_EQ(raw, -2048);
    EXPECT_EQ(unsigned_result->flags & QV_FLAG_SIGNED, 0u);
    ASSERT_EQ(qvk_get_pixel(&unsigned_result, 0, 0, nullptr, &raw), QV_SUCCESS);
    EXPECT_EQ(raw, 0);
}

// Mean level of a bitmap's displayed colours, 0..255.
double mean_gray(QvBitmap* b)
{
    // Only green is read, which is enough because the callers convert to black and white, where
    // the three channels are equal. The pixel check is an EXPECT because a fatal assertion cannot
    // be used in a function that returns a value.
    double sum = 0;
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x) {
            QVCOLORREF c = 0;
            EXPECT_EQ(qvk_get_pixel(b, y, x, &c, nullptr), QV_SUCCESS);
            sum += QV_GetGValue(c);
        }
    return sum / (b->width * b->height);
}

TEST(KernelColorRes, EveryDitherKeepsTheMeanLevelOfAFlatGrey)
{
    // Mid grey 100 to black and white: a dither preserves the average, plain mapping does not.
    for (const uint32_t dither : {QV_DITHER_FLOYD, QV_DITHER_STUCKI, QV_DITHER_BURKES, QV_DITHER_SIERRA, QV_DITHER_STEVENSON,
                                  QV_DITHER_JARVIS, QV_DITHER_ORDERED, QV_DITHER_CLUSTERED}) {
        SCOPED_TRACE(testing::Message() << "dither 0x" << std::hex << dither);
        Bitmap src(64, 64, 24, QV_ORDER_BGR);
        ASSERT_EQ(qvk_fill_bitmap(&src, QV_RGB(100, 100, 100)), QV_SUCCESS);
        Bitmap out;
        ASSERT_EQ(qvk_color_resolution(&out, &src, 164, 1, QV_PAL_FIXED | dither, 0, nullptr, 0, 0, 0), QV_SUCCESS);
        // A mean of 100 needs about 100 / 255, or 39 percent, of the 4096 pixels white. The
        // tolerance of 6 levels lets that number be off by about 96 pixels.
        EXPECT_NEAR(mean_gray(&out), 100.0, 6.0);
    }
    Bitmap src(16, 16, 24, QV_ORDER_BGR);
    ASSERT_EQ(qvk_fill_bitmap(&src, QV_RGB(100, 100, 100)), QV_SUCCESS);
    Bitmap plain;
    ASSERT_EQ(qvk_color_resolution(&plain, &src, 164, 1, QV_PAL_FIXED, 0, nullptr, 0, 0, 0), QV_SUCCESS);
    // 100 lies 100 levels from black and 155 from white, so without a dither each pixel turns
    // black and the mean is exactly 0.
    EXPECT_EQ(mean_gray(&plain), 0.0);
}

TEST(KernelColorRes, OptimizedPaletteFindsTheImagesColours)
{
    // Five flat colours: an optimised 8-bit palette must reproduce each exactly.
    const QVCOLORREF colours[] = {QV_RGB(200, 30, 40), QV_RGB(10, 180, 90), QV_RGB(20, 40, 220), QV_RGB(250, 250, 10), QV_RGB(90, 90, 90)};
    Bitmap src(50, 10, 24, QV_ORDER_RGB);
    // Five vertical bands of ten columns each, as x / 10 picks the colour: columns 0 to 9 get the
    // first and 40 to 49 the last.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 50; ++x)
            ASSERT_EQ(qvk_put_pixel(&src, y, x, colours[x / 10]), QV_SUCCESS);
    Bitmap out;
    // If the palette holds a colour exactly, its pixels leave no error to pass on. The bands then
    // stay pure even with error diffusion, and a missing colour would also disturb its neighbours.
    ASSERT_EQ(qvk_color_resolution(&out, &src, 164, 8, QV_PAL_OPTIMIZED | QV_DITHER_FLOYD, 0, nullptr, 0, 0, 0), QV_SUCCESS);
    // The step of 7 visits columns 0, 7, 14, 21, 28, 35, 42 and 49, which touch all five bands.
    for (int32_t x = 0; x < 50; x += 7) {
        QVCOLORREF c = 0;
        ASSERT_EQ(qvk_get_pixel(&out, 5, x, &c, nullptr), QV_SUCCESS);
        EXPECT_EQ(c, colours[x / 10]) << "column " << x;
    }
}

TEST(KernelColorRes, UserPaletteWithColourCount)
{
    // This bitmap only serves to turn the entries into a palette handle.
    Bitmap holder(2, 2, 8, QV_ORDER_BGR);
    // The fields run blue, green, red, reserved, so {0, 0, 255, 0} is red.
    const QVRGBQUAD entries[3] = {{0, 0, 255, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}};  // red, blue, green
    ASSERT_EQ(qvk_set_palette_entries(&holder, entries, 3), QV_SUCCESS);
    QVHPALETTE palette = qvk_bitmap_palette(&holder);
    ASSERT_NE(palette, nullptr);
    Bitmap src(4, 1, 24, QV_ORDER_BGR);
    ASSERT_EQ(qvk_fill_bitmap(&src, QV_RGB(0, 200, 0)), QV_SUCCESS);  // green
    Bitmap all, two;
    // The 0 after the palette asks for no limit on the colours, so all three entries may be used;
    // the next call passes 2 and cuts the palette after blue.
    ASSERT_EQ(qvk_color_resolution(&all, &src, 164, 8, QV_PAL_USER | QV_BYTEORDER_BGR, 0, palette, 0, 0, 0), QV_SUCCESS);
    ASSERT_EQ(qvk_color_resolution(&two, &src, 164, 8, QV_PAL_USER, 0, palette, 2, 0, 0), QV_SUCCESS);
    QVCOLORREF c = 0;
    ASSERT_EQ(qvk_get_pixel(&all, 0, 0, &c, nullptr), QV_SUCCESS);
    // The source green of 200 becomes the palette's 255, its nearest entry, which proves that the
    // third entry was in use.
    EXPECT_EQ(c, QV_RGB(0, 255, 0));
    uint32_t stored = 0;
    // With no buffer and a room of 0 the call reports only how many entries there are.
    ASSERT_EQ(qvk_get_palette_entries(&two, nullptr, 0, &stored), QV_SUCCESS);
    EXPECT_EQ(stored, 2u);  // green was not among the first two
    QVHPALETTE dup = qvk_duplicate_palette(palette);
    ASSERT_NE(dup, nullptr);
    qvp::DeleteObject(reinterpret_cast<QVHGDIOBJ>(palette));  // the duplicate outlives the original
    Bitmap three;
    ASSERT_EQ(qvk_color_resolution(&three, &src, 164, 8, QV_PAL_USER, 0, dup, 0, 0, 0), QV_SUCCESS);
    // The deleted handle must be recognised as stale, although its duplicate still works.
    EXPECT_EQ(qvk_color_resolution(&three, &src, 164, 8, QV_PAL_USER, 0, palette, 0, 0, 0), QV_ERR_BAD_HANDLE);
    qvp::DeleteObject(reinterpret_cast<QVHGDIOBJ>(dup));
}

TEST(KernelColorRes, GreyValueRangeSpanningTheWholeIntRangeConvertsAndSaves)
{
    // The value range is the host's to set; the arithmetic on it must not overflow.
    for (const uint32_t flags : {0u, uint32_t{QV_FLAG_SIGNED}}) {
        SCOPED_TRACE(flags);
        // The same bit patterns are read as unsigned and then as signed, where 0x8000 changes from
        // a middle value to the lowest one.
        Bitmap gray(3, 1, 16, QV_ORDER_GRAY, flags);
        void* row = nullptr;
        ASSERT_EQ(qvk_get_row_address(&gray, 0, &row), QV_SUCCESS);
        auto* words = static_cast<uint16_t*>(row);
        words[0] = 0, words[1] = 0x7FFF, words[2] = 0x8000;
        // The span from INT32_MIN to INT32_MAX is 4294967295, which does not fit in 32 signed
        // bits, so a plain max - min would overflow.
        gray->min_value = INT32_MIN;
        gray->max_value = INT32_MAX;
        for (const int32_t bpp : {8, 12, 24, 48}) {
            SCOPED_TRACE(bpp);
            Bitmap out;
            // Each depth needs a matching flag: a palette at 8 bits, grey order at 12, colour
            // order at 24 and 48.
            const uint32_t order = bpp == 8 ? QV_PAL_FIXED : (bpp == 12 ? QV_BYTEORDER_GRAY : QV_BYTEORDER_BGR);
            ASSERT_EQ(qvk_color_resolution(&out, &gray, 164, bpp, order, 0, nullptr, 0, 0, 0), QV_SUCCESS);
        }
        QVCOLORREF middle = 0;
        ASSERT_EQ(qvk_get_pixel(&gray, 0, 0, &middle, nullptr), QV_SUCCESS);
        // Level 0 is 2147483648 steps above the minimum; times 255 and divided by 4294967295 that
        // is just over 127.5, which rounds to 128.
        EXPECT_EQ(middle, QV_RGB(128, 128, 128));  // level 0 lies half-way up the range
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char dir[] = "/tmp/qvrange-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        const std::string file = std::string(dir) + "/range.png";
        EXPECT_EQ(qvk_save_file(&gray, file.c_str(), QV_FILE_PNG, 0), QV_SUCCESS);
        // The file goes first, because rmdir removes only an empty directory.
        std::remove(file.c_str());
        rmdir(dir);
    }
}

TEST(KernelColorRes, BadArgumentsLeaveTheDestinationAsItWas)
{
    Bitmap src(4, 4, 24, QV_ORDER_BGR);
    Bitmap dst(2, 2, 8, QV_ORDER_GRAY);
    // A copy of the record, not of the pixels: the comparisons below show that the destination
    // still has the same fields.
    const QvBitmap before = dst.rec;
    struct Case {
        const char* what;
        int32_t bpp;
        uint32_t flags;
        // Passed as the argument right after the flags, which must be 0; one row sets it to 1.
        int32_t r1;
        int32_t expected;
    };
    const Case cases[] = {
        {"9 bits", 9, 0, 0, QV_ERR_BAD_FORMAT},
        {"0 bits", 0, 0, 0, QV_ERR_BAD_FORMAT},
        {"grey at 24 bits", 24, QV_BYTEORDER_GRAY, 0, QV_ERR_BAD_FORMAT},
        {"reserved argument", 24, 4, 1, QV_ERR_INV_PARAMETER},
        {"unknown flag", 24, 0x1000, 0, QV_ERR_INV_PARAMETER},
        {"no palette value", 8, QV_DITHER_FLOYD, 0, QV_ERR_INV_PARAMETER},
        {"identity at 4 bits", 4, QV_PAL_IDENTITY, 0, QV_ERR_INV_PARAMETER},
        {"web at 7 bits", 7, QV_PAL_WEB, 0, QV_ERR_INV_PARAMETER},
        {"dither 0x90000", 8, QV_PAL_FIXED | 0x90000, 0, QV_ERR_INV_PARAMETER},
        {"user palette without one", 8, QV_PAL_USER, 0, QV_ERR_INV_PARAMETER},
    };
    // The destination is reused for all the cases, so each one also relies on the earlier failures
    // having left it alone.
    for (const Case& c : cases) {
        EXPECT_EQ(qvk_color_resolution(&dst, &src, 164, c.bpp, c.flags, c.r1, nullptr, 0, 0, 0), c.expected) << c.what;
        EXPECT_EQ(std::memcmp(&before, &dst.rec, 164), 0) << c.what;
    }
    // A palette pointer that is no palette gives a bad handle error, unlike the null palette in
    // the table, which is a bad parameter.
    int not_a_palette = 0;
    EXPECT_EQ(qvk_color_resolution(&dst, &src, 164, 8, QV_PAL_USER, 0, reinterpret_cast<QVHPALETTE>(&not_a_palette), 0, 0, 0),
              QV_ERR_BAD_HANDLE);
    EXPECT_EQ(qvk_color_resolution(&dst, &src, 100, 8, 1, 0, nullptr, 0, 0, 0), QV_ERR_BAD_SIZE);
    Bitmap empty;
    EXPECT_EQ(qvk_color_resolution(&dst, &empty, 164, 8, 1, 0, nullptr, 0, 0, 0), QV_ERR_NO_BITMAP);
}

TEST(KernelColorRes, StoppedConversionLeavesBothBitmapsAsTheyWere)
{
    Bitmap src(8, 200, 24, QV_ORDER_BGR);
    ASSERT_EQ(qvk_fill_bitmap(&src, QV_RGB(10, 20, 30)), QV_SUCCESS);
    const QvBitmap src_before = src.rec;
    Bitmap dst;
    const QvBitmap dst_before = dst.rec;
    for (const uint32_t flags : {uint32_t{QV_PAL_OPTIMIZED | QV_DITHER_FLOYD}, uint32_t{QV_PAL_FIXED}}) {
        // Declared before the ScopedCallback, so it is destroyed after it and outlives the
        // installation on each pass.
        CallbackProbe probe;
        probe.stop_at = 50;
        ScopedCallback installed(probe);
        EXPECT_EQ(qvk_color_resolution(&dst, &src, 164, 8, flags, 0, nullptr, 0, 0, 0), QV_ERR_USER_ABORT);
        EXPECT_EQ(std::memcmp(&dst_before, &dst.rec, 164), 0);
        // The second pass of the loop converts src again, so the record must still describe the
        // 24-bit picture after this stopped in-place call.
        EXPECT_EQ(qvk_color_resolution(&src, &src, 164, 4, flags, 0, nullptr, 0, 0, 0), QV_ERR_USER_ABORT);
        EXPECT_EQ(std::memcmp(&src_before, &src.rec, 164), 0);
    }
}

}  // namespace

// Without dithering every pixel gets the nearest entry by squared RGB distance, the lowest
// index among equals: random colours, entries repeated at higher indexes, and pixels half way
// between two entries, against a search of the whole palette.
TEST(KernelColorRes, NoDitheringChoosesTheNearestEntryAndTheLowestOfEquals)
{
    uint32_t seed = 7;
    // Takes the top 8 bits of a linear congruential generator, giving 0 to 255. The fixed seed
    // makes each run use the same palette and picture.
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    QVRGBQUAD entries[256];
    // Entries 160 to 255 are copies of lower ones, so a search that kept the last of equal matches
    // would return a wrong index.
    for (int i = 0; i < 256; ++i)
        entries[i] = i < 160 ? QVRGBQUAD{uint8_t(next()), uint8_t(next()), uint8_t(next()), 0} : entries[next() % 160];
    Bitmap holder(1, 1, 8, QV_ORDER_BGR);
    ASSERT_EQ(qvk_set_palette_entries(&holder, entries, 256), QV_SUCCESS);
    QVHPALETTE palette = qvk_bitmap_palette(&holder);
    ASSERT_NE(palette, nullptr);

    constexpr int32_t kSide = 256;
    Bitmap src(kSide, kSide, 24, QV_ORDER_BGR);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            QVCOLORREF c = QV_RGB(next(), next(), next());
            // The midpoints are close to a tie between two entries, where a small error in the
            // distance would choose the other one.
            if (x % 4 == 0) {  // the midpoint of two entries (rounded down)
                const QVRGBQUAD& a = entries[next()];
                const QVRGBQUAD& b = entries[next()];
                c = QV_RGB((a.rgbRed + b.rgbRed) / 2, (a.rgbGreen + b.rgbGreen) / 2, (a.rgbBlue + b.rgbBlue) / 2);
            }
            ASSERT_EQ(qvk_put_pixel(&src, y, x, c), QV_SUCCESS);
        }
    Bitmap out;
    ASSERT_EQ(qvk_color_resolution(&out, &src, 164, 8, QV_PAL_USER | QV_DITHER_NONE, 0, palette, 0, 0, 0), QV_SUCCESS);
    for (int32_t y = 0; y < kSide; ++y) {
        void* row = nullptr;
        ASSERT_EQ(qvk_get_row_address(&out, y, &row), QV_SUCCESS);
        for (int32_t x = 0; x < kSide; ++x) {
            QVCOLORREF c = 0;
            // The colour is read back from the source, so the expected index rests on the pixel
            // that the conversion saw.
            ASSERT_EQ(qvk_get_pixel(&src, y, x, &c, nullptr), QV_SUCCESS);
            const int32_t r = QV_GetRValue(c), g = QV_GetGValue(c), b = QV_GetBValue(c);
            int32_t best = 0, best_distance = INT_MAX;
            for (int32_t i = 0; i < 256; ++i) {
                const int32_t dr = r - entries[i].rgbRed, dg = g - entries[i].rgbGreen, db = b - entries[i].rgbBlue;
                // The strict comparison keeps the first, lowest index on a tie. The largest
                // distance is 3 * 255 * 255 = 195075, well inside an int.
                if (dr * dr + dg * dg + db * db < best_distance)
                    best_distance = dr * dr + dg * dg + db * db, best = i;
            }
            // At 8 bits a row holds one index per byte, so indexes are compared directly.
            // Comparing colours would hide a wrong choice between equal entries.
            ASSERT_EQ(static_cast<const uint8_t*>(row)[x], best) << "colour " << r << "," << g << "," << b << " at " << x << "," << y;
        }
    }
    qvp::DeleteObject(reinterpret_cast<QVHGDIOBJ>(palette));
}
