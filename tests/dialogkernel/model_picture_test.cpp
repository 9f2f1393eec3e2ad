// The pre-rendered model pictures: view geometry, what each picture shows, and the
// pictures handed out through the C interface.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dialogkernel/pictures/model_picture_renderer.h"
#include "dialogkernel/pictures/view_layout.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace {

using qvdk::FieldSize;
using qvdk::PixelSize;
using qvdk::RenderModelPicture;

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0;

// Neighbouring blocks overlap by a pixel, so a pixel may show a neighbour's value.
::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance = 12) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << got << " is not near " << want;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(DlgKernelPictureLayout, ViewAndFieldInPixels) {
    // base units 6.4 x 16 map 50 x 50 dialog units to 80 x 100 pixels; use 6 x 16 with the
    // rounding of the dialog-unit mapping: 50 * 6 / 4 = 75
    const PixelSize view = qvdk::ViewPixelSize(135, 125, 6, 16);
    EXPECT_EQ(view.width, 135 * 75 / 50);
    EXPECT_EQ(view.height, 125 * 100 / 50);
    // a 216 x 250 view: unit 18, field 180 wide; top margin 7, field 236 high
    const PixelSize field = FieldSize({216, 250}, false);
    EXPECT_EQ(field.width, 180);
    EXPECT_EQ(field.height, 236);
}

TEST(DlgKernelPictureLayout, CubeFieldGrowsWhenItsSidesDifferByTwenty) {
    // 240 wide -> field 200; height 232 -> margin 6, field 220: 20 apart
    EXPECT_EQ(FieldSize({240, 232}, true).height, 221);
    EXPECT_EQ(FieldSize({240, 232}, false).height, 220);
    EXPECT_EQ(FieldSize({240, 250}, true).height, 250 - 2 * 7);
}

TEST(DlgKernelPictureRender, HueSaturationFieldAtFullBrightness) {
    const auto picture = RenderModelPicture(QVDK_MODEL_HSB_BRIGHTNESS, {180, 236});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Get(0, 0), 0x000000FFu);  // hue 0, saturation 100: red
    EXPECT_EQ(picture->Get(60, 0), 0x0000FF00u);  // hue 120: green
    EXPECT_EQ(picture->Get(120, 0), 0x00FF0000u);  // hue 240: blue
    EXPECT_EQ(picture->Get(0, 235), kWhite);  // saturation trunc(100 / 236) = 0
}

TEST(DlgKernelPictureRender, WheelIsWhiteInTheMiddleOnBlack) {
    const auto picture = RenderModelPicture(QVDK_MODEL_HSB_WHEEL, {180, 236});
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->Get(90, 118), kWhite));  // saturation 0 at the centre
    EXPECT_EQ(picture->Get(0, 0), kBlack);             // corner outside the wheel
    EXPECT_TRUE(Near(picture->Get(90 + 89, 118), 0x000000FFu));  // hue 0 at the rim: red
    EXPECT_TRUE(Near(picture->Get(90, 118 - 89), 0x0000FF80u));  // hue 90: chartreuse
}

TEST(DlgKernelPictureRender, CubesShowTheirCornersOnTheirBackground) {
    const PixelSize field = {180, 237};
    const int32_t cx = 90, cy = 118;
    struct Case { int32_t model; uint32_t background, centre, top; };
    const Case kCases[] = {
        {QVDK_MODEL_RGB, kWhite, kBlack, 0x000000FFu},   // black corner, red axis up
        {QVDK_MODEL_CMY, kBlack, kWhite, 0x00FFFF00u},   // white corner, cyan axis up
        {QVDK_MODEL_CMYK, kBlack, kWhite, 0x00FFFF00u},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.model);
        const auto picture = RenderModelPicture(c.model, field);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Get(0, 0), c.background);
        EXPECT_EQ(picture->Get(0, field.height - 1), c.background);
        EXPECT_TRUE(Near(picture->Get(cx, cy), c.centre));
        EXPECT_TRUE(Near(picture->Get(cx, 1), c.top));
    }
}

TEST(DlgKernelPictureRender, UnknownModelOrEmptyFieldRendersNothing) {
    EXPECT_FALSE(RenderModelPicture(5, {10, 10}));
    EXPECT_FALSE(RenderModelPicture(-1, {10, 10}));
    EXPECT_FALSE(RenderModelPicture(QVDK_MODEL_RGB, {0, 10}));
}

}  // namespace
