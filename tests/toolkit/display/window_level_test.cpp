/*
 * Fills colour tables with qvdsp_fill_wl_table, checks chosen entries, and then sends gray bitmaps
 * through such tables with qvdsp_apply_wl_table. Filling turns an index into a sample value, finds
 * its place in the window and blends the two end colours along the chosen curve. Applying takes a
 * range of bits from each sample as the index, and either attaches the table or converts the
 * pixels to 24-bit colour. Entries hold red in bits 16 to 23 and blue in the lowest byte, so they
 * are unpacked before being compared with a QV_RGB value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display_fixture.h"

using displaytest::Bitmap;

namespace {

// Adds the three colour bytes into one number, so that two entries of a black to white ramp can be
// ordered with a single comparison.
uint32_t level_sum(uint32_t c) { return (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF); }

TEST(DisplayWindowLevel, EveryCarveModeRunsMonotonicallyBetweenTheEndColours)
{
    // The logarithmic curve is tried only with factors from 0 upwards, because a negative one is
    // refused.
    const struct {
        uint32_t mode;
        std::vector<int32_t> factors;
    } modes[] = {{QV_WL_LINEAR, {0}}, {QV_WL_EXPONENTIAL, {-1000, -300, 0, 300, 1000}}, {QV_WL_LOGARITHMIC, {0, 50, 1000}},
                 {QV_WL_SIGMOID, {-1000, -200, 0, 200, 1000}}};
    for (const auto& m : modes)
        for (const int32_t factor : m.factors) {
            SCOPED_TRACE(testing::Message() << "mode 0x" << std::hex << m.mode << std::dec << " factor " << factor);
            // The filler is not zero, so reading 0 at entries 0 and 1000 shows that they were
            // really written.
            std::vector<uint32_t> table(4096, 0xDEADBEEF);
            ASSERT_EQ(qvdsp_fill_wl_table(table.data(), 4096, QV_RGB(0, 0, 0), QV_RGB(255, 255, 255), 1000, 3000, 0, 11, 0, 4095,
                                          factor, m.mode | QV_WL_RANGE_CLAMP),
                      QV_SUCCESS);
            EXPECT_EQ(table[0], 0u);
            EXPECT_EQ(table[1000], 0u);         // the window's low end is the start colour
            EXPECT_EQ(table[3000], 0xFFFFFFu);  // its high end the end colour (bytes B, G, R, 0)
            EXPECT_EQ(table[4095], 0xFFFFFFu);
            // Neighbours may be equal, as they are in the clamped parts below 1000 and above 3000,
            // but a step down anywhere fails.
            for (size_t i = 1; i < table.size(); ++i)
                ASSERT_LE(level_sum(table[i - 1]), level_sum(table[i])) << "at " << i;
        }
}

TEST(DisplayWindowLevel, FactorsBendTheRampTheDocumentedWay)
{
    std::vector<uint32_t> linear(256), bent(256);
    // Returns nothing, which lets ASSERT_EQ be used inside. The window spans the whole table, so
    // no entry is clamped and the curves can be compared at the same index.
    const auto fill = [](std::vector<uint32_t>& t, uint32_t mode, int32_t factor) {
        ASSERT_EQ(qvdsp_fill_wl_table(t.data(), 256, QV_RGB(0, 0, 0), QV_RGB(255, 255, 255), 0, 255, 0, 7, 0, 255, factor,
                                      mode | QV_WL_RANGE_CLAMP),
                  QV_SUCCESS);
    };
    fill(linear, QV_WL_LINEAR, 0);
    fill(bent, QV_WL_EXPONENTIAL, 500);
    EXPECT_LT(bent[64] & 0xFF, linear[64] & 0xFF);  // holds the dark end longer
    fill(bent, QV_WL_LOGARITHMIC, 500);
    EXPECT_GT(bent[64] & 0xFF, linear[64] & 0xFF);  // rises fast, then levels off
    fill(bent, QV_WL_SIGMOID, 800);
    EXPECT_LT(bent[64] & 0xFF, linear[64] & 0xFF);   // flat at the ends ...
    EXPECT_GT(bent[120] & 0xFF, bent[100] & 0xFF);   // ... steep in the middle
    // With a window of 0 to 255 the linear ramp gives each index its own value as its level.
    EXPECT_EQ(linear[128] & 0xFF, 128u);
}

TEST(DisplayWindowLevel, RangeChoiceSignedTablesAndBadArguments)
{
    std::vector<uint32_t> t(4096);
    ASSERT_EQ(qvdsp_fill_wl_table(t.data(), 4096, QV_RGB(255, 0, 0), QV_RGB(0, 255, 0), 100, 200, 0, 11, 0, 4095, 0,
                                  QV_WL_LINEAR | QV_WL_RANGE_WINDOW),
              QV_SUCCESS);
    EXPECT_EQ(t[50], 0u);                       // outside the window: black
    EXPECT_EQ(t[100], 0xFF0000u);               // start colour red
    EXPECT_EQ(t[200], 0x00FF00u);               // end colour green
    EXPECT_EQ(t[300], 0u);
    // Signed: entry i is the value min + i, so the window -100 .. 100 is centred in a 4096 table.
    ASSERT_EQ(qvdsp_fill_wl_table(t.data(), 4096, QV_RGB(0, 0, 0), QV_RGB(255, 255, 255), -100, 100, 0, 11, -2048, 2047, 0,
                                  QV_WL_SIGNED | QV_WL_LINEAR | QV_WL_RANGE_CLAMP),
              QV_SUCCESS);
    // Value -100 sits at index -100 + 2048 = 1948, because the table starts at the minimum of
    // -2048.
    EXPECT_EQ(t[2048 - 100], 0u);
    EXPECT_EQ(t[2048 + 100], 0xFFFFFFu);
    // Value 0 is halfway through the window: 100 / 200 * 255 = 127.5, which rounds to 128.
    EXPECT_EQ(t[2048] & 0xFF, 128u);
    // What a dialog without a usable bitmap hands in (bits 15 and 65535) still fills the table.
    EXPECT_EQ(qvdsp_fill_wl_table(t.data(), 16, 0, 0xFFFFFF, 1, 16, 15, 65535, 0, 16, 0, QV_WL_LINEAR | QV_WL_RANGE_CLAMP), QV_SUCCESS);
    EXPECT_EQ(qvdsp_fill_wl_table(nullptr, 16, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0x11), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdsp_fill_wl_table(t.data(), 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0x11), QV_ERR_INV_PARAMETER);
    // The last argument carries the range choice in its low hex digit and the curve in the next,
    // so this call and the one below each spoil one digit.
    EXPECT_EQ(qvdsp_fill_wl_table(t.data(), 16, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0x15), QV_ERR_INV_PARAMETER);   // range 5
    EXPECT_EQ(qvdsp_fill_wl_table(t.data(), 16, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0x51), QV_ERR_INV_PARAMETER);   // mode 0x50
    EXPECT_EQ(qvdsp_fill_wl_table(t.data(), 16, 0, 0, 0, 1, 0, 0, 0, 1, -5, 0x31), QV_ERR_INV_PARAMETER);  // log needs f >= 0
}

TEST(DisplayWindowLevel, ConvertingThroughTheTableMakesColourAndStopsCleanly)
{
    Bitmap b(4, 200, 16, QV_ORDER_GRAY, QV_FLAG_SIGNED);
    ASSERT_EQ(qvk_fill_bitmap(&b, QV_RGB(0, 0, 0)), QV_SUCCESS);  // every value -32768
    std::vector<uint32_t> t(65536);
    ASSERT_EQ(qvdsp_fill_wl_table(t.data(), 65536, QV_RGB(10, 20, 30), QV_RGB(250, 250, 250), -1000, 1000, 0, 15, -32768, 32767, 0,
                                  QV_WL_SIGNED | QV_WL_LINEAR | QV_WL_RANGE_CLAMP),
              QV_SUCCESS);
    // Keeps a copy of the record, to be compared with the bitmap after the interrupted conversion.
    const QvBitmap before = b.rec;
    {
        kerneltest::CallbackProbe probe;
        // The bitmap has 200 rows, which leaves room for the callback to stop the work before it
        // is complete. The inner scope removes the callback again, so the second conversion can
        // run to its end.
        probe.stop_at = 30;
        kerneltest::ScopedCallback installed(probe);
        EXPECT_EQ(qvdsp_apply_wl_table(&b, 0, 15, t.data(), 65536, QV_WL_CONVERT), QV_ERR_USER_ABORT);
        // An abort must leave the record unchanged. The next call depends on that, as it converts
        // the same bitmap from its 16-bit samples.
        EXPECT_EQ(std::memcmp(&before, &b.rec, 164), 0);
    }
    ASSERT_EQ(qvdsp_apply_wl_table(&b, 0, 15, t.data(), 65536, QV_WL_CONVERT), QV_SUCCESS);
    EXPECT_EQ(b->bits_per_pixel, 24);
    QVCOLORREF c = 0;
    ASSERT_EQ(qvk_get_pixel(&b, 100, 2, &c, nullptr), QV_SUCCESS);
    EXPECT_EQ(c, QV_RGB(10, 20, 30));  // the minimum is entry 0: the start colour
    Bitmap colour(2, 2, 24, QV_ORDER_BGR);
    // A table is indexed by gray samples, so a colour bitmap is refused even though the table
    // itself is usable.
    EXPECT_EQ(qvdsp_apply_wl_table(&colour, 0, 7, t.data(), 256, QV_WL_ATTACH), QV_ERR_BAD_FORMAT);
    Bitmap gray(2, 2, 12, QV_ORDER_GRAY);
    EXPECT_EQ(qvdsp_apply_wl_table(&gray, 0, 11, nullptr, 256, QV_WL_ATTACH), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdsp_apply_wl_table(&gray, 0, 11, t.data(), 256, 2), QV_ERR_INV_PARAMETER);
}

}  // namespace

namespace {

// Every pixel through the table at every row width around the four-pixel blocks, for
// unsigned data with a bit range and for signed data.
TEST(DisplayWindowLevel, ConvertedPixelsAreTheirTableEntriesAtEveryWidth)
{
    // The three kinds cover an index cut from the middle bits of a sample, signed samples, and a
    // table shorter than the range of values.
    struct Kind {
        int32_t bpp;
        uint32_t flags;
        int32_t low_bit, high_bit;
        uint32_t length;
    } kinds[] = {{12, 0, 2, 9, 256}, {16, QV_FLAG_SIGNED, 0, 15, 65536}, {16, 0, 0, 15, 1000}};
    // Widths 1 to 9 give rows shorter than a block of four, exactly one or two blocks, and blocks
    // followed by one to three leftover pixels.
    for (const Kind& k : kinds)
        for (int32_t width = 1; width <= 9; ++width) {
            SCOPED_TRACE(testing::Message() << k.bpp << " bits, flags " << k.flags << ", width " << width);
            Bitmap b(width, 3, k.bpp, QV_ORDER_GRAY, k.flags);
            std::vector<uint32_t> table(k.length);
            // Multiplying by a large odd constant scatters the colours, so an index that is off by
            // one gives a different entry. The mask keeps the unused top byte at zero.
            for (uint32_t i = 0; i < k.length; ++i)
                table[i] = (i * 2654435761u) & 0xFFFFFFu;
            std::vector<uint16_t> raw;
            for (int32_t y = 0; y < 3; ++y) {
                void* row = nullptr;
                ASSERT_EQ(qvk_get_row_address(&b, y, &row), QV_SUCCESS);
                for (int32_t x = 0; x < width; ++x) {
                    const uint16_t v = static_cast<uint16_t>((x * 7919 + y * 104729) & (k.bpp == 12 ? 0x0FFF : 0xFFFF));
                    static_cast<uint16_t*>(row)[x] = v;
                    // The samples are kept aside because the conversion replaces them in the
                    // bitmap.
                    raw.push_back(v);
                }
            }
            // Read before the conversion, which turns the bitmap into another format.
            const int64_t min_value = b->min_value;
            ASSERT_EQ(qvdsp_apply_wl_table(&b, k.low_bit, k.high_bit, table.data(), k.length, QV_WL_CONVERT), QV_SUCCESS);
            size_t at = 0;
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < width; ++x, ++at) {
                    // Signed samples are counted from the minimum so that the index starts at 0:
                    // with a minimum of -32768, sample -1 becomes 32767.
                    int64_t v = k.flags ? static_cast<int16_t>(raw[at]) - min_value : raw[at];
                    // Keeps bits low_bit to high_bit. For bits 2 to 9, sample 2748 shifts down to
                    // 687, and masking with 255 leaves index 175.
                    v = (v >> k.low_bit) & ((int64_t{1} << (k.high_bit - k.low_bit + 1)) - 1);
                    // An index past the end uses the last entry: with 1000 entries, sample 5000
                    // reads entry 999.
                    v = std::min<int64_t>(v, k.length - 1);
                    const uint32_t e = table[static_cast<size_t>(v)];
                    QVCOLORREF c = 0;
                    ASSERT_EQ(qvk_get_pixel(&b, y, x, &c, nullptr), QV_SUCCESS);
                    ASSERT_EQ(c, QV_RGB(e >> 16 & 0xFF, e >> 8 & 0xFF, e & 0xFF)) << "at " << x << ", " << y;
                }
        }
}

}  // namespace
