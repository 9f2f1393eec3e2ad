/*
 * Takes one bitmap list through its life, from creation through inserting, reading and removing to
 * freeing, then repeats the calls with bad arguments. The list holds copies of the bitmap handles,
 * so the pixels stay with the caller's Bitmap objects through removal and freeing. A list must be
 * created before use, and its handle is refused once freed.
 */
#include <gtest/gtest.h>

#include "kernel_fixture.h"

using kerneltest::Bitmap;

namespace {

TEST(KernelList, InsertionKeepsHandleCopiesInOrderAndNeverFreesTheCallersBitmaps)
{
    Bitmap a(4, 4, 24, QV_ORDER_BGR), b(5, 5, 8, QV_ORDER_GRAY), c(6, 6, 16, QV_ORDER_GRAY);
    QVHBITMAPLIST list = nullptr;
    ASSERT_EQ(qvk_create_bitmap_list(&list), QV_SUCCESS);
    ASSERT_EQ(qvk_insert_bitmap_list_item(list, 0, &b), QV_SUCCESS);
    ASSERT_EQ(qvk_insert_bitmap_list_item(list, 0, &a), QV_SUCCESS);   // before b
    ASSERT_EQ(qvk_insert_bitmap_list_item(list, 99, &c), QV_SUCCESS);  // past the end appends
    uint32_t count = 0;
    ASSERT_EQ(qvk_get_bitmap_list_count(list, &count), QV_SUCCESS);
    EXPECT_EQ(count, 3u);
    QvBitmap item{};
    // The list now reads a, b, c, so position 1 is b.
    ASSERT_EQ(qvk_get_bitmap_list_item(list, 1, &item), QV_SUCCESS);
    EXPECT_EQ(item.pixels, b->pixels);  // a handle copy: same storage, no pixel copied

    ASSERT_EQ(qvk_remove_bitmap_list_item(list, 0, nullptr), QV_SUCCESS);  // forgotten, not freed
    // Removing a moved b down to position 0; the last argument receives the removed handle.
    ASSERT_EQ(qvk_remove_bitmap_list_item(list, 0, &item), QV_SUCCESS);
    EXPECT_EQ(item.pixels, b->pixels);
    ASSERT_EQ(qvk_get_bitmap_list_count(list, &count), QV_SUCCESS);
    EXPECT_EQ(count, 1u);
    ASSERT_EQ(qvk_free_bitmap_list(list), QV_SUCCESS);
    for (QvBitmap* bmp : {&a, &b, &c})
        EXPECT_EQ(qvk_check_bitmap(bmp), 1) << "the caller's bitmaps stay allocated";
}

TEST(KernelList, BadHandlesPositionsAndBitmaps)
{
    QVHBITMAPLIST list = nullptr;
    ASSERT_EQ(qvk_create_bitmap_list(&list), QV_SUCCESS);
    Bitmap empty;
    EXPECT_EQ(qvk_insert_bitmap_list_item(list, 0, &empty), QV_ERR_NO_BITMAP);
    // Both the position and the bitmap are bad here, and the position's error is the one reported.
    EXPECT_EQ(qvk_insert_bitmap_list_item(list, -1, &empty), QV_ERR_INV_PARAMETER);
    // Both inserts failed, so the list is still empty and even position 0 is out of range.
    EXPECT_EQ(qvk_remove_bitmap_list_item(list, 0, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_get_bitmap_list_count(list, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_create_bitmap_list(nullptr), QV_ERR_INV_PARAMETER);
    ASSERT_EQ(qvk_free_bitmap_list(list), QV_SUCCESS);
    uint32_t count = 0;
    EXPECT_EQ(qvk_get_bitmap_list_count(list, &count), QV_ERR_BAD_HANDLE);  // freed
    EXPECT_EQ(qvk_free_bitmap_list(list), QV_ERR_BAD_HANDLE);
    int not_a_list = 0;
    EXPECT_EQ(qvk_get_bitmap_list_count(reinterpret_cast<QVHBITMAPLIST>(&not_a_list), &count), QV_ERR_BAD_HANDLE);
}

}  // namespace
