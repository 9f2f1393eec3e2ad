// Row conversions against the per-pixel conversions they stand in for: every packed colour
// must be the one the per-pixel call gives, over whole planes of each model, with
// out-of-range components and runs of equal neighbours among them.
#include <gtest/gtest.h>

#include <vector>

#include "qvdlgkernel/qvdk_color_rows.h"

namespace {

// Each row converter runs once over a whole vector, then the same records go one at a time through
// the per-pixel call and qvdk_pack_record, and the two results must be equal bit for bit, with no
// tolerance. The model tests only build the records and name their pair of functions; the last
// test calls the converters directly with bad pointers and counts. Output is prefilled with
// 0xFFFFFFFF, so an entry the row call skipped does not pass for a zero result.
template <typename Record, typename PerPixel, typename Row>
void ExpectRowMatchesPerPixel(const std::vector<Record>& records, PerPixel per_pixel, Row row)
{
    std::vector<QVCOLORREF> got(records.size(), 0xFFFFFFFFu);
    ASSERT_EQ(row(records.data(), static_cast<int32_t>(records.size()), got.data()), QV_SUCCESS);
    for (size_t i = 0; i < records.size(); ++i) {
        QvdkRGB rgb{};
        per_pixel(&records[i], &rgb);
        ASSERT_EQ(got[i], qvdk_pack_record(&rgb)) << "record " << i;
    }
}

TEST(ColorRows, LabRowsMatchThePerPixelConversionOverWholeABPlanes)
{
    // L is a full byte, so 180 and 255 exercise values above the nominal 100. Each L makes a plane
    // of 65,536 records.
    for (int L : {0, 1, 7, 25, 50, 53, 74, 99, 100, 180, 255}) {
        std::vector<QvdkLab> plane;
        // The counters are int because an int8_t could never exceed 127 and the loop would not
        // end.
        for (int a = -128; a <= 127; ++a)
            for (int b = -128; b <= 127; ++b)
                plane.push_back({0, static_cast<uint8_t>(L), static_cast<int8_t>(a), static_cast<int8_t>(b)});
        ExpectRowMatchesPerPixel(plane, qvdk_lab_to_rgb, qvdk_lab_row_to_packed);
    }
}

TEST(ColorRows, HsbRowsMatchThePerPixelConversionIncludingOutOfRangeAndRuns)
{
    std::vector<QvdkHSB> records;
    for (int h : {-30, 0, 1, 59, 60, 119, 181, 240, 299, 359, 360, 725})
        for (int s = -5; s <= 105; ++s)
            for (int b = -5; b <= 105; b += 3) {
                records.push_back({0, h, s, b});
                // Doubles s = 0, 17, 34 and so on up to 102, so equal neighbours are scattered
                // among differing ones.
                if (s % 17 == 0) records.push_back({0, h, s, b});  // a run of two
            }
    ExpectRowMatchesPerPixel(records, qvdk_hsb_to_rgb, qvdk_hsb_row_to_packed);
}

TEST(ColorRows, CmykRowsMatchThePerPixelConversion)
{
    std::vector<QvdkCMYK> records;
    // c takes -1, 3, 7 up to 99, so it leaves the range only at the bottom; k = 140 covers the
    // top.
    for (int c = -1; c <= 101; c += 4)
        for (int m = 0; m <= 100; m += 5)
            for (int y = 0; y <= 100; y += 10)
                for (int k : {-3, 0, 33, 100, 140}) records.push_back({0, c, m, y, k});
    ExpectRowMatchesPerPixel(records, qvdk_cmyk_to_rgb, qvdk_cmyk_row_to_packed);
}

TEST(ColorRows, BadArgumentsWriteNothing)
{
    QVCOLORREF out = 0x12345678;
    const QvdkHSB one{0, 10, 20, 30};
    EXPECT_EQ(qvdk_hsb_row_to_packed(nullptr, 1, &out), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdk_hsb_row_to_packed(&one, 1, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdk_lab_row_to_packed(nullptr, -1, &out), QV_ERR_INV_PARAMETER);
    // A count of zero succeeds even with null pointers, since there is nothing to read or write.
    EXPECT_EQ(qvdk_cmyk_row_to_packed(nullptr, 0, nullptr), QV_SUCCESS);
    EXPECT_EQ(out, 0x12345678u);
}

}  // namespace
