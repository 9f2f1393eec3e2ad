/*
 * Checks the three ways to copy a bitmap: in full, as a rectangle, and as a handle that shares the
 * source's storage. Pixels are compared as raw values, and a destination record must be byte for
 * byte unchanged after a refused or stopped copy. The last tests cover the status callback, which
 * receives progress percentages during a copy, can stop it, and is one shared slot behind two
 * installers.
 */
#include <gtest/gtest.h>

#include "kernel_fixture.h"

using kerneltest::Bitmap;
using kerneltest::CallbackProbe;
using kerneltest::ScopedCallback;

namespace {

// A pattern that differs in every pixel and row, for each format.
void paint_pattern(QvBitmap* b)
{
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x)
            ASSERT_EQ(qvk_put_pixel(b, y, x, QV_RGB(x * 37, y * 53, (x + y) * 11)), QV_SUCCESS);
}

// The size of b sets the loop, and each of its pixels is matched with the one in a moved by dx and
// dy, so a must cover that area. Raw values are compared, which makes sense only when both have
// the same format.
void expect_same_pixels(QvBitmap* a, QvBitmap* b, int32_t dx = 0, int32_t dy = 0)
{
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x) {
            int32_t ra = 0, rb = 0;
            ASSERT_EQ(qvk_get_pixel(a, y + dy, x + dx, nullptr, &ra), QV_SUCCESS);
            ASSERT_EQ(qvk_get_pixel(b, y, x, nullptr, &rb), QV_SUCCESS);
            ASSERT_EQ(ra, rb) << "at " << x << "," << y;
        }
}

TEST(KernelCopy, FullAndRectangleCopiesKeepEveryFormat)
{
    // Each pair is the bits per pixel and the channel order.
    const int32_t formats[][2] = {{1, 1}, {2, 2}, {4, 0}, {8, 2}, {12, 2}, {16, 2}, {16, 1}, {24, 0}, {32, 1}, {48, 1}, {64, 0}};
    for (const auto& f : formats) {
        SCOPED_TRACE(testing::Message() << f[0] << " bits, order " << f[1]);
        Bitmap src(13, 9, f[0], f[1]);
        ASSERT_EQ(src.alloc_rc, QV_SUCCESS);
        paint_pattern(&src);
        // Written straight into the record, so that the full copy has a field other than pixels
        // and format to carry over.
        src->view_perspective = 6;
        Bitmap full;
        ASSERT_EQ(qvk_copy_bitmap(&full, &src, 164), QV_SUCCESS);
        EXPECT_EQ(full->view_perspective, 6);
        EXPECT_EQ(full->bits_per_pixel, f[0]);
        expect_same_pixels(&src, &full);
        Bitmap part;
        // The rectangle covers columns 3 to 9 and rows 2 to 6. At 4 bits it starts in the low
        // nibble of byte 1, and at 1 bit it starts at the fourth bit of byte 0 and runs into byte
        // 1.
        ASSERT_EQ(qvk_copy_rect(&part, &src, 164, 3, 2, 7, 5), QV_SUCCESS);  // odd left: sub-byte shift
        EXPECT_EQ(part->width, 7);
        EXPECT_EQ(part->height, 5);
        expect_same_pixels(&src, &part, 3, 2);
    }
}

TEST(KernelCopy, CopyIsIndependentOfItsSource)
{
    Bitmap src(4, 4, 8, QV_ORDER_BGR);
    // The members are in the order blue, green, red, as the checks at the end show, so 255 in
    // third place is red.
    QVRGBQUAD red{0, 0, 255, 0};
    ASSERT_EQ(qvk_set_palette_entries(&src, &red, 1), QV_SUCCESS);
    Bitmap copy;
    ASSERT_EQ(qvk_copy_bitmap(&copy, &src, 164), QV_SUCCESS);
    // The source's pixels and palette are both overwritten after the copy. Entry 0 of the copy
    // must still be red, which it would not be if the two shared a palette.
    ASSERT_EQ(qvk_fill_bitmap(&src, 0x01000000u | 0), QV_SUCCESS);
    QVRGBQUAD blue{255, 0, 0, 0};
    ASSERT_EQ(qvk_set_palette_entries(&src, &blue, 1), QV_SUCCESS);
    QVRGBQUAD entry{};
    ASSERT_EQ(qvk_get_palette_entries(&copy, &entry, 1, nullptr), QV_SUCCESS);
    EXPECT_EQ(entry.rgbRed, 255);
    EXPECT_EQ(entry.rgbBlue, 0);
}

TEST(KernelCopy, HandleCopySharesStorageAndCopiesNoPixels)
{
    Bitmap src(32, 8, 24, QV_ORDER_BGR);
    QvBitmap alias{};
    ASSERT_EQ(qvk_copy_handle(&alias, &src, 164), QV_SUCCESS);
    // The handle copy duplicates the record itself, storage reference included, so all 164 bytes
    // agree.
    EXPECT_EQ(std::memcmp(&alias, &src.rec, 164), 0);
    ASSERT_EQ(qvk_put_pixel(&alias, 1, 1, QV_RGB(1, 2, 3)), QV_SUCCESS);
    QVCOLORREF seen = 0;
    ASSERT_EQ(qvk_get_pixel(&src, 1, 1, &seen, nullptr), QV_SUCCESS);
    EXPECT_EQ(seen, QV_RGB(1, 2, 3));  // the same pixels, whereas a full copy would not see this
    Bitmap full;
    ASSERT_EQ(qvk_copy_bitmap(&full, &src, 164), QV_SUCCESS);
    ASSERT_EQ(qvk_put_pixel(&full, 1, 1, QV_RGB(9, 9, 9)), QV_SUCCESS);
    ASSERT_EQ(qvk_get_pixel(&src, 1, 1, &seen, nullptr), QV_SUCCESS);
    EXPECT_EQ(seen, QV_RGB(1, 2, 3));

    // Here even the size field of the source is 0. The call still succeeds, and the output comes
    // back with its size set to 164.
    QvBitmap empty_src{}, out{};
    EXPECT_EQ(qvk_copy_handle(&out, &empty_src, 164), QV_SUCCESS);  // an empty record copies as empty
    EXPECT_EQ(out.size, 164u);
    EXPECT_EQ(qvk_copy_handle(&out, &src, 100), QV_ERR_BAD_SIZE);
    EXPECT_EQ(qvk_copy_handle(nullptr, &src, 164), QV_ERR_INV_PARAMETER);
}

TEST(KernelCopy, BadArgumentsLeaveTheDestinationAsItWas)
{
    Bitmap src(10, 10, 24, QV_ORDER_BGR);
    Bitmap dst(3, 3, 8, QV_ORDER_GRAY);
    const QvBitmap before = dst.rec;
    struct Case {
        int32_t l, t, w, h;
    };
    // The source is 10 x 10, so the rectangles fail for a negative left edge, a width of 11, a
    // right edge at 5 + 6 = 11, a zero width, and a bottom edge at 9 + 2 = 11.
    for (const Case c : {Case{-1, 0, 5, 5}, Case{0, 0, 11, 1}, Case{5, 5, 6, 1}, Case{0, 0, 0, 3}, Case{9, 9, 1, 2}})
        EXPECT_EQ(qvk_copy_rect(&dst, &src, 164, c.l, c.t, c.w, c.h), QV_ERR_BAD_RECT);
    EXPECT_EQ(qvk_copy_bitmap(&dst, &src, 163), QV_ERR_BAD_SIZE);
    Bitmap empty;
    EXPECT_EQ(qvk_copy_bitmap(&dst, &empty, 164), QV_ERR_NO_BITMAP);
    EXPECT_EQ(qvk_copy_bitmap(&dst, nullptr, 164), QV_ERR_INV_PARAMETER);
    // One comparison at the end is enough, since any change made by an earlier call would still be
    // visible.
    EXPECT_EQ(std::memcmp(&before, &dst.rec, 164), 0);
}

TEST(KernelCopy, ProgressRunsFromZeroToHundredAboutEveryPercent)
{
    Bitmap src(4, 1000, 8, QV_ORDER_GRAY);
    CallbackProbe probe;
    ScopedCallback installed(probe);
    Bitmap dst;
    ASSERT_EQ(qvk_copy_bitmap(&dst, &src, 164), QV_SUCCESS);
    ASSERT_EQ(probe.percents.size(), 101u);  // 1000 rows: one report per 10 rows, then 100
    // Each value equals its position, so no percentage is skipped, repeated or out of order: 0 to
    // 99, then the final 100.
    for (size_t i = 0; i < probe.percents.size(); ++i)
        EXPECT_EQ(probe.percents[i], static_cast<int32_t>(i));
}

TEST(KernelCopy, StoppedCopyLeavesTheDestinationAsItWas)
{
    Bitmap src(4, 300, 24, QV_ORDER_BGR);
    Bitmap dst(2, 2, 8, QV_ORDER_GRAY);
    const QvBitmap before = dst.rec;
    CallbackProbe probe;
    // With 300 rows, one percent is 3 rows, so the copy is stopped after roughly 120 of them. That
    // partial result must not reach the destination record.
    probe.stop_at = 40;
    ScopedCallback installed(probe);
    EXPECT_EQ(qvk_copy_bitmap(&dst, &src, 164), QV_ERR_USER_ABORT);
    EXPECT_EQ(probe.percents.back(), 40);  // stopped at the answer, not later
    EXPECT_EQ(std::memcmp(&before, &dst.rec, 164), 0);
}

TEST(KernelStatus, InstallersShareOneCallbackAndAcceptNullOutArguments)
{
    CallbackProbe a, b;
    QvStatusCallback old_cb = nullptr;
    void* old_user = nullptr;
    ASSERT_EQ(qvk_set_status_callback(&CallbackProbe::call, &a, &old_cb, &old_user), QV_SUCCESS);
    void* user = nullptr;
    EXPECT_EQ(qvk_get_status_callback(&user), &CallbackProbe::call);
    EXPECT_EQ(user, &a);
    QvStatusCallback mid_cb = nullptr;
    void* mid_user = nullptr;
    ASSERT_EQ(qvk_set_status_callback2(&CallbackProbe::call, &b, &mid_cb, &mid_user), QV_SUCCESS);
    EXPECT_EQ(mid_user, &a);  // the second installer sees what the first installed
    // The callbacks are put back in reverse order, first the one for a and then the original.
    // Passing null for the old values is allowed when the caller does not need them.
    ASSERT_EQ(qvk_set_status_callback2(mid_cb, mid_user, nullptr, nullptr), QV_SUCCESS);
    EXPECT_EQ(qvk_get_status_callback(nullptr), &CallbackProbe::call);
    ASSERT_EQ(qvk_set_status_callback(old_cb, old_user, nullptr, nullptr), QV_SUCCESS);
    // The slot must hold what it held before the test, or later copies would call into probes that
    // no longer exist.
    EXPECT_EQ(qvk_get_status_callback(&user), old_cb);
    EXPECT_EQ(user, old_user);
}

}  // namespace
