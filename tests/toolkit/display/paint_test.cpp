/*
 * Paints small bitmaps with known pixels through qvdsp_paint into a Canvas and compares what the
 * canvas then holds with colours worked out by hand or by formula. The usual path is to build a
 * Bitmap, fill it, paint it into a destination rectangle and read single pixels back. A canvas
 * pixel that painting must leave alone is expected to read QV_RGB(1, 2, 3), its colour before the
 * first paint. Gamma, brightness and background are set on one bitmap, but the display mode is set
 * without naming a bitmap, so a test that switches a mode on also clears it for those that follow.
 */
#include <gtest/gtest.h>

#include <climits>

#include "display_fixture.h"

using displaytest::Bitmap;
using displaytest::Canvas;
using displaytest::pattern_color;

namespace {

// The raster operation passed to each paint here: source pixels replace what the destination held.
constexpr uint32_t kSrcCopy = 0x00CC0020;

// Gives each pixel a colour computed from its stored column and row, so a wrong colour on the
// canvas points to the wrong source pixel. It has to return void because ASSERT_EQ leaves the
// function with a bare return; a failure is recorded, but the calling test carries on.
void paint_pattern(QvBitmap* b)
{
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x) {
            // Stored pixels: write through the displayed coordinates of perspective 1.
            const int32_t p = b->view_perspective;
            // Under perspectives 5 to 8 the displayed width and height trade places. Stored pixel
            // (4, 0) of a 5 x 3 bitmap would then lie beyond a displayed width of 3, so the
            // bitmap's own perspective is set aside for the write and put back afterwards.
            b->view_perspective = 1;
            ASSERT_EQ(qvk_put_pixel(b, y, x, pattern_color(x, y)), QV_SUCCESS);
            b->view_perspective = p;
        }
}

TEST(DisplayPaint, OneToOneShowsEveryStoredColour)
{
    Bitmap b(5, 3, 24, QV_ORDER_BGR);
    paint_pattern(&b);
    Canvas canvas(12, 8);
    // Right and bottom are exclusive: columns 4 to 8 and rows 2 to 4, exactly the 5 x 3 size of
    // the bitmap, so no scaling takes place.
    const QVRECT dst{4, 2, 9, 5};
    ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(canvas.at(4 + x, 2 + y), pattern_color(x, y)) << x << "," << y;
    EXPECT_EQ(canvas.at(3, 2), QV_RGB(1, 2, 3));  // nothing outside the destination
    // Column 9 is the exclusive right edge, so an off-by-one in the painted width would show here.
    EXPECT_EQ(canvas.at(9, 4), QV_RGB(1, 2, 3));
}

TEST(DisplayPaint, EveryFormatShowsBlackAndWhite)
{
    // Each row holds bits per pixel, colour order and allocation flags. Black and white are
    // expected back exactly from each of these formats, so the comparison needs no rounding
    // tolerance.
    const int32_t formats[][3] = {{1, 1, 0}, {2, 2, 0}, {4, 0, 0}, {8, 1, 0}, {8, 2, 0}, {12, 2, 0}, {12, 2, QV_FLAG_SIGNED},
                                  {16, 2, 0}, {16, 1, 0}, {16, 0, 0}, {24, 0, 0}, {32, 1, 0}, {48, 1, 0}, {64, 0, 0}};
    for (const auto& f : formats) {
        SCOPED_TRACE(testing::Message() << f[0] << " bits, order " << f[1]);
        Bitmap b(4, 1, f[0], f[1], static_cast<uint32_t>(f[2]));
        // The constructor has no return value, so the result of the allocation is checked here
        // before pixels are written.
        ASSERT_EQ(b.alloc_rc, QV_SUCCESS);
        ASSERT_EQ(qvk_put_pixel(&b, 0, 0, QV_RGB(0, 0, 0)), QV_SUCCESS);
        ASSERT_EQ(qvk_put_pixel(&b, 0, 1, QV_RGB(255, 255, 255)), QV_SUCCESS);
        ASSERT_EQ(qvk_put_pixel(&b, 0, 2, QV_RGB(255, 255, 255)), QV_SUCCESS);
        Canvas canvas(4, 1);
        const QVRECT dst{0, 0, 4, 1};
        ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
        EXPECT_EQ(canvas.at(0, 0), QV_RGB(0, 0, 0));
        EXPECT_EQ(canvas.at(1, 0), QV_RGB(255, 255, 255));
    }
}

TEST(DisplayPaint, StretchingSamplesThePixelUnderEachCentre)
{
    Bitmap b(8, 4, 24, QV_ORDER_RGB);
    paint_pattern(&b);
    Canvas canvas(16, 8);
    const QVRECT big{0, 0, 16, 8};
    ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &big, nullptr, kSrcCopy), QV_SUCCESS);
    // Doubling puts the centre of destination column x at source (x + 0.5) / 2. Column 5 gives
    // 2.75 and samples source column 2, the same as the integer division x / 2.
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(canvas.at(x, y), pattern_color(x / 2, y / 2)) << x << "," << y;
    const QVRECT small{0, 0, 4, 2};  // half size: centre of destination pixel i is source 2i + 1
    // This reuses the canvas that holds the enlarged picture. Its corner still shows source pixel
    // (0, 0), while the reduced picture needs (1, 1) there, so a paint that did nothing would not
    // pass.
    ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &small, nullptr, kSrcCopy), QV_SUCCESS);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.at(x, y), pattern_color(2 * x + 1, 2 * y + 1)) << x << "," << y;
}

TEST(DisplayPaint, EveryPerspectiveTurnsThePicture)
{
    // Where stored pixel (x, y) of a w x h bitmap appears, written out per perspective.
    const auto shown = [](int32_t p, int32_t x, int32_t y, int32_t w, int32_t h) -> QVPOINT {
        // Cases 5 to 8 exchange the axes, so x in the result runs to h - 1 and y to w - 1. For the
        // 3 x 2 bitmap below under perspective 6, stored (0, 0) appears at (1, 0) and stored (2,
        // 1) at (0, 2).
        switch (p) {
        case 2: return {w - 1 - x, y};
        case 3: return {w - 1 - x, h - 1 - y};
        case 4: return {x, h - 1 - y};
        case 5: return {y, x};
        case 6: return {h - 1 - y, x};
        case 7: return {h - 1 - y, w - 1 - x};
        case 8: return {y, w - 1 - x};
        default: return {x, y};
        }
    };
    // Formats whose samplers differ; the expected colour is the kernel's own reading.
    const int32_t formats[][2] = {{24, QV_ORDER_BGR}, {4, QV_ORDER_RGB}, {1, QV_ORDER_GRAY}, {16, QV_ORDER_GRAY}, {48, QV_ORDER_RGB}};
    for (const auto& f : formats)
        for (int32_t p = 1; p <= 8; ++p) {
            SCOPED_TRACE(testing::Message() << f[0] << " bits, perspective " << p);
            Bitmap b(3, 2, f[0], f[1]);
            paint_pattern(&b);
            b->view_perspective = p;
            const bool turned = p >= 5;
            Canvas canvas(4, 4);
            // The destination takes the displayed size, 2 x 3 for a turned picture and 3 x 2
            // otherwise, which keeps the paint at one to one so that each stored pixel has one
            // place on the canvas.
            const QVRECT dst{0, 0, turned ? 2 : 3, turned ? 3 : 2};
            ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
            for (int32_t y = 0; y < 2; ++y)
                for (int32_t x = 0; x < 3; ++x) {
                    const QVPOINT at = shown(p, x, y, 3, 2);
                    QVCOLORREF stored = 0;
                    // The read takes the stored row and column even though perspective p is still
                    // set. That differs from qvk_put_pixel, which follows the perspective.
                    ASSERT_EQ(qvk_get_pixel(&b, y, x, &stored, nullptr), QV_SUCCESS);
                    EXPECT_EQ(canvas.at(at.x, at.y), stored) << "stored " << x << "," << y;
                }
            // The pixel write addresses the displayed picture the same way.
            ASSERT_EQ(qvk_put_pixel(&b, 0, 0, QV_RGB(255, 255, 255)), QV_SUCCESS);
            // Under perspective 3, for example, the displayed corner just written is stored pixel
            // (2, 1). White reaches canvas (0, 0) only if the write and the paint use the same
            // mapping.
            ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
            EXPECT_EQ(canvas.at(0, 0), QV_RGB(255, 255, 255));
        }
}

TEST(DisplayPaint, SourceAndDestinationClipsLimitThePaintedPixels)
{
    Bitmap b(6, 6, 24, QV_ORDER_BGR);
    paint_pattern(&b);
    Canvas canvas(6, 6);
    const QVRECT dst{0, 0, 6, 6};
    const QVRECT src_clip{1, 1, 3, 4};   // stored pixels 1..2 x 1..3
    ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, &src_clip, &dst, nullptr, kSrcCopy), QV_SUCCESS);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            // Both rectangles leave out their right and bottom edges, so the clip lets through two
            // columns and three rows. The clip does not move or rescale the picture: each pixel
            // keeps the place it has in an unclipped paint.
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 4;
            EXPECT_EQ(canvas.at(x, y), inside ? pattern_color(x, y) : QV_RGB(1, 2, 3)) << x << "," << y;
        }
    // A new canvas brings back the untouched colour around the area that the second clip allows.
    Canvas second(6, 6);
    // The clip reaches past the 6 pixel wide canvas. What remains is columns 4 and 5 of rows 0 and
    // 1.
    const QVRECT dst_clip{4, 0, 10, 2};
    const QVRECT reversed_src{6, 6, 0, 0};  // corners in any order, as a perspective conversion leaves them
    ASSERT_EQ(qvdsp_paint(second.dc(), &b, &reversed_src, nullptr, &dst, &dst_clip, kSrcCopy), QV_SUCCESS);
    // Reversed corners must not mirror the picture. If they did, stored pixel (1, 4) would appear
    // here in place of (4, 1).
    EXPECT_EQ(second.at(4, 1), pattern_color(4, 1));
    EXPECT_EQ(second.at(3, 1), QV_RGB(1, 2, 3));
    EXPECT_EQ(second.at(4, 2), QV_RGB(1, 2, 3));
}

TEST(DisplayPaint, GammaBrightnessAndBackgroundApplyWhilePainting)
{
    Bitmap b(2, 1, 24, QV_ORDER_BGR);
    ASSERT_EQ(qvk_put_pixel(&b, 0, 0, QV_RGB(128, 128, 128)), QV_SUCCESS);
    ASSERT_EQ(qvk_put_pixel(&b, 0, 1, QV_RGB(255, 255, 255)), QV_SUCCESS);
    Canvas canvas(2, 1);
    const QVRECT dst{0, 0, 2, 1};
    // Repaints with the settings in force and returns the red value of the left pixel. Checks on
    // the right pixel read the canvas as the latest call left it, so they must come after a call.
    // The lambda returns a value, which rules out ASSERT_EQ inside it.
    const auto shown = [&] {
        EXPECT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
        return QV_GetRValue(canvas.at(0, 0));
    };
    ASSERT_EQ(qvdsp_set_display_gamma(&b, 200), QV_SUCCESS);
    EXPECT_EQ(shown(), 181);  // 255 * (128 / 255) ^ 0.5
    // Gamma is given in hundredths, so 100 means an exponent of 1 and leaves values as they are.
    // Without this reset the brightness results below would include the gamma curve.
    ASSERT_EQ(qvdsp_set_display_gamma(&b, 100), QV_SUCCESS);
    // Brightness is in thousandths. A negative value scales towards black: 128 * 0.5 = 64, and 255
    // * 0.5 = 127.5, which rounds to 128.
    ASSERT_EQ(qvdsp_set_display_brightness(&b, -500), QV_SUCCESS);
    EXPECT_EQ(shown(), 64);
    EXPECT_EQ(QV_GetRValue(canvas.at(1, 0)), 128);  // white darkened by half as well
    // A positive value covers that share of the distance to 255, so 128 gains 63.5 and rounds to
    // 192.
    ASSERT_EQ(qvdsp_set_display_brightness(&b, 500), QV_SUCCESS);
    EXPECT_EQ(shown(), 192);  // 128 + 127 / 2
    // Mode 6: the background colour (white here) is spared both adjustments.
    ASSERT_EQ(qvdsp_set_display_brightness(&b, -1000), QV_SUCCESS);
    ASSERT_EQ(qvdsp_background_color(&b, QV_RGB(255, 255, 255), QV_BKMODE_NO_BRIGHTNESS | QV_BKMODE_NO_GAMMA), QV_SUCCESS);
    // At -1000 each adjusted pixel becomes black, so the white that stays at column 1 can only
    // come from the background exemption.
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(canvas.at(1, 0), QV_RGB(255, 255, 255));
    // Transparent background: its pixels are not painted at all.
    ASSERT_EQ(qvdsp_background_color(&b, QV_RGB(255, 255, 255), QV_BKMODE_TRANSPARENT), QV_SUCCESS);
    // The earlier canvas is already white at column 1, where a skipped pixel would look the same
    // as a painted one. A fresh canvas tells them apart.
    Canvas fresh(2, 1);
    ASSERT_EQ(qvdsp_paint(fresh.dc(), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
    EXPECT_EQ(fresh.at(1, 0), QV_RGB(1, 2, 3));
    EXPECT_EQ(fresh.at(0, 0), QV_RGB(0, 0, 0));
    // Copies keep the settings.
    Bitmap copy;
    ASSERT_EQ(qvk_copy_bitmap(&copy, &b, 164), QV_SUCCESS);
    EXPECT_EQ(copy->display_brightness, -1000);
    EXPECT_EQ(copy->background_mode, QV_BKMODE_TRANSPARENT);
}

TEST(DisplayPaint, DeepGrayIsScaledOrShownThroughItsTable)
{
    Bitmap b(3, 1, 12, QV_ORDER_GRAY);
    void* row = nullptr;
    ASSERT_EQ(qvk_get_row_address(&b, 0, &row), QV_SUCCESS);
    // A 12-bit gray sample occupies a 16-bit word, so the exact values 0, 2048 and 4095 can be
    // written straight into the row.
    auto* words = static_cast<uint16_t*>(row);
    words[0] = 0, words[1] = 2048, words[2] = 4095;
    Canvas canvas(3, 1);
    const QVRECT dst{0, 0, 3, 1};
    ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
    EXPECT_EQ(canvas.at(0, 0), QV_RGB(0, 0, 0));
    EXPECT_EQ(canvas.at(1, 0), QV_RGB(128, 128, 128));  // 2048 / 4095 of 255, rounded
    EXPECT_EQ(canvas.at(2, 0), QV_RGB(255, 255, 255));
    std::vector<uint32_t> table(4096);
    // One entry for each 12-bit value, running from red at 1000 to blue at 3000. With the clamp
    // choice, values below the window take the start colour and values above it the end colour.
    ASSERT_EQ(qvdsp_fill_wl_table(table.data(), 4096, QV_RGB(255, 0, 0), QV_RGB(0, 0, 255), 1000, 3000, 0, 11, 0, 4095, 0,
                                  QV_WL_LINEAR | QV_WL_RANGE_CLAMP),
              QV_SUCCESS);
    ASSERT_EQ(qvdsp_apply_wl_table(&b, 0, 11, table.data(), 4096, QV_WL_ATTACH), QV_SUCCESS);
    ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
    EXPECT_EQ(canvas.at(0, 0), QV_RGB(255, 0, 0));
    EXPECT_EQ(canvas.at(2, 0), QV_RGB(0, 0, 255));
    // The fraction is 0.524: red falls to 255 * 0.476 = 121 and blue rises to 255 * 0.524 = 134.
    EXPECT_EQ(canvas.at(1, 0), QV_RGB(121, 0, 134));  // (2048 - 1000) / 2000 of the way
    EXPECT_EQ(b->bits_per_pixel, 12);                  // attaching leaves the pixels alone
}

TEST(DisplayPaint, PaletteDevicesGetDitheredColours)
{
    // Stays alive for the whole test, so that the canvases made inside the loop are palette
    // devices.
    displaytest::EightBitScreen screen;
    for (const uint32_t mode : {0u, uint32_t{QV_DISPMODE_ORDERED_DITHER}}) {
        SCOPED_TRACE(testing::Message() << "display mode " << mode);
        // The first argument names the mode bits to change and the second gives their new values,
        // so a second argument of 0 switches dithering off.
        ASSERT_EQ(qvdsp_set_display_mode(QV_DISPMODE_ORDERED_DITHER, mode), QV_SUCCESS);
        Bitmap grey(32, 32, 24, QV_ORDER_BGR);
        ASSERT_EQ(qvk_fill_bitmap(&grey, QV_RGB(100, 100, 100)), QV_SUCCESS);
        Bitmap two(2, 1, 1, QV_ORDER_BGR);  // its palette: black and white
        QVHPALETTE bw = qvk_bitmap_palette(&two);
        Canvas canvas(32, 32);
        // The canvas can show only black and white once this palette is realized, so a gray of 100
        // has to be made from a mixture of the two.
        QVHPALETTE old = qvp::SelectPalette(canvas.dc(), bw, 0);
        qvp::RealizePalette(canvas.dc());
        const QVRECT dst{0, 0, 32, 32};
        ASSERT_EQ(qvdsp_paint(canvas.dc(), &grey, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
        int white = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QVCOLORREF c = canvas.at(x, y);
                ASSERT_TRUE(c == QV_RGB(0, 0, 0) || c == QV_RGB(255, 255, 255)) << std::hex << c;
                white += c == QV_RGB(255, 255, 255);
            }
        // A level of 100 out of 255 calls for about 402 white pixels out of 1024. The tolerance of
        // 0.06 accepts 341 to 463.
        EXPECT_NEAR(white / 1024.0, 100.0 / 255.0, 0.06);  // the mean level survives
        // The previous palette goes back in first, so that bw is no longer selected in the canvas
        // when it is deleted.
        qvp::SelectPalette(canvas.dc(), old, 0);
        qvp::DeleteObject(bw);
    }
    ASSERT_EQ(qvdsp_set_display_mode(QV_DISPMODE_ORDERED_DITHER, 0), QV_SUCCESS);
}

TEST(DisplayPaint, FavorBlackKeepsThinLinesWhenShrinking)
{
    Bitmap b(8, 8, 1, QV_ORDER_BGR);  // palette black, white
    ASSERT_EQ(qvk_fill_bitmap(&b, QV_RGB(255, 255, 255)), QV_SUCCESS);
    for (int32_t y = 0; y < 8; ++y)
        ASSERT_EQ(qvk_put_pixel(&b, y, 1, QV_RGB(0, 0, 0)), QV_SUCCESS);  // a one-pixel line at x = 1
    Canvas canvas(2, 2);
    const QVRECT dst{0, 0, 2, 2};
    ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
    EXPECT_EQ(canvas.at(0, 0), QV_RGB(255, 255, 255));  // centres sample x = 2 and 6: both miss the line
    // Each destination pixel covers a 4 x 4 block of the source. The line at x = 1 lies in the
    // left blocks, which are now expected to turn black, while the blocks over columns 4 to 7 hold
    // only white and stay white.
    ASSERT_EQ(qvdsp_set_display_mode(QV_DISPMODE_FAVOR_BLACK, QV_DISPMODE_FAVOR_BLACK), QV_SUCCESS);
    ASSERT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
    // The mode is cleared before the results are compared; the canvas already holds the painted
    // pixels, so the order does not affect them.
    ASSERT_EQ(qvdsp_set_display_mode(QV_DISPMODE_FAVOR_BLACK, 0), QV_SUCCESS);
    EXPECT_EQ(canvas.at(0, 0), QV_RGB(0, 0, 0));
    EXPECT_EQ(canvas.at(1, 1), QV_RGB(255, 255, 255));
}

TEST(DisplayPaint, PaintPaletteFollowsBitmapAndDevice)
{
    Bitmap indexed(2, 2, 4, QV_ORDER_BGR), colour(2, 2, 24, QV_ORDER_BGR);
    Canvas deep(2, 2);
    QVHPALETTE p = qvdsp_create_paint_palette(deep.dc(), &indexed);
    ASSERT_NE(p, nullptr);
    // With a null buffer the call returns the number of entries, here 2 to the power of 4. The
    // palette belongs to the caller, who deletes it.
    EXPECT_EQ(qvp::GetPaletteEntries(p, 0, 0, nullptr), 16u);
    qvp::DeleteObject(p);
    // A true-colour bitmap on a deep device needs no palette, so null is a normal answer here and
    // not an error.
    EXPECT_EQ(qvdsp_create_paint_palette(deep.dc(), &colour), nullptr);
    displaytest::EightBitScreen screen;
    Canvas shallow(2, 2);
    // The same bitmap on an 8-bit device does need one, with an entry for each of the 256 values a
    // device pixel can take.
    p = qvdsp_create_paint_palette(shallow.dc(), &colour);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(qvp::GetPaletteEntries(p, 0, 0, nullptr), 256u);
    qvp::DeleteObject(p);
}

TEST(DisplayPaint, BadInputAnswersClearCodes)
{
    Bitmap b(4, 4, 24, QV_ORDER_BGR);
    Canvas canvas(4, 4);
    // The second rectangle has a height of 3 but no width, and one missing dimension is enough for
    // it to be refused.
    const QVRECT dst{0, 0, 4, 4}, empty{2, 2, 2, 5};
    EXPECT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, nullptr, nullptr, kSrcCopy), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &empty, nullptr, kSrcCopy), QV_ERR_BAD_RECT);
    EXPECT_EQ(qvdsp_paint(nullptr, &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_ERR_BAD_HANDLE);
    EXPECT_EQ(qvdsp_paint(reinterpret_cast<QVHDC>(uintptr_t{0xBAD0}), &b, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_ERR_BAD_HANDLE);
    Bitmap none;
    EXPECT_EQ(qvdsp_paint(canvas.dc(), &none, nullptr, nullptr, &dst, nullptr, kSrcCopy), QV_ERR_NO_BITMAP);
    EXPECT_EQ(qvdsp_set_display_gamma(&b, 5), QV_ERR_INV_PARAMETER);
    // One step past 1000, the limit of the brightness scale.
    EXPECT_EQ(qvdsp_set_display_brightness(&b, 1001), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdsp_background_color(&b, 0, 8), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdsp_set_display_mode(0x1, 0x1), QV_ERR_INV_PARAMETER);
    const QVRECT outside{100, 100, 200, 200};  // a source entirely off the bitmap paints nothing
    EXPECT_EQ(qvdsp_paint(canvas.dc(), &b, &outside, nullptr, &dst, nullptr, kSrcCopy), QV_SUCCESS);
    // The untouched corner also shows that the refused calls above painted nothing there.
    EXPECT_EQ(canvas.at(0, 0), QV_RGB(1, 2, 3));
    // Rectangles spanning the int range: a source or destination cannot be measured, a clip can.
    const QVRECT everything{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, wide{INT32_MIN, 0, 1, 4};
    EXPECT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, nullptr, &everything, nullptr, kSrcCopy), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdsp_paint(canvas.dc(), &b, &everything, nullptr, &dst, nullptr, kSrcCopy), QV_ERR_INV_PARAMETER);
    // The width is 1 - INT32_MIN = 2147483649, two more than an int32_t can hold, although each
    // edge on its own is a valid value.
    EXPECT_EQ(qvdsp_paint(canvas.dc(), &b, &wide, nullptr, &dst, nullptr, kSrcCopy), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdsp_paint_region(canvas.dc(), &b, nullptr, nullptr, &wide, nullptr, kSrcCopy), QV_ERR_INV_PARAMETER);
    // A clip is only intersected with other rectangles, which compares edges and needs no width,
    // so the full int range is accepted.
    EXPECT_EQ(qvdsp_paint(canvas.dc(), &b, nullptr, &everything, &dst, &everything, kSrcCopy), QV_SUCCESS);
}

}  // namespace
