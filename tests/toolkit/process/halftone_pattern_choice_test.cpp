// The pattern each 24/32-bit pixel gets is round(I d^2 / 65280) for its intensity
// I = 77 R + 150 G + 29 B, for every intensity a colour can have: one pixel per intensity,
// one-pixel patterns that tell the chosen pattern apart (odd ones lit: any other choice
// nearby flips the pixel; nested lists lit from pattern t on: the choice against t).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "process_fixture.h"

namespace {

using namespace processtest;

constexpr uint32_t kTop = 65280;

// A colour (R, G, B) for every intensity that has one.
std::vector<Rgb> OneColourPerIntensity()
{
    std::vector<Rgb> colour(kTop + 1, Rgb{-1, 0, 0});
    for (int32_t r = 0; r < 256; ++r)
        for (int32_t g = 0; g < 256; ++g)
            for (int32_t b = 0; b < 256; ++b) {
                Rgb& c = colour[77 * r + 150 * g + 29 * b];
                if (c[0] < 0)
                    c = {r, g, b};
            }
    std::vector<Rgb> found;
    for (const Rgb& c : colour)
        if (c[0] >= 0)
            found.push_back(c);
    return found;
}

// Halftones the intensities with one-pixel patterns lit where lit(k) and checks every pixel.
template <class Lit>
void ExpectChoices(const Format& f, const std::vector<Rgb>& colours, int32_t dimension, Lit lit)
{
    const auto levels = static_cast<uint32_t>(dimension * dimension);
    QVHBITMAPLIST list = nullptr;
    ASSERT_EQ(qvk_create_bitmap_list(&list), QV_SUCCESS);
    std::vector<std::unique_ptr<Bitmap>> patterns;
    for (uint32_t k = 0; k <= levels; ++k) {
        patterns.push_back(std::make_unique<Bitmap>(1, 1, Format{8, QV_ORDER_GRAY, 0, "grey8"}));
        patterns.back()->set(0, 0, {lit(k) ? 255 : 0, 0, 0});
        ASSERT_EQ(qvk_insert_bitmap_list_item(list, static_cast<int32_t>(k), &patterns.back()->rec), QV_SUCCESS);
    }
    constexpr int32_t kSide = 256;
    const auto height = static_cast<int32_t>((colours.size() + kSide - 1) / kSide);
    Bitmap b(kSide, height, f);
    for (size_t i = 0; i < static_cast<size_t>(kSide) * height; ++i)
        b.set(static_cast<int32_t>(i % kSide), static_cast<int32_t>(i / kSide), colours[i % colours.size()]);
    ASSERT_EQ(qvip_halftone(&b.rec, QV_HALFTONE_PATTERNS, 0, dimension, list), QV_SUCCESS);
    int32_t wrong = 0;
    for (size_t i = 0; i < colours.size(); ++i) {
        const Rgb& c = colours[i];
        const auto intensity = static_cast<uint32_t>(77 * c[0] + 150 * c[1] + 29 * c[2]);
        const bool want = lit((intensity * levels + kTop / 2) / kTop);
        const bool got = b.get(static_cast<int32_t>(i % kSide), static_cast<int32_t>(i / kSide))[0] == 255;
        if (got != want && ++wrong <= 3)
            ADD_FAILURE() << f.name << ", dimension " << dimension << ": intensity " << intensity;
    }
    EXPECT_EQ(wrong, 0);
    qvk_free_bitmap_list(list);
}

TEST(ProcessHalftonePatternChoice, EveryIntensityGetsItsRoundedPattern)
{
    const std::vector<Rgb> colours = OneColourPerIntensity();
    for (const Format& f : {Format{24, QV_ORDER_BGR, 0, "bgr24"}, Format{32, QV_ORDER_RGB, 0, "rgb32"}})
        for (int32_t d = 2; d <= 6; ++d) {  // 6: more patterns than fit the lit bits
            ExpectChoices(f, colours, d, [](uint32_t k) { return k % 2 == 1; });
            const auto levels = static_cast<uint32_t>(d * d);
            for (uint32_t from : {1u, levels / 2, levels})
                ExpectChoices(f, colours, d, [from](uint32_t k) { return k >= from; });
        }
}

}  // namespace
