// Image lists: strips masked by a colour, drawn normally, transparently, as a mask and
// blended; duplicates; the disabled and highlighted forms; refused handles.
#include "../controls_fixture.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/controls/imagelist/image_list.h"

namespace ctltest {

namespace {

// Checks image lists by drawing them into a small bitmap and reading pixels back, or by asking the
// list for its own pixel and mask arrays. The fixture gives each test a new empty list and a strip
// of three images, red, green and black, so a test that needs images adds the strip itself first.
// This colour is both the border MakeStrip paints and the key handed to ImageList_AddMasked; the
// border turns transparent only while the two agree.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A 32-bit strip of `count` 16 × 16 images: image i is a square of `fill[i]` inside a
// two-pixel magenta border.
HBITMAP MakeStrip(const std::vector<COLORREF>& fill)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16 * static_cast<LONG>(fill.size());
    // A negative height stores the rows top-down, so row y starts at y times the strip's width in
    // the loop below.
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<uint32_t*>(bits);
    // A COLORREF keeps red in its low byte, a 32-bit DIB pixel keeps blue there, so the two ends
    // are swapped: RGB(255, 0, 0) is 0x0000FF going in and 0xFF0000 coming out.
    auto quad = [](COLORREF c) { return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * static_cast<int>(fill.size()); ++x) {
            bool border = x % 16 < 2 || x % 16 >= 14 || y < 2 || y >= 14;
            px[y * 16 * static_cast<int>(fill.size()) + x] = quad(border ? kMagenta : fill[static_cast<size_t>(x / 16)]);
        }
    // The caller owns the bitmap; the fixture deletes its own in TearDown.
    return bm;
}

}  // namespace

class ControlsImageList : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc_ = CreateCompatibleDC(nullptr);
        // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a target
        // compatible with that would lose the colours. It is two images wide so that drawing past
        // the first one shows.
        target_ = CreateCompatibleBitmap(GetScreenDC(), 32, 16);
        old_ = SelectObject(dc_, AsGdiObj(target_));
        list_ = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
        strip_ = MakeStrip({RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 0)});
    }
    void TearDown() override
    {
        ImageList_Destroy(list_);
        // The old bitmap goes back first, since a bitmap still selected into a DC cannot be
        // deleted.
        SelectObject(dc_, old_);
        DeleteObject(AsGdiObj(target_));
        DeleteObject(AsGdiObj(strip_));
        DeleteDC(dc_);
    }
    void Clear(COLORREF c)
    {
        RECT all{0, 0, 32, 16};
        FillSolidRect(dc_, all, c);
    }
    HDC dc_ = nullptr;
    HBITMAP target_ = nullptr, strip_ = nullptr;
    HGDIOBJ old_ = nullptr;
    HIMAGELIST list_ = nullptr;
};

TEST_F(ControlsImageList, MaskedStripDrawsInEveryStyle)
{
    EXPECT_EQ(ImageList_AddMasked(list_, strip_, kMagenta), 0);
    EXPECT_EQ(ImageList_GetImageCount(list_), 3);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list_, &cx, &cy);
    EXPECT_EQ(cx, 16);

    struct Case { const char* what; UINT style; COLORREF bk; COLORREF border; COLORREF centre; };
    const Case cases[] = {
        {"transparent", ILD_TRANSPARENT, CLR_NONE, RGB(0, 0, 255), RGB(255, 0, 0)},
        {"normal without a background colour is transparent", ILD_NORMAL, CLR_NONE, RGB(0, 0, 255), RGB(255, 0, 0)},
        {"normal over the list's background", ILD_NORMAL, RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 0, 0)},
        {"mask", ILD_MASK, CLR_NONE, RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        // Blue occurs neither in the strip nor in the backgrounds, so a blue corner proves that
        // the border was left undrawn.
        Clear(RGB(0, 0, 255));
        ImageList_SetBkColor(list_, c.bk);
        EXPECT_TRUE(ImageList_Draw(list_, 0, dc_, 0, 0, c.style)) << c.what;
        EXPECT_EQ(GetPixel(dc_, 0, 0), c.border) << c.what;
        EXPECT_EQ(GetPixel(dc_, 8, 8), c.centre) << c.what;
        EXPECT_EQ(GetPixel(dc_, 20, 8), RGB(0, 0, 255)) << c.what << ": nothing beyond the image";
    }
    Clear(RGB(0, 0, 255));
    ImageList_DrawEx(list_, 1, dc_, 0, 0, 0, 0, CLR_NONE, RGB(0, 0, 0), ILD_TRANSPARENT | ILD_BLEND50);
    // Green 255 blended evenly with black 0 gives 255 / 2 = 127.
    EXPECT_EQ(GetPixel(dc_, 8, 8), RGB(0, 127, 0)) << "half way to the blend colour";
}

TEST_F(ControlsImageList, DuplicateIsIndependentAndDerivedFormsFollowTheirRules)
{
    ImageList_AddMasked(list_, strip_, kMagenta);
    HIMAGELIST copy = ImageList_Duplicate(list_);
    ASSERT_NE(copy, nullptr);
    // The copy keeps green and black as images 0 and 1, so the next image added gets index 2.
    ImageList_Remove(copy, 0);
    EXPECT_EQ(ImageList_GetImageCount(copy), 2);
    EXPECT_EQ(ImageList_GetImageCount(list_), 3);

    // The black square becomes the shadow colour, with a highlight one pixel down-right.
    int disabled = ImageList_AddDisabled(copy, list_, 2);
    EXPECT_EQ(disabled, 2);
    std::vector<uint32_t> px;
    std::vector<uint8_t> clear;
    ASSERT_TRUE(ImageList_GetImagePixels(copy, disabled, &px, &clear));
    auto quad = [](COLORREF c) { return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    // The square covers 2 to 13 both ways and its highlight 3 to 14. Pixel (8, 8) lies in both and
    // shows the shadow on top, (14, 14) lies in the highlight alone, and (15, 15) in neither.
    EXPECT_EQ(px[8 * 16 + 8], quad(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_FALSE(clear[8 * 16 + 8]);
    EXPECT_EQ(px[14 * 16 + 14], quad(GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_TRUE(clear[0]) << "the masked border stays transparent";
    EXPECT_TRUE(clear[15 * 16 + 15]);

    int lighter = ImageList_AddHighlighted(copy, list_, 0);
    ASSERT_TRUE(ImageList_GetImagePixels(copy, lighter, &px, &clear));
    // Red is already 255; green and blue rise from 0 to 255 / 4 = 63, which is 0x3F.
    EXPECT_EQ(px[8 * 16 + 8], 0xFF3F3Fu) << "a quarter of the way to white";
    ImageList_Destroy(copy);
}

TEST_F(ControlsImageList, RefusesBadHandlesAndBadInput)
{
    HIMAGELIST bogus = reinterpret_cast<HIMAGELIST>(0x1234);
    EXPECT_EQ(ImageList_GetImageCount(bogus), 0);
    EXPECT_EQ(ImageList_AddMasked(bogus, strip_, kMagenta), -1);
    EXPECT_FALSE(ImageList_Draw(bogus, 0, dc_, 0, 0, ILD_NORMAL));
    EXPECT_FALSE(ImageList_Draw(list_, 0, dc_, 0, 0, ILD_NORMAL)) << "no image 0 yet";
    EXPECT_EQ(ImageList_Add(list_, nullptr, nullptr), -1);
    EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK, 1, 1), nullptr);
    HIMAGELIST wide = ImageList_Create(64, 16, ILC_MASK, 1, 1);
    // The strip is 3 × 16 = 48 pixels wide, less than the 64 of a single image.
    EXPECT_EQ(ImageList_AddMasked(wide, strip_, kMagenta), -1) << "a strip narrower than one image";
    EXPECT_TRUE(ImageList_Destroy(wide));
    EXPECT_FALSE(ImageList_Destroy(wide));
}

}  // namespace ctltest
