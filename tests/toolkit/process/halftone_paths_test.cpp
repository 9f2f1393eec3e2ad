// The halftone's fast 8-bit-channel paths against the general one: the same picture in
// 24/32-bit (either byte order) and in 48-bit gives the same black and white pixels, for a
// rotated screen and for patterns (one pattern size: the decoded-pattern path; mixed sizes:
// the general path).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "process_fixture.h"

namespace {

using namespace processtest;

// Greys at the middle of the pattern levels of dimension 2 (so no rounding edge), and a
// gradient for the screen.
int32_t Level(int32_t x, int32_t y, bool patterns) { return patterns ? ((x / 3 + y / 2) % 5) * 255 / 4 : (x * 7 + y * 3) % 256; }

std::vector<int> BlackWhite(const Format& f, int32_t type, QVHBITMAPLIST list, int32_t w = 24, int32_t h = 16)
{
    Bitmap b(w, h, f);
    EXPECT_EQ(b.rc, QV_SUCCESS);
    const int32_t m = f.max();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t v = Level(x, y, list != nullptr) * m / 255;
            b.set(x, y, {v, v, v});
        }
    EXPECT_EQ(qvip_halftone(&b, type, 3000, 2, list), QV_SUCCESS);
    std::vector<int> out;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            out.push_back(b.get(x, y)[0] == m ? 1 : 0);
    return out;
}

TEST(ProcessHalftonePaths, EightBitChannelsGiveWhatTheGeneralPathGives)
{
    const Format formats[] = {{24, QV_ORDER_BGR, 0, "bgr24"}, {24, QV_ORDER_RGB, 0, "rgb24"},
                              {32, QV_ORDER_BGR, 0, "bgr32"}, {32, QV_ORDER_RGB, 0, "rgb32"}};
    const Format general{48, QV_ORDER_BGR, 0, "bgr48"};
    const Format g8{8, QV_ORDER_GRAY, 0, "grey8"};
    // Small patterns (laid out along the row), mixed sizes (the general path), and patterns
    // too large to lay out along a long row (their columns wrapped per pixel).
    struct Case {
        const char* name;
        int32_t side, odd_side, width;
    };
    for (const Case c : {Case{"2 x 2", 2, 2, 24}, Case{"mixed sizes", 2, 4, 24}, Case{"50 x 50, long rows", 50, 50, 20000}}) {
        QVHBITMAPLIST list = nullptr;
        ASSERT_EQ(qvk_create_bitmap_list(&list), QV_SUCCESS);
        std::vector<std::unique_ptr<Bitmap>> patterns;
        for (int32_t k = 0; k < 5; ++k) {
            const int32_t side = k == 3 ? c.odd_side : c.side;
            patterns.push_back(std::make_unique<Bitmap>(side, side, g8));
            for (int32_t i = 0; i < side * side; ++i)
                patterns.back()->set(i % side, i / side, {i < k * side * side / 4 ? 255 : 0, 0, 0});
            ASSERT_EQ(qvk_insert_bitmap_list_item(list, k, &patterns.back()->rec), QV_SUCCESS);
        }
        const int32_t h = c.width > 24 ? 3 : 16;
        const std::vector<int> want = BlackWhite(general, QV_HALFTONE_PATTERNS, list, c.width, h);
        for (const Format& f : formats) {
            SCOPED_TRACE(std::string(f.name) + ", " + c.name);
            EXPECT_EQ(BlackWhite(f, QV_HALFTONE_PATTERNS, list, c.width, h), want);
        }
        qvk_free_bitmap_list(list);
    }
    // A rotated screen: the fixed-point steps pick the texels the exact positions pick, but
    // for positions within rounding of a texel's edge; allow a handful in 384 pixels.
    const std::vector<int> want = BlackWhite(general, QV_HALFTONE_ELLIPSE, nullptr);
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        const std::vector<int> got = BlackWhite(f, QV_HALFTONE_ELLIPSE, nullptr);
        int differ = 0;
        for (size_t i = 0; i < want.size(); ++i)
            differ += got[i] != want[i];
        EXPECT_LE(differ, 4);
    }
}

}  // namespace
