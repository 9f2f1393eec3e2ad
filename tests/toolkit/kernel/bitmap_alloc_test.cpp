/*
 * Checks how bitmap records are allocated, filled, validated and released. The first tests walk
 * through the accepted formats and read values back as colours and as raw numbers. The later ones
 * pass bad arguments, altered copies of a live record, and memory pages that cannot be read or
 * written, and expect an error code where a careless access would crash the process. Throughout, a
 * refused call must leave the caller's record, and any bitmap it shares storage with, as they
 * were.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

#include "kernel_fixture.h"
#include "qvtoolkit/qvfile.h"
#include "toolkit/kernel/pixel_access.h"

using kerneltest::Bitmap;

namespace {

// One accepted combination of depth, channel order and flags. In the table below the flags are
// either 0 or the signed flag, and the test relies on that when it compares them.
struct Format {
    int32_t bpp, order;
    uint32_t flags;
};

const Format kFormats[] = {
    {1, QV_ORDER_GRAY, 0}, {1, QV_ORDER_BGR, 0}, {2, QV_ORDER_GRAY, 0}, {2, QV_ORDER_RGB, 0},
    {4, QV_ORDER_GRAY, 0}, {4, QV_ORDER_BGR, 0}, {8, QV_ORDER_GRAY, 0}, {8, QV_ORDER_BGR, 0},
    {12, QV_ORDER_GRAY, 0}, {12, QV_ORDER_GRAY, QV_FLAG_SIGNED}, {16, QV_ORDER_GRAY, 0},
    {16, QV_ORDER_GRAY, QV_FLAG_SIGNED}, {16, QV_ORDER_BGR, 0}, {16, QV_ORDER_RGB, 0},
    {24, QV_ORDER_BGR, 0}, {24, QV_ORDER_RGB, 0}, {32, QV_ORDER_BGR, 0}, {32, QV_ORDER_RGB, 0},
    {48, QV_ORDER_BGR, 0}, {48, QV_ORDER_RGB, 0}, {64, QV_ORDER_BGR, 0}, {64, QV_ORDER_RGB, 0},
};

TEST(KernelAlloc, EveryFormatAllocatesFillsAndReadsBack)
{
    // Colours every format can hold exactly: black, white, and for colour formats pure red.
    for (const Format& f : kFormats) {
        SCOPED_TRACE(testing::Message() << f.bpp << " bits, order " << f.order << ", flags " << f.flags);
        // Seven pixels do not fill whole bytes at 1, 2, 4 or 12 bits, and at 24 bits they take 21
        // bytes, so the row has to be padded to reach a multiple of 4.
        Bitmap b(7, 5, f.bpp, f.order, f.flags);
        ASSERT_EQ(b.alloc_rc, QV_SUCCESS);
        EXPECT_EQ(b->size, 164u);
        EXPECT_EQ(b->width, 7);
        EXPECT_EQ(b->height, 5);
        EXPECT_EQ(b->bits_per_pixel, f.bpp);
        EXPECT_EQ(b->flags & QV_FLAG_ALLOCATED, QV_FLAG_ALLOCATED);
        EXPECT_EQ(b->flags & QV_FLAG_SIGNED, f.flags);
        EXPECT_EQ(b->bytes_per_line % 4, 0);
        EXPECT_EQ(qvk_check_bitmap(&b), 1);
        const bool gray = f.order == QV_ORDER_GRAY || f.bpp == 12;
        // Colour formats of up to 8 bits store palette indexes. Pure red is left out for them,
        // since it need not be in the default palette and a fill would then pick the nearest
        // entry.
        const bool indexed = !gray && f.bpp <= 8;
        std::vector<QVCOLORREF> colours = {QV_RGB(0, 0, 0), QV_RGB(255, 255, 255)};
        if (!gray && !indexed)
            colours.push_back(QV_RGB(255, 0, 0));
        for (const QVCOLORREF c : colours) {
            ASSERT_EQ(qvk_fill_bitmap(&b, c), QV_SUCCESS);
            // The first and last rows and the first, middle and last columns are sampled, so a
            // fill that stops short of an edge shows up.
            for (int32_t y : {0, 4})
                for (int32_t x : {0, 3, 6}) {
                    QVCOLORREF got = 0;
                    ASSERT_EQ(qvk_get_pixel(&b, y, x, &got, nullptr), QV_SUCCESS);
                    EXPECT_EQ(got, c) << "at " << x << "," << y;
                }
        }
    }
}

// Twelve signed bits run from -2048 to 2047, and black maps to the lowest value rather than to 0.
// Unsigned 16-bit grey puts white at 65535. Passing null for the colour asks for the raw value
// alone.
TEST(KernelAlloc, SignedGrayRangeAndRawValues)
{
    Bitmap b(4, 2, 12, QV_ORDER_GRAY, QV_FLAG_SIGNED);
    ASSERT_EQ(b.alloc_rc, QV_SUCCESS);
    EXPECT_EQ(qvt::min_value(b.rec), -2048);
    EXPECT_EQ(qvt::max_value(b.rec), 2047);
    ASSERT_EQ(qvk_fill_bitmap(&b, QV_RGB(0, 0, 0)), QV_SUCCESS);
    int32_t raw = 0;
    ASSERT_EQ(qvk_get_pixel(&b, 1, 3, nullptr, &raw), QV_SUCCESS);
    EXPECT_EQ(raw, -2048);
    Bitmap u(4, 2, 16, QV_ORDER_GRAY);
    EXPECT_EQ(qvt::max_value(u.rec), 65535);
    ASSERT_EQ(qvk_fill_bitmap(&u, QV_RGB(255, 255, 255)), QV_SUCCESS);
    ASSERT_EQ(qvk_get_pixel(&u, 0, 0, nullptr, &raw), QV_SUCCESS);
    EXPECT_EQ(raw, 65535);
}

TEST(KernelAlloc, PaletteIndexReferenceAndNearestEntry)
{
    Bitmap b(3, 3, 4, QV_ORDER_BGR);
    ASSERT_EQ(b.alloc_rc, QV_SUCCESS);
    // The top byte 0x01 makes the low part a palette index, so the fill stores 5 directly without
    // any colour matching.
    ASSERT_EQ(qvk_fill_bitmap(&b, 0x01000000u | 5), QV_SUCCESS);
    int32_t raw = -1;
    ASSERT_EQ(qvk_get_pixel(&b, 2, 2, nullptr, &raw), QV_SUCCESS);
    EXPECT_EQ(raw, 5);
    // The default palette is a 16-level grey ramp: mid grey 0x88 is entry 8.
    ASSERT_EQ(qvk_fill_bitmap(&b, QV_RGB(0x88, 0x88, 0x88)), QV_SUCCESS);
    ASSERT_EQ(qvk_get_pixel(&b, 0, 1, nullptr, &raw), QV_SUCCESS);
    EXPECT_EQ(raw, 8);
}

TEST(KernelAlloc, InitialDataIsCopiedRowByRow)
{
    // Two RGB pixels take 6 bytes and the source rows are 8 bytes apart. If the stride were
    // ignored, the second row would start in the padding of the first.
    const uint8_t rows[2][8] = {{1, 2, 3, 4, 5, 6, 0, 0}, {7, 8, 9, 10, 11, 12, 0, 0}};
    Bitmap b;
    ASSERT_EQ(qvk_alloc_bitmap(&b, 164, 1, 2, 2, 24, QV_ORDER_RGB, rows, 1, 8, 0), QV_SUCCESS);
    int32_t raw = 0;
    ASSERT_EQ(qvk_get_pixel(&b, 1, 1, nullptr, &raw), QV_SUCCESS);
    // The pixel in row 1, column 1 is the bytes 10, 11, 12; the raw value of an RGB pixel has its
    // first byte on top.
    EXPECT_EQ(raw, 0x0A0B0C);
}

TEST(KernelAlloc, BadInputAnswersClearCodes)
{
    struct Case {
        const char* what;
        uint32_t size;
        int32_t kind, w, h, bpp, order, perspective;
        uint32_t flags;
        int32_t expected;
    };
    // Down to "perspective 9", each row changes a single argument of a valid 4 x 4, 24-bit
    // request, so the code belongs to that argument. The last two rows are well formed but too
    // large: 100000 * 100000 * 8 bytes is 80 GB, and a row of INT32_MAX pixels is nearly 16 GiB.
    const Case cases[] = {
        {"size other than 164", 160, 1, 4, 4, 24, 1, 1, 0, QV_ERR_BAD_SIZE},
        {"unknown memory kind", 164, 7, 4, 4, 24, 1, 1, 0, QV_ERR_INV_PARAMETER},
        {"zero width", 164, 1, 0, 4, 24, 1, 1, 0, QV_ERR_INV_PARAMETER},
        {"negative height", 164, 1, 4, -3, 24, 1, 1, 0, QV_ERR_INV_PARAMETER},
        {"3 bits per pixel", 164, 1, 4, 4, 3, 1, 1, 0, QV_ERR_BAD_FORMAT},
        {"65 bits per pixel", 164, 1, 4, 4, 65, 1, 1, 0, QV_ERR_BAD_FORMAT},
        {"grey 24 bits", 164, 1, 4, 4, 24, QV_ORDER_GRAY, 1, 0, QV_ERR_BAD_FORMAT},
        {"unknown order", 164, 1, 4, 4, 24, 9, 1, 0, QV_ERR_BAD_FORMAT},
        {"signed colour", 164, 1, 4, 4, 24, 1, 1, QV_FLAG_SIGNED, QV_ERR_INV_PARAMETER},
        {"perspective 9", 164, 1, 4, 4, 24, 1, 9, 0, QV_ERR_INV_PARAMETER},
        {"100000 x 100000 x 64 bits", 164, 1, 100000, 100000, 64, 1, 1, 0, QV_ERR_NO_MEMORY},
        {"row wider than 2 GiB", 164, 1, INT32_MAX, 1, 64, 1, 1, 0, QV_ERR_NO_MEMORY},
    };
    for (const Case& c : cases) {
        Bitmap b;
        EXPECT_EQ(qvk_alloc_bitmap(&b, c.size, c.kind, c.w, c.h, c.bpp, c.order, nullptr, c.perspective, 0, c.flags),
                  c.expected)
            << c.what;
        EXPECT_EQ(b->flags, 0u) << c.what << ": the record stays empty";
    }
    EXPECT_EQ(qvk_alloc_bitmap(nullptr, 164, 1, 4, 4, 24, 1, nullptr, 1, 0, 0), QV_ERR_INV_PARAMETER);
}

TEST(KernelAlloc, UnreadableAndForgedRecordsAreRefused)
{
    // Reading a PROT_NONE page directly would end the process with a signal, so getting a code
    // back shows that the pointer is checked before the record is used.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    auto* unreadable = static_cast<QvBitmap*>(page);
    EXPECT_EQ(qvk_fill_bitmap(unreadable, 0), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_check_bitmap(unreadable), 0);
    EXPECT_EQ(qvk_free_bitmap(unreadable), QV_ERR_INV_PARAMETER);
    munmap(page, 4096);

    // Initial pixel data with a hole in the middle: refused before anything is copied.
    auto* three = static_cast<uint8_t*>(mmap(nullptr, 3 * 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(three, MAP_FAILED);
    // Each row is 1024 * 3 = 3072 bytes, so three rows cover bytes 0 to 9215. The hole is bytes
    // 4096 to 8191, while the first and last bytes of the block stay readable. Testing only the
    // two ends would therefore miss it.
    munmap(three + 4096, 4096);
    Bitmap holed;
    EXPECT_EQ(qvk_alloc_bitmap(&holed, 164, 1, 1024, 3, 24, QV_ORDER_BGR, three, 1, 3 * 1024, 0), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(holed->flags, 0u);
    Bitmap whole_first_page;
    // One row ends at byte 3071, before the hole, so the check must cover just the bytes that are
    // needed. A stride of 0 is accepted here.
    EXPECT_EQ(qvk_alloc_bitmap(&whole_first_page, 164, 1, 1024, 1, 24, QV_ORDER_BGR, three, 1, 0, 0), QV_SUCCESS);
    // The two remaining pages are released one by one, because the middle address range was given
    // back earlier and may have been reused.
    munmap(three, 4096);
    munmap(three + 2 * 4096, 4096);

    Bitmap b(8, 8, 24, QV_ORDER_BGR);
    // The forged record still points at the live storage of b. Releasing through it must be
    // refused too, or b would be left with storage that is gone.
    QvBitmap forged = b.rec;
    forged.width = 1000;  // a host writing past its image would trust this
    EXPECT_EQ(qvk_check_bitmap(&forged), 0);
    EXPECT_EQ(qvk_fill_bitmap(&forged, 0), QV_ERR_NO_BITMAP);
    EXPECT_EQ(qvk_free_bitmap(&forged), QV_ERR_NO_BITMAP);
    // A palette count the palette cannot hold would send every palette reader past its end.
    Bitmap indexed(8, 8, 8, QV_ORDER_BGR);
    // 257 is the first count beyond the 256 entries that 8-bit indexes can reach; the larger ones
    // catch checks that overflow. The limit itself, 256, is accepted further down.
    for (const uint32_t count : {257u, 4096u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        QvBitmap overcounted = indexed.rec;
        overcounted.palette_count = count;
        QVRGBQUAD entries[4] = {};
        Bitmap copy;
        EXPECT_EQ(qvk_check_bitmap(&overcounted), 0);
        EXPECT_EQ(qvk_get_palette_entries(&overcounted, entries, 4, nullptr), QV_ERR_NO_BITMAP);
        EXPECT_EQ(qvk_copy_bitmap(&copy, &overcounted, 164), QV_ERR_NO_BITMAP);
        EXPECT_EQ(qvk_color_resolution(&copy, &overcounted, 164, 24, QV_BYTEORDER_BGR, 0, nullptr, 0, 0, 0), QV_ERR_NO_BITMAP);
        EXPECT_EQ(qvk_bitmap_palette(&overcounted), nullptr);
        EXPECT_EQ(qvk_put_pixel(&overcounted, 0, 0, QV_RGB(1, 2, 3)), QV_ERR_NO_BITMAP);
    }
    QvBitmap full = indexed.rec;
    full.palette_count = 256;
    EXPECT_EQ(qvk_check_bitmap(&full), 1);

    QvBitmap wrong_size = b.rec;
    // A wrong size field has its own code, distinct from the one for a record whose size is right
    // but whose contents do not match a bitmap.
    wrong_size.size = 100;
    EXPECT_EQ(qvk_fill_bitmap(&wrong_size, 0), QV_ERR_BAD_SIZE);

    Bitmap empty;
    EXPECT_EQ(qvk_check_bitmap(&empty), 0);
    EXPECT_EQ(qvk_fill_bitmap(&empty, 0), QV_ERR_NO_BITMAP);
    EXPECT_EQ(qvk_free_bitmap(&empty), QV_SUCCESS);  // releasing nothing is fine
}

TEST(KernelAlloc, DestinationsInReadOnlyMemoryAreRefused)
{
    Bitmap b(8, 8, 24, QV_ORDER_BGR);
    const std::string file = testing::TempDir() + "qv-readonly.png";
    // Saved up front so that the load further down has a valid file and can fail only because of
    // its destination.
    ASSERT_EQ(qvk_save_file(&b, file.c_str(), QV_FILE_PNG, 0), QV_SUCCESS);
    QVHBITMAPLIST list = nullptr;
    ASSERT_EQ(qvk_create_bitmap_list(&list), QV_SUCCESS);
    ASSERT_EQ(qvk_insert_bitmap_list_item(list, 0, &b), QV_SUCCESS);

    // A page holding a handle copy of the bitmap (an empty record for the other half), then
    // made read-only: every function that would write a record there refuses instead.
    void* page = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    auto* held = static_cast<QvBitmap*>(page);
    auto* empty = held + 1;
    std::memcpy(held, &b.rec, sizeof(QvBitmap));
    std::memset(empty, 0, sizeof(QvBitmap));
    // The size field is set so that this is a proper empty record; otherwise a refusal might be
    // due to the size and not to the page protection.
    empty->size = QV_BITMAP_RECORD_SIZE;
    ASSERT_EQ(mprotect(page, 4096, PROT_READ), 0);
    const auto* handle_slot = reinterpret_cast<QVHBITMAPLIST*>(empty + 1);

    EXPECT_EQ(qvk_alloc_bitmap(empty, 164, 1, 4, 4, 8, QV_ORDER_GRAY, nullptr, 1, 0, 0), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_copy_bitmap(empty, &b, 164), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_copy_rect(empty, &b, 164, 0, 0, 2, 2), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_copy_handle(empty, &b, 164), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_color_resolution(empty, &b, 164, 8, QV_PAL_FIXED, 0, nullptr, 0, 0, 0), QV_ERR_INV_PARAMETER);
    // Source and destination are the same record here, so the in-place conversion has to notice
    // that it cannot write its result back.
    EXPECT_EQ(qvk_color_resolution(held, held, 164, 8, QV_PAL_FIXED, 0, nullptr, 0, 0, 0), QV_ERR_INV_PARAMETER);
    // A release has to clear the record. As that is impossible here, the storage must be kept,
    // which the later check of b confirms, since held shares it.
    EXPECT_EQ(qvk_free_bitmap(held), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_free_bitmap(empty), QV_SUCCESS);  // nothing to release, nothing written
    EXPECT_EQ(qvk_create_bitmap_list(const_cast<QVHBITMAPLIST*>(handle_slot)), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_get_bitmap_list_item(list, 0, empty), QV_ERR_INV_PARAMETER);
    // The item would be handed over through this record, so the destination must be tested before
    // the item leaves the list.
    EXPECT_EQ(qvk_remove_bitmap_list_item(list, 0, empty), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvk_load_file(empty, 164, file.c_str(), QV_FILE_AUTO), QV_ERR_INV_PARAMETER);
    Bitmap indexed(4, 4, 8, QV_ORDER_BGR);
    // The page is writable just long enough to swap in an indexed record, because setting palette
    // entries needs a bitmap that has a palette.
    ASSERT_EQ(mprotect(page, 4096, PROT_READ | PROT_WRITE), 0);
    std::memcpy(held, &indexed.rec, sizeof(QvBitmap));
    ASSERT_EQ(mprotect(page, 4096, PROT_READ), 0);
    const QVRGBQUAD two[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    EXPECT_EQ(qvk_set_palette_entries(held, two, 2), QV_ERR_INV_PARAMETER);
    // The same call on the writable record succeeds, so the refusal above comes from the protected
    // page alone.
    EXPECT_EQ(qvk_set_palette_entries(&indexed, two, 2), QV_SUCCESS);

    uint32_t count = 0;
    EXPECT_EQ(qvk_get_bitmap_list_count(list, &count), QV_SUCCESS);
    EXPECT_EQ(count, 1u);  // the refused removal kept the item
    EXPECT_EQ(qvk_check_bitmap(&b), 1);
    munmap(page, 4096);
    EXPECT_EQ(qvk_free_bitmap_list(list), QV_SUCCESS);
    std::remove(file.c_str());
}

// After a release the record is a reusable empty one: the size field stays at 164, while the flags
// and the width go back to zero.
TEST(KernelAlloc, ReleaseClearsTheRecord)
{
    Bitmap b(16, 16, 8, QV_ORDER_BGR);
    ASSERT_EQ(qvk_free_bitmap(&b), QV_SUCCESS);
    EXPECT_EQ(b->size, 164u);
    EXPECT_EQ(b->flags, 0u);
    EXPECT_EQ(b->width, 0);
    EXPECT_EQ(qvk_check_bitmap(&b), 0);
}

}  // namespace
