// The bitmap holder: ownership (copies own, take-over shares, hand-back forgets), the
// zeroed record after release, copies of display rectangles through the view perspective,
// and painting checked pixel by pixel in a 32-bit memory context.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "qvdlg/framework/bitmap_holder.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"

namespace {

using qvdlg::BitmapHolder;

// A width x height bitmap whose displayed pixel (x, y) has colour Colour(x, y).
QVCOLORREF Colour(int x, int y) { return QV_RGB(x * 20, y * 30, 200); }

QvBitmap MakeHostBitmap(int width, int height, int bpp = 24, int order = QV_ORDER_BGR, int perspective = 1)
{
    QvBitmap b{};
    EXPECT_EQ(qvk_alloc_bitmap(&b, 164, 1, width, height, bpp, order, nullptr, perspective, 0, 0), QV_SUCCESS);
    const bool turned = perspective >= 5;
    for (int y = 0; y < (turned ? width : height); ++y)
        for (int x = 0; x < (turned ? height : width); ++x)
            qvk_put_pixel(&b, y, x, Colour(x, y));
    return b;
}

void* Row0(const QvBitmap& b)
{
    void* p = nullptr;
    qvk_get_row_address(&b, 0, &p);
    return p;
}

class MemoryCanvas {
public:
    MemoryCanvas(int w, int h)
    {
        dc_ = qvp::CreateCompatibleDC(nullptr);
        bmp_ = qvp::CreateCompatibleBitmap(qvp::GetScreenDC(), w, h);
        old_ = qvp::SelectObject(dc_, bmp_);
        qvp::PatBlt(dc_, 0, 0, w, h, qvp::BLACKNESS);
    }
    ~MemoryCanvas()
    {
        qvp::SelectObject(dc_, old_);
        qvp::DeleteDC(dc_);
        qvp::DeleteObject(bmp_);
    }
    qvp::HDC dc() const { return dc_; }
    QVCOLORREF at(int x, int y) const { return qvp::GetPixel(dc_, x, y); }

private:
    qvp::HDC dc_ = nullptr;
    qvp::HBITMAP bmp_ = nullptr;
    qvp::HGDIOBJ old_ = nullptr;
};

TEST(FrameworkBitmapHolder, StartsEmptyAndReleaseZeroesTheWholeRecord)
{
    BitmapHolder h;
    EXPECT_EQ(h.Record()->size, 164u);
    EXPECT_FALSE(h.Allocated());
    ASSERT_EQ(h.Create(24, 8, 6, QV_ORDER_BGR, QV_RGB(255, 255, 255)), 1);
    EXPECT_TRUE(h.Allocated());
    EXPECT_EQ(h.Record()->width, 8);
    QVCOLORREF c = 0;
    qvk_get_pixel(h.Record(), 5, 7, &c, nullptr);
    EXPECT_EQ(c, QV_RGB(255, 255, 255));
    h.Release();
    const QvBitmap zero{};
    EXPECT_EQ(std::memcmp(h.Record(), &zero, sizeof zero), 0);  // the size field too
    // Later kernel calls pass 164 themselves: a released holder can be filled again.
    EXPECT_EQ(h.Create(24, 2, 2, QV_ORDER_BGR, 0), 1);
}

TEST(FrameworkBitmapHolder, TakeOverSharesPixelsAndHandBackForgetsThem)
{
    QvBitmap host = MakeHostBitmap(10, 4);
    {
        BitmapHolder h;
        ASSERT_EQ(h.Create(24, 3, 3, QV_ORDER_BGR, 0), 1);
        QvBitmap old{};
        ASSERT_EQ(h.TakeOver(&host, &old), 1);
        EXPECT_EQ(Row0(*h.Record()), Row0(host));  // no pixel copy
        EXPECT_EQ(old.width, 3);                    // the old contents went to `old`
        qvk_free_bitmap(&old);
        QvBitmap back{};
        EXPECT_EQ(h.HandBack(&back), 1);
        EXPECT_EQ(Row0(back), Row0(host));
        EXPECT_FALSE(h.Allocated());
        // The holder is destroyed here and must not free the host's pixels.
    }
    EXPECT_EQ(qvk_check_bitmap(&host), 1);
    QVCOLORREF c = 0;
    qvk_get_pixel(&host, 3, 9, &c, nullptr);
    EXPECT_EQ(c, Colour(9, 3));
    qvk_free_bitmap(&host);
}

TEST(FrameworkBitmapHolder, CopyOwnsItsPixelsAndRefusesUnusableSources)
{
    QvBitmap host = MakeHostBitmap(6, 5);
    BitmapHolder h;
    ASSERT_EQ(h.CopyFrom(&host), 1);
    EXPECT_NE(Row0(*h.Record()), Row0(host));
    qvk_free_bitmap(&host);  // the copy stays valid
    QVCOLORREF c = 0;
    qvk_get_pixel(h.Record(), 4, 5, &c, nullptr);
    EXPECT_EQ(c, Colour(5, 4));

    // An empty record, null, and a record in memory that cannot be read fail at once and
    // leave the holder as it was.
    QvBitmap empty{};
    empty.size = 164;
    EXPECT_EQ(h.CopyFrom(&empty), 0);
    EXPECT_TRUE(h.Allocated());
    EXPECT_EQ(h.CopyFrom(static_cast<const QvBitmap*>(nullptr)), 0);
    const long page = sysconf(_SC_PAGESIZE);
    void* guard = mmap(nullptr, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(guard, MAP_FAILED);
    EXPECT_EQ(h.CopyFrom(static_cast<const QvBitmap*>(guard)), 0);
    munmap(guard, page);

    // Copying from another holder and from itself.
    BitmapHolder other;
    ASSERT_EQ(other.Create(24, 4, 4, QV_ORDER_BGR, QV_RGB(1, 2, 3)), 1);
    ASSERT_EQ(h.Assign(other), 1);
    EXPECT_EQ(h.CopyFrom(h.Record()), 1);
    qvk_get_pixel(h.Record(), 3, 3, &c, nullptr);
    EXPECT_EQ(c, QV_RGB(1, 2, 3));
}

// Display rectangles are converted into stored pixels: a turned picture (perspective 6,
// displayed 5 x 8 from stored 8 x 5) copies the displayed part the user chose.
TEST(FrameworkBitmapHolder, CopiesDisplayRectangleThroughThePerspective)
{
    QvBitmap host = MakeHostBitmap(8, 5, 24, QV_ORDER_BGR, 6);
    BitmapHolder h;
    ASSERT_EQ(h.TakeOver(&host, nullptr), 1);
    EXPECT_EQ(h.DisplayedWidth(), 5);
    EXPECT_EQ(h.DisplayedHeight(), 8);
    h.HandBack(nullptr);

    const qvp::RECT part{1, 2, 4, 7};  // displayed 3 x 5
    ASSERT_EQ(h.CopyFrom(&host, &part), 1);
    EXPECT_EQ(h.DisplayedWidth(), 3);
    EXPECT_EQ(h.DisplayedHeight(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) {
            QVCOLORREF c = 0;
            int32_t pt[4] = {x, y, x + 1, y + 1};
            qvk_convert_rect(h.Record(), QV_RECT_TO_BITMAP, pt);
            qvk_get_pixel(h.Record(), std::min(pt[1], pt[3]), std::min(pt[0], pt[2]), &c, nullptr);
            EXPECT_EQ(c, Colour(x + 1, y + 2)) << x << "," << y;
        }
    qvk_free_bitmap(&host);
}

struct PaintCase {
    const char* name;
    int bpp;
    int order;
    int perspective;
};

class FrameworkBitmapHolderPaint : public ::testing::TestWithParam<PaintCase> {};

// Whatever the format, painting the whole picture at 100 % reproduces its displayed pixels,
// and a doubled destination shows each pixel as a 2 x 2 block.
TEST_P(FrameworkBitmapHolderPaint, ReproducesTheDisplayedPicture)
{
    const PaintCase& pc = GetParam();
    QvBitmap host = MakeHostBitmap(6, 4, pc.bpp, pc.order, pc.perspective);
    BitmapHolder h;
    ASSERT_EQ(h.TakeOver(&host, nullptr), 1);
    const int w = h.DisplayedWidth(), ht = h.DisplayedHeight();
    MemoryCanvas canvas(32, 32);
    const qvp::RECT dst{2, 3, 2 + 2 * w, 3 + 2 * ht};
    ASSERT_EQ(h.Paint(canvas.dc(), nullptr, nullptr, dst, nullptr, false), 1);
    for (int y = 0; y < ht; ++y)
        for (int x = 0; x < w; ++x) {
            QVCOLORREF expected = 0;
            int32_t pt[4] = {x, y, x + 1, y + 1};
            qvk_convert_rect(&host, QV_RECT_TO_BITMAP, pt);
            qvk_get_pixel(&host, std::min(pt[1], pt[3]), std::min(pt[0], pt[2]), &expected, nullptr);
            EXPECT_EQ(canvas.at(2 + 2 * x, 3 + 2 * y), expected) << x << "," << y;
            EXPECT_EQ(canvas.at(3 + 2 * x, 4 + 2 * y), expected) << x << "," << y;
        }
    EXPECT_EQ(canvas.at(1, 1), QV_RGB(0, 0, 0));  // nothing outside the destination
    EXPECT_EQ(qvdsp_get_display_mode() & 0x210u, 0u);  // the mode bits are off again
    h.HandBack(nullptr);
    qvk_free_bitmap(&host);
}

INSTANTIATE_TEST_SUITE_P(Formats, FrameworkBitmapHolderPaint,
                         ::testing::Values(PaintCase{"bgr24", 24, QV_ORDER_BGR, 1},
                                           PaintCase{"rgb24", 24, QV_ORDER_RGB, 1},
                                           PaintCase{"bgr32", 32, QV_ORDER_BGR, 1},
                                           PaintCase{"gray8", 8, QV_ORDER_GRAY, 1},
                                           PaintCase{"palette4", 4, QV_ORDER_BGR, 1},
                                           PaintCase{"gray16", 16, QV_ORDER_GRAY, 1},
                                           PaintCase{"bgr24turned", 24, QV_ORDER_BGR, 6},
                                           PaintCase{"gray8mirrored", 8, QV_ORDER_GRAY, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameworkBitmapHolder, PaintClipsToTheDestinationClipAndFailsWithoutABitmap)
{
    QvBitmap host = MakeHostBitmap(4, 4);
    BitmapHolder h;
    MemoryCanvas canvas(16, 16);
    const qvp::RECT dst{0, 0, 8, 8};
    EXPECT_EQ(h.Paint(canvas.dc(), nullptr, nullptr, dst, nullptr, false), 0);
    ASSERT_EQ(h.TakeOver(&host, nullptr), 1);
    const qvp::RECT clip{0, 0, 4, 8};
    ASSERT_EQ(h.Paint(canvas.dc(), nullptr, nullptr, dst, &clip, false), 1);
    EXPECT_EQ(canvas.at(3, 0), Colour(1, 0));
    EXPECT_EQ(canvas.at(5, 0), QV_RGB(0, 0, 0));
    // A source rectangle picks part of the picture.
    const qvp::RECT src{2, 2, 4, 4};
    const qvp::RECT dst2{10, 10, 12, 12};
    ASSERT_EQ(h.Paint(canvas.dc(), &src, nullptr, dst2, nullptr, false), 1);
    EXPECT_EQ(canvas.at(10, 10), Colour(2, 2));
    EXPECT_EQ(canvas.at(11, 11), Colour(3, 3));
    h.HandBack(nullptr);
    qvk_free_bitmap(&host);
}

}  // namespace

namespace {

// The wrappers answer 1 exactly when the library did: solarize at 0 inverts, an out-of-range
// level count is refused and leaves the pixels alone.
TEST(FrameworkBitmapHolder, OperationWrappersAnswerOneOrZero)
{
    qvdlg::BitmapHolder h;
    ASSERT_EQ(h.Create(24, 4, 4, QV_ORDER_BGR, QV_RGB(10, 20, 30)), 1);
    EXPECT_EQ(h.Solarize(0), 1);
    QVCOLORREF c = 0;
    qvk_get_pixel(h.Record(), 0, 0, &c, nullptr);
    EXPECT_EQ(c, QV_RGB(245, 235, 225));
    EXPECT_EQ(h.Posterize(1), 0);
    qvk_get_pixel(h.Record(), 0, 0, &c, nullptr);
    EXPECT_EQ(c, QV_RGB(245, 235, 225));
    qvdlg::BitmapHolder empty;
    EXPECT_EQ(empty.Brightness(10), 0);
    EXPECT_EQ(h.PutPixel(3, 3, QV_RGB(1, 1, 1)), 1);
    EXPECT_EQ(h.PutPixel(4, 0, 0), 0);
}

}  // namespace
