// The model pictures through the C interface: sizes for the two view sizes, fresh copies
// on every load, refusal of bad arguments without touching the bitmap.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/objects.h"
#include "platform/text/font.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

namespace {

// Checks the picture loaders from the caller's side: the size and pixel format of what they
// return, who owns it, and what a refused call leaves behind. Expected sizes are recomputed here
// from the font's base units rather than asked of the kernel, so a change to the view layout must
// be made in both places. The fixture starts and stops the kernel around each test, and a test
// frees the bitmaps it loaded.
struct Expected { int32_t width, height; };

// The field of a view of (w, h) dialog units, measured independently of the kernel:
// MapDialogRect of (0, 0, 50, 50), then w * mapped / 50, then the views' layout.
Expected ExpectedField(int32_t w_du, int32_t h_du, bool cube) {
    qvp::LOGFONT log{};
    // 8 * 96 / 72 is 10.67, rounded to 11; the negative sign asks for character height rather than
    // cell height.
    log.lfHeight = -11;  // 8 points at 96 DPI
    std::strcpy(log.lfFaceName, "MS Sans Serif");
    qvp::HFONT font = qvp::CreateFontIndirect(&log);
    int cx = 0, cy = 0;
    EXPECT_TRUE(qvp::DialogBaseUnitsForFont(font, &cx, &cy));
    qvp::DeleteObject(reinterpret_cast<qvp::HGDIOBJ>(font));
    // Adding half the divisor rounds to nearest. With base units of 6 x 16 this gives 302 / 4 = 75
    // and 804 / 8 = 100.
    const int32_t mapped_w = (50 * cx + 2) / 4, mapped_h = (50 * cy + 4) / 8;
    // These divisions truncate, so the order of the operations matters. Continuing with 75 and
    // 100, a 135 x 125 view is 202 x 250 pixels, its field 168 wide and 250 - 2 * 7 = 236 high.
    const int32_t width = w_du * mapped_w / 50, height = h_du * mapped_h / 50;
    const int32_t field_w = width * 10 / 12;
    int32_t field_h = height - 2 * (height * 3 / 100);
    if (cube && (field_h - field_w == 20 || field_w - field_h == 20)) ++field_h;
    return {field_w, field_h};
}

class DlgKernelPictureApi : public ::testing::Test {
protected:
    void SetUp() override { qvdk_init(); }
    void TearDown() override { qvdk_shutdown(); }
};

TEST_F(DlgKernelPictureApi, SizesForBothViewSizes) {
    using Loader = int32_t (*)(QvBitmap*, int32_t);
    struct Size { Loader load; int32_t w_du, h_du; };
    const Size kSizes[] = {{qvdk_load_picker_model_picture, 135, 125},
                           {qvdk_load_palette_model_picture, 127, 130}};
    for (const Size& size : kSizes) {
        for (int32_t model = 0; model <= 4; ++model) {
            SCOPED_TRACE(model);
            // The two HSB models are not cubes, so their height never gets the extra pixel.
            const bool cube = model == QVDK_MODEL_CMY || model == QVDK_MODEL_CMYK || model == QVDK_MODEL_RGB;
            const Expected want = ExpectedField(size.w_du, size.h_du, cube);
            QvBitmap bitmap{};
            ASSERT_EQ(size.load(&bitmap, model), QV_SUCCESS);
            EXPECT_EQ(bitmap.width, want.width);
            EXPECT_EQ(bitmap.height, want.height);
            EXPECT_EQ(bitmap.bits_per_pixel, 24);
            EXPECT_EQ(bitmap.order, QV_ORDER_BGR);
            EXPECT_EQ(qvk_free_bitmap(&bitmap), QV_SUCCESS);
        }
    }
}

TEST_F(DlgKernelPictureApi, EveryLoadIsACopyTheCallerOwns) {
    QvBitmap first{}, second{};
    ASSERT_EQ(qvdk_load_picker_model_picture(&first, QVDK_MODEL_RGB), QV_SUCCESS);
    ASSERT_EQ(qvdk_load_picker_model_picture(&second, QVDK_MODEL_RGB), QV_SUCCESS);
    // Writing to the first copy would show in the second if both loads shared their pixels.
    ASSERT_EQ(qvk_put_pixel(&first, 0, 0, 0x00123456), QV_SUCCESS);
    QVCOLORREF color = 0;
    ASSERT_EQ(qvk_get_pixel(&second, 0, 0, &color, nullptr), QV_SUCCESS);
    EXPECT_EQ(color, 0x00FFFFFFu);  // the RGB cube's white background, untouched
    qvk_free_bitmap(&first);
    // The second copy must also outlive the freeing of the first.
    EXPECT_EQ(qvk_check_bitmap(&second), 1);
    qvk_free_bitmap(&second);
}

TEST_F(DlgKernelPictureApi, BadArgumentsLeaveTheBitmapUntouched) {
    QvBitmap bitmap;
    // A recognisable non-zero fill lets the memcmp below catch a refused call that cleared or
    // partly filled the struct.
    std::memset(&bitmap, 0x5A, sizeof bitmap);
    QvBitmap before = bitmap;
    // -1 and 5 lie just outside the valid models 0 to 4.
    for (int32_t model : {-1, 5, 100}) {
        EXPECT_EQ(qvdk_load_picker_model_picture(&bitmap, model), QV_ERR_INV_PARAMETER);
        EXPECT_EQ(qvdk_load_palette_model_picture(&bitmap, model), QV_ERR_INV_PARAMETER);
    }
    EXPECT_EQ(std::memcmp(&bitmap, &before, sizeof bitmap), 0);
    EXPECT_EQ(qvdk_load_picker_model_picture(nullptr, QVDK_MODEL_RGB), QV_ERR_INV_PARAMETER);
}

}  // namespace
