/*
 * Checks the conversion of coordinates between a stored bitmap and its eight view perspectives,
 * the reuse of released pixel blocks, and the copying of palettes. Coordinates are converted in
 * place, out to the display and back, and must return to their starting values. The memory test
 * reads a count in the shared kernel state, so it empties the store of spare blocks before it
 * starts. The palette test changes and deletes the original before it looks at the copy.
 */
#include <gtest/gtest.h>

#include <climits>

#include "kernel_fixture.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "toolkit/kernel/kernel_state.h"

using kerneltest::Bitmap;

namespace {

TEST(KernelPerspective, RectangleConversionRoundTripsInAllEightPerspectives)
{
    // A 10 x 4 bitmap; the stored rectangle (1, 0)-(3, 1) seen in each perspective (edges).
    const QVRECT shown[9] = {{}, {1, 0, 3, 1}, {9, 0, 7, 1}, {9, 4, 7, 3}, {1, 4, 3, 3},
                             {0, 1, 1, 3}, {4, 1, 3, 3}, {4, 9, 3, 7}, {0, 9, 1, 7}};
    // Perspectives count from 1, so shown[0] is a filler. In perspective 3 both axes are mirrored:
    // x becomes 10 - x and y becomes 4 - y, which turns (1, 0)-(3, 1) into (9, 4)-(7, 3). From 5
    // on the axes are swapped as well. The edges are not sorted afterwards, so left may exceed
    // right.
    for (int32_t p = 1; p <= 8; ++p) {
        SCOPED_TRACE(testing::Message() << "perspective " << p);
        Bitmap b(10, 4, 8, QV_ORDER_GRAY);
        b->view_perspective = p;
        QVRECT r{1, 0, 3, 1};
        ASSERT_EQ(qvk_convert_rect(&b, QV_RECT_TO_DISPLAY, &r), QV_SUCCESS);
        EXPECT_EQ(r.left, shown[p].left);
        EXPECT_EQ(r.top, shown[p].top);
        EXPECT_EQ(r.right, shown[p].right);
        EXPECT_EQ(r.bottom, shown[p].bottom);
        ASSERT_EQ(qvk_convert_rect(&b, QV_RECT_TO_BITMAP, &r), QV_SUCCESS);
        EXPECT_EQ(r.left, 1);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, 3);
        EXPECT_EQ(r.bottom, 1);
        // A point pair converts the same way, point by point.
        QVPOINT pts[2] = {{0, 0}, {10, 4}};
        // Two points have the same layout as a rectangle, four integers in the order x, y, x, y.
        ASSERT_EQ(qvk_convert_rect(&b, QV_RECT_TO_DISPLAY, pts), QV_SUCCESS);
        ASSERT_EQ(qvk_convert_rect(&b, QV_RECT_TO_BITMAP, pts), QV_SUCCESS);
        EXPECT_EQ(pts[1].x, 10);
        EXPECT_EQ(pts[1].y, 4);
    }
    Bitmap b(2, 2, 8, QV_ORDER_GRAY);
    QVRECT r{};
    // 2 is neither of the two conversion modes.
    EXPECT_EQ(qvk_convert_rect(&b, 2, &r), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_convert_rect(&b, 1, nullptr), QV_ERR_INV_PARAMETER);
    // The row comes before the column: row 2 is one past the end of a bitmap two rows high.
    EXPECT_EQ(qvk_put_pixel(&b, 2, 0, 0), QV_ERR_BAD_RECT);
    EXPECT_EQ(qvk_put_pixel(&b, 0, -1, 0), QV_ERR_BAD_RECT);
}

TEST(KernelPerspective, CoordinatesAtTheIntLimitsConvertOrAreRefused)
{
    for (int32_t p = 1; p <= 8; ++p) {
        SCOPED_TRACE(testing::Message() << "perspective " << p);
        Bitmap b(10, 4, 8, QV_ORDER_GRAY);
        b->view_perspective = p;
        for (const int32_t mode : {QV_RECT_TO_DISPLAY, QV_RECT_TO_BITMAP}) {
            // Mirroring INT32_MAX gives 4 - INT32_MAX or 10 - INT32_MAX, which still fit. The
            // small values end between -5 and 10 + 5 = 15.
            int32_t far[4] = {INT32_MAX, INT32_MAX, -5, 0};
            ASSERT_EQ(qvk_convert_rect(&b, mode, far), QV_SUCCESS);
            for (const int32_t c : far)  // as is, or mirrored on a side of 4 or 10
                EXPECT_TRUE(c == INT32_MAX || c == 4 - INT32_MAX || c == 10 - INT32_MAX || (c >= -5 && c <= 15)) << c;
            // 10 - INT32_MIN does not fit in 32 bits. The value is refused in every perspective,
            // even those that mirror nothing, and the caller's numbers stay as they were.
            int32_t below[4] = {0, 0, INT32_MIN, INT32_MIN};
            EXPECT_EQ(qvk_convert_rect(&b, mode, below), QV_ERR_INV_PARAMETER);
            EXPECT_EQ(below[2], INT32_MIN);
        }
    }
}

TEST(KernelMemory, ReleasedLargeBlocksAreReusedAndAtMostTwoKept)
{
    // Blocks left over from earlier tests would upset the address comparison and the counts.
    qvk_release_spare_memory();
    void* first_pixels = nullptr;
    {
        Bitmap big(1024, 1024, 24, QV_ORDER_BGR);  // 3 MiB: a recycled size
        ASSERT_EQ(qvk_get_row_address(&big, 0, &first_pixels), QV_SUCCESS);
    }
    Bitmap again(1024, 1024, 24, QV_ORDER_BGR);
    void* second_pixels = nullptr;
    ASSERT_EQ(qvk_get_row_address(&again, 0, &second_pixels), QV_SUCCESS);
    EXPECT_EQ(first_pixels, second_pixels);  // the spare block was handed out again
    int32_t raw = -1;
    ASSERT_EQ(qvk_get_pixel(&again, 1023, 1023, nullptr, &raw), QV_SUCCESS);
    EXPECT_EQ(raw, 0);  // and zero-filled like fresh memory
    {
        Bitmap a(1100, 1000, 24, QV_ORDER_BGR), b(1200, 1000, 24, QV_ORDER_BGR), c(1300, 1000, 24, QV_ORDER_BGR);
    }
    // `again` still owns its block, so that one is not among the spares.
    EXPECT_EQ(qvt::kernel_state().blocks.spare_count(), 2);  // three released, the two newest kept
    EXPECT_EQ(qvk_release_spare_memory(), QV_SUCCESS);
    EXPECT_EQ(qvt::kernel_state().blocks.spare_count(), 0);
}

TEST(KernelPalette, DuplicateIsIndependentOfItsOriginal)
{
    Bitmap b(2, 2, 8, QV_ORDER_BGR);
    const QVRGBQUAD colours[2] = {{10, 20, 30, 0}, {40, 50, 60, 0}};
    ASSERT_EQ(qvk_set_palette_entries(&b, colours, 2), QV_SUCCESS);
    QVHPALETTE original = qvk_bitmap_palette(&b);
    ASSERT_NE(original, nullptr);
    QVHPALETTE copy = qvk_duplicate_palette(original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    const QVPALETTEENTRY changed{1, 1, 1, 0};
    ASSERT_EQ(qvp::SetPaletteEntries(original, 1, 1, &changed), 1u);
    qvp::DeleteObject(original);
    QVPALETTEENTRY entries[4] = {};
    // Four are asked for and two come back: the copy has just the entries that were set.
    ASSERT_EQ(qvp::GetPaletteEntries(copy, 0, 4, entries), 2u);
    // QVRGBQUAD starts with blue, so {10, 20, 30} has red 30.
    EXPECT_EQ(entries[0].peRed, 30);
    EXPECT_EQ(entries[1].peRed, 60);  // the change to the original did not reach the copy
    EXPECT_EQ(entries[1].peBlue, 40);
    qvp::DeleteObject(copy);
    EXPECT_EQ(qvk_duplicate_palette(nullptr), nullptr);
    EXPECT_EQ(qvk_duplicate_palette(original), nullptr);  // deleted: names nothing
    Bitmap deep(2, 2, 24, QV_ORDER_BGR);
    EXPECT_EQ(qvk_bitmap_palette(&deep), nullptr);
}

}  // namespace
