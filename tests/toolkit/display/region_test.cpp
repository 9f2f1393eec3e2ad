/*
 * Attaches regions to bitmaps and checks them through their bounds, through regions read back, by
 * point tests and in painted pixels. qvdsp_set_region combines the incoming region with the one
 * the bitmap already has, and the getters return it as a handle or as a bounding box. An optional
 * QvRegionTransform scales and shifts coordinates on the way out and is undone on the way in.
 * Coordinates are those of the displayed picture, so the perspective decides which stored pixels a
 * region covers.
 */
#include <gtest/gtest.h>

#include "display_fixture.h"

using displaytest::Bitmap;
using displaytest::Canvas;

namespace {

// Owns one region handle and deletes it at the end of the scope, which also cleans up when an
// ASSERT leaves the test early.
struct Region {
    QVHRGN h;
    // Takes over a handle that the caller received, such as the result of qvdsp_get_region. Null
    // is accepted and skipped by the destructor.
    explicit Region(QVHRGN r) : h(r) {}
    Region(int l, int t, int r, int b) : h(qvp::CreateRectRgn(l, t, r, b)) {}
    ~Region() { if (h) qvp::DeleteObject(h); }
};

// The rectangle starts at -1 throughout, so a call that reports success without writing bounds
// fails the comparison that follows.
QVRECT bounds_of(QvBitmap* b, const QvRegionTransform* t = nullptr)
{
    QVRECT r{-1, -1, -1, -1};
    EXPECT_EQ(qvdsp_get_region_bounds(b, t, &r), QV_SUCCESS);
    return r;
}

bool same(const QVRECT& a, const QVRECT& b) { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; }

TEST(DisplayRegion, SetReadAndBoundsRoundTrip)
{
    Bitmap b(20, 10, 24, QV_ORDER_BGR);
    EXPECT_EQ(qvdsp_has_region(&b), 0);
    EXPECT_TRUE(same(bounds_of(&b), QVRECT{0, 0, 20, 10}));  // no region: the whole picture
    // Starts as a non-null value, so the null check below proves that the failing call cleared the
    // output.
    QVHRGN none = reinterpret_cast<QVHRGN>(uintptr_t{1});
    EXPECT_EQ(qvdsp_get_region(&b, nullptr, &none), QV_FAILURE);
    EXPECT_EQ(none, nullptr);

    Region rect(3, 2, 8, 6);
    ASSERT_EQ(qvdsp_set_region(&b, nullptr, rect.h, QV_RGN_SET), QV_SUCCESS);
    EXPECT_EQ(qvdsp_has_region(&b), 1);
    EXPECT_TRUE(same(bounds_of(&b), QVRECT{3, 2, 8, 6}));
    QVHRGN out = nullptr;
    ASSERT_EQ(qvdsp_get_region(&b, nullptr, &out), QV_SUCCESS);
    Region read(out);
    EXPECT_TRUE(qvp::EqualRgn(read.h, rect.h));

    // Scaled by 2 and moved by (10, 20) both ways.
    const QvRegionTransform t{2, 1, 2, 1, 10, 20};
    // Each edge is doubled and then shifted: 3 * 2 + 10 = 16, 2 * 2 + 20 = 24, 8 * 2 + 10 = 26 and
    // 6 * 2 + 20 = 32.
    EXPECT_TRUE(same(bounds_of(&b, &t), QVRECT{16, 24, 26, 32}));
    // The handle from the first read already belongs to read, so out can be overwritten without
    // losing it.
    ASSERT_EQ(qvdsp_get_region(&b, &t, &out), QV_SUCCESS);
    Region scaled(out);
    QVRECT box{};
    qvp::GetRgnBox(scaled.h, &box);
    EXPECT_TRUE(same(box, QVRECT{16, 24, 26, 32}));
    Bitmap c(20, 10, 24, QV_ORDER_BGR);
    // Setting applies the transform backwards, (16 - 10) / 2 = 3 and (32 - 20) / 2 = 6, and so
    // recovers the original rectangle.
    ASSERT_EQ(qvdsp_set_region(&c, &t, scaled.h, QV_RGN_SET), QV_SUCCESS);
    EXPECT_TRUE(same(bounds_of(&c), QVRECT{3, 2, 8, 6}));

    ASSERT_EQ(qvdsp_set_region(&b, nullptr, nullptr, QV_RGN_SET), QV_SUCCESS);  // removed
    EXPECT_EQ(qvdsp_has_region(&b), 0);
}

TEST(DisplayRegion, CombineModes)
{
    // The three flags tell whether a point lying only in the first region, in both, or only in the
    // second belongs to the result.
    struct Case {
        int32_t mode;
        bool in_first_only, in_both, in_second_only;
    };
    const Case cases[] = {
        {QV_RGN_AND, false, true, false}, {QV_RGN_OR, true, true, true}, {QV_RGN_XOR, true, false, true},
        {QV_RGN_DIFF, true, false, false}, {QV_RGN_SET, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Bitmap b(10, 10, 8, QV_ORDER_GRAY);
        // The regions share columns 4 and 5. Testing x = 1, 5 and 8 therefore probes the first
        // alone, the overlap and the second alone.
        Region first(0, 0, 6, 10), second(4, 0, 10, 10);
        ASSERT_EQ(qvdsp_set_region(&b, nullptr, first.h, QV_RGN_SET), QV_SUCCESS);
        // The region already on the bitmap is the left operand, which matters for QV_RGN_DIFF: the
        // result is first minus second.
        ASSERT_EQ(qvdsp_set_region(&b, nullptr, second.h, c.mode), QV_SUCCESS);
        QVHRGN out = nullptr;
        ASSERT_EQ(qvdsp_get_region(&b, nullptr, &out), QV_SUCCESS);
        Region result(out);
        EXPECT_EQ(qvp::PtInRegion(result.h, 1, 5) != 0, c.in_first_only);
        EXPECT_EQ(qvp::PtInRegion(result.h, 5, 5) != 0, c.in_both);
        EXPECT_EQ(qvp::PtInRegion(result.h, 8, 5) != 0, c.in_second_only);
    }
    // AND with a disjoint region leaves an empty region: it exists, its bounds are empty.
    Bitmap b(10, 10, 8, QV_ORDER_GRAY);
    Region left(0, 0, 2, 2), right(5, 5, 7, 7);
    ASSERT_EQ(qvdsp_set_region(&b, nullptr, left.h, QV_RGN_SET), QV_SUCCESS);
    ASSERT_EQ(qvdsp_set_region(&b, nullptr, right.h, QV_RGN_AND), QV_SUCCESS);
    EXPECT_EQ(qvdsp_has_region(&b), 1);
    // A bitmap without a region would report the whole picture, 0, 0, 10, 10, so these bounds tell
    // an empty region from a missing one.
    EXPECT_TRUE(same(bounds_of(&b), QVRECT{0, 0, 0, 0}));
}

TEST(DisplayRegion, RegionsAreInDisplayedCoordinatesAndTravelWithCopies)
{
    Bitmap b(6, 4, 24, QV_ORDER_BGR);
    b->view_perspective = 6;  // shown 4 wide, 6 high
    EXPECT_TRUE(same(bounds_of(&b), QVRECT{0, 0, 4, 6}));
    Region top_left(0, 0, 1, 2);
    ASSERT_EQ(qvdsp_set_region(&b, nullptr, top_left.h, QV_RGN_SET), QV_SUCCESS);
    EXPECT_TRUE(same(bounds_of(&b), QVRECT{0, 0, 1, 2}));
    Bitmap copy, part;
    ASSERT_EQ(qvk_copy_bitmap(&copy, &b, 164), QV_SUCCESS);
    EXPECT_TRUE(same(bounds_of(&copy), QVRECT{0, 0, 1, 2}));
    // Displayed (0..1, 0..2) is stored column 0..2, row 3 (the last row): a copy of the
    // stored rectangle (0, 2, 4, 2) keeps that part of the region.
    ASSERT_EQ(qvk_copy_rect(&part, &b, 164, 0, 2, 4, 2), QV_SUCCESS);
    EXPECT_EQ(qvdsp_has_region(&part), 1);
    // The part is stored 4 x 2 and shown 2 wide and 4 high. Source row 3 is its row 1, which
    // perspective 6 shows at x = 2 - 1 - 1 = 0, and the region's columns 0 and 1 become displayed
    // rows 0 and 1.
    EXPECT_TRUE(same(bounds_of(&part), QVRECT{0, 0, 1, 2}));
}

TEST(DisplayRegion, RegionPaintingPaintsOnlyTheRegion)
{
    Bitmap b(8, 8, 24, QV_ORDER_BGR);
    ASSERT_EQ(qvk_fill_bitmap(&b, QV_RGB(200, 10, 10)), QV_SUCCESS);
    Region inner(2, 2, 5, 6);
    ASSERT_EQ(qvdsp_set_region(&b, nullptr, inner.h, QV_RGN_SET), QV_SUCCESS);
    Canvas canvas(16, 16);
    const QVRECT dst{0, 0, 16, 16};  // doubled
    ASSERT_EQ(qvdsp_paint_region(canvas.dc(), &b, nullptr, nullptr, &dst, nullptr, 0x00CC0020), QV_SUCCESS);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The region is scaled along with the picture: columns 2 to 5 become 4 to 10 and rows
            // 2 to 6 become 4 to 12, with exclusive ends.
            const bool inside = x >= 4 && x < 10 && y >= 4 && y < 12;
            ASSERT_EQ(canvas.at(x, y), inside ? QV_RGB(200, 10, 10) : QV_RGB(1, 2, 3)) << x << "," << y;
        }
}

TEST(DisplayRegion, BadArguments)
{
    Bitmap b(4, 4, 24, QV_ORDER_BGR);
    Region r(0, 0, 2, 2);
    // A horizontal scale of 0 / 1 would flatten every region to nothing and could not be undone
    // when setting one.
    const QvRegionTransform zero{0, 1, 1, 1, 0, 0};
    QVRECT box{};
    EXPECT_EQ(qvdsp_get_region_bounds(&b, &zero, &box), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdsp_get_region_bounds(&b, nullptr, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdsp_set_region(&b, nullptr, r.h, 9), QV_ERR_INV_PARAMETER);
    // A null region means removal with QV_RGN_SET, but QV_RGN_OR has nothing to combine with.
    EXPECT_EQ(qvdsp_set_region(&b, nullptr, nullptr, QV_RGN_OR), QV_ERR_INV_PARAMETER);
    // Produces a handle that was valid once, so the call has to notice more than a null value.
    QVHRGN dead = qvp::CreateRectRgn(0, 0, 1, 1);
    qvp::DeleteObject(dead);
    EXPECT_EQ(qvdsp_set_region(&b, nullptr, dead, QV_RGN_SET), QV_ERR_BAD_HANDLE);
    Bitmap none;
    EXPECT_EQ(qvdsp_has_region(&none), 0);
    EXPECT_EQ(qvdsp_set_region(&none, nullptr, r.h, QV_RGN_SET), QV_ERR_NO_BITMAP);
}

}  // namespace
