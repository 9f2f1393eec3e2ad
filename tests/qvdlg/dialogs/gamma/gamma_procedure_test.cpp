// The gamma procedure on bitmaps of the formats hosts hand in: the merged result brought
// back to the bitmap's own depth and colour order, its region kept, and a record it cannot
// split left as it was.
#include <gtest/gtest.h>

#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "qvdlg/dialogs/adjustment_fixture.h"
#include "qvdlg/dialogs/gamma/gamma_procedure.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg::testing {
namespace {

using GammaProcedure = AdjustmentFixture;

// GammaRestoreFlags gets a record that is zero apart from depth and order, with no pixels behind
// it, so each expected value must follow from those two fields. At 16 bits the order decides: 4
// for BGR, 128 for grey. Twelve-bit grey gives 640, which is that 128 plus 512. The 8-bit and
// 4-bit rows both give 2 although their orders differ.
TEST_F(GammaProcedure, RestoreFlagsFollowDepthAndOrder)
{
    struct Case {
        int bpp, order;
        uint32_t flags;
    };
    for (const Case& c : {Case{12, QV_ORDER_GRAY, 640}, Case{8, QV_ORDER_BGR, 2}, Case{4, QV_ORDER_RGB, 2},
                          Case{16, QV_ORDER_BGR, 4}, Case{16, QV_ORDER_GRAY, 128}, Case{32, QV_ORDER_RGB, 0},
                          Case{48, QV_ORDER_BGR, 4}}) {
        QvBitmap b{};
        b.bits_per_pixel = c.bpp;
        b.order = c.order;
        EXPECT_EQ(GammaRestoreFlags(b), c.flags) << c.bpp << "/" << c.order;
    }
}

TEST_F(GammaProcedure, KeepsEveryFormatAndChangesThePicture)
{
    struct Case {
        int bpp, order;
    };
    for (const Case& c : {Case{1, QV_ORDER_GRAY}, Case{4, QV_ORDER_BGR}, Case{8, QV_ORDER_GRAY}, Case{8, QV_ORDER_BGR},
                          Case{12, QV_ORDER_GRAY}, Case{16, QV_ORDER_BGR}, Case{16, QV_ORDER_GRAY},
                          Case{24, QV_ORDER_RGB}, Case{32, QV_ORDER_BGR}, Case{64, QV_ORDER_RGB}}) {
        SCOPED_TRACE(std::to_string(c.bpp) + "/" + std::to_string(c.order));
        // An odd width makes rows end unevenly: 33 pixels take 4 bytes and 1 bit at 1 bit per
        // pixel, and 49 and a half bytes at 12.
        MakeHost(33, 21, c.bpp, c.order);
        const std::vector<QVCOLORREF> before = ShownColors(host);
        ASSERT_EQ(ApplyGammaProcedure(&host, 250, 250, 250), QV_SUCCESS);
        EXPECT_EQ(qvk_check_bitmap(&host), 1);
        EXPECT_EQ(host.bits_per_pixel, c.bpp);
        EXPECT_EQ(host.order, c.order);
        EXPECT_EQ(host.width, 33);
        // A gamma curve maps black to black and white to white, so a two-colour picture can come
        // back unchanged and is exempt from this check.
        if (c.bpp > 1) {
            EXPECT_NE(ShownColors(host), before);
        }
    }
}

// Gamma 100 on every plane gives the picture back exactly for the formats that hold 8 bits
// or more per channel.
TEST_F(GammaProcedure, GammaOneIsTheIdentity)
{
    for (int bpp : {24, 32, 48}) {
        MakeHost(20, 10, bpp, QV_ORDER_BGR);
        const std::vector<uint8_t> before = StoredBytes(host);
        ASSERT_EQ(ApplyGammaProcedure(&host, 100, 100, 100), QV_SUCCESS);
        // Stored bytes are stricter than shown colours here: a change in the low byte of a 48-bit
        // channel fails too.
        EXPECT_EQ(StoredBytes(host), before) << bpp;
    }
}

TEST_F(GammaProcedure, KeepsTheRegion)
{
    // The one-pass test below covers 24 bits but not 16, so the region is checked at a depth from
    // that test and at one outside it.
    for (int bpp : {16, 24}) {
        MakeHost(40, 30, bpp, QV_ORDER_BGR);
        qvp::HRGN region = qvp::CreateRectRgn(5, 6, 15, 20);
        ASSERT_EQ(qvdsp_set_region(&host, nullptr, region, QV_RGN_SET), QV_SUCCESS);
        // The handle is gone before the gamma runs, so the bounds read back below must come from
        // what the bitmap itself holds.
        qvp::DeleteObject(region);
        ASSERT_EQ(ApplyGammaProcedure(&host, 150, 150, 150), QV_SUCCESS);
        ASSERT_EQ(qvdsp_has_region(&host), 1) << bpp;
        QVRECT bounds{};
        ASSERT_EQ(qvdsp_get_region_bounds(&host, nullptr, &bounds), QV_SUCCESS);
        EXPECT_EQ(bounds.left, 5);
        EXPECT_EQ(bounds.top, 6);
        EXPECT_EQ(bounds.right, 15);
        EXPECT_EQ(bounds.bottom, 20);
    }
}

// The formats done in one pass give what the split, the plane gammas, the merge and the way
// back to the bitmap's order give.
TEST_F(GammaProcedure, OnePassFormatsMatchTheSplitRoundTrip)
{
    for (const int bpp : {24, 48})
        for (const int order : {QV_ORDER_BGR, QV_ORDER_RGB}) {
            SCOPED_TRACE(std::to_string(bpp) + "/" + std::to_string(order));
            MakeHost(70, 9, bpp, order);
            QvBitmap planes[3]{};
            for (QvBitmap& p : planes)
                p.size = 164;
            ASSERT_EQ(qvip_split_channels(planes, &host, 164, 0), QV_SUCCESS);
            // Three different values make a swapped channel show up. The planes come blue first
            // for both orders, while ApplyGammaProcedure takes red first, hence the reversed
            // indexes in its call: 320, 100, 60.
            const int32_t gammas[3] = {60, 100, 320};  // blue, green, red
            for (int p = 0; p < 3; ++p)
                ASSERT_EQ(qvip_plane_gamma(&planes[p], gammas[p]), QV_SUCCESS);
            QvBitmap expected{};
            expected.size = 164;
            ASSERT_EQ(qvip_merge_channels(&expected, planes, 164, 0), QV_SUCCESS);
            // This must run before the procedure changes the host, whose depth and order choose
            // the target format. The flags come from the tested helper itself;
            // RestoreFlagsFollowDepthAndOrder pins its values separately.
            ASSERT_EQ(qvk_color_resolution(&expected, &expected, 164, bpp, GammaRestoreFlags(host), 0, nullptr, 0, 0, 0),
                      QV_SUCCESS);
            ASSERT_EQ(ApplyGammaProcedure(&host, gammas[2], gammas[1], gammas[0]), QV_SUCCESS);
            EXPECT_EQ(StoredBytes(host), StoredBytes(expected));
            qvk_free_bitmap(&expected);
            for (QvBitmap& p : planes)
                qvk_free_bitmap(&p);
        }
}

TEST_F(GammaProcedure, ARecordThatCannotBeSplitIsLeftAsItWas)
{
    QvBitmap empty{};
    empty.size = 164;
    const QvBitmap before = empty;
    EXPECT_NE(ApplyGammaProcedure(&empty, 150, 150, 150), QV_SUCCESS);
    // Comparing the whole record means the failing call may not leave behind a changed size,
    // depth, flag or pixel pointer.
    EXPECT_EQ(std::memcmp(&empty, &before, sizeof empty), 0);
}

}  // namespace
}  // namespace qvdlg::testing
