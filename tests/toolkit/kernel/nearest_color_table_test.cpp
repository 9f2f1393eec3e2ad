// The two-level nearest-colour table against a search of the whole palette (squared RGB
// distance, the lowest index among equals), colour by colour and row by row, for palettes
// that leave most blocks of the cube to one entry, palettes packed so close that most blocks
// need their own bytes, and palettes full of ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "toolkit/kernel/colorres/nearest_color_table.h"

namespace {

uint8_t plain_nearest(const qvt::ColorTable& t, int32_t r, int32_t g, int32_t b)
{
    int32_t best = INT32_MAX, index = 0;
    for (uint32_t i = 0; i < std::max<uint32_t>(t.count, 1); ++i) {
        const QVRGBQUAD e = i < t.count ? t.entries[i] : QVRGBQUAD{};
        const int32_t dr = r - e.rgbRed, dg = g - e.rgbGreen, db = b - e.rgbBlue;
        const int32_t d = dr * dr + dg * dg + db * db;
        if (d < best)
            best = d, index = static_cast<int32_t>(i);
    }
    return static_cast<uint8_t>(index);
}

struct Palette {
    const char* name;
    qvt::ColorTable table;
};

std::vector<Palette> palettes()
{
    std::mt19937 random(7);
    const auto level = [&](int32_t lo, int32_t hi) { return static_cast<uint8_t>(std::uniform_int_distribution<int32_t>(lo, hi)(random)); };
    std::vector<Palette> all;
    qvt::ColorTable spread, packed, ties, two, none;
    for (int32_t i = 0; i < 256; ++i)
        spread.add(level(0, 255), level(0, 255), level(0, 255));
    for (int32_t i = 0; i < 256; ++i)  // 256 entries in a 40^3 corner: boundaries in nearly every block there
        packed.add(level(100, 140), level(60, 100), level(20, 60));
    for (int32_t i = 0; i < 256; ++i)  // a 4-level grid, each colour four times, and midpoints that tie
        ties.add(static_cast<uint8_t>(i % 4 * 85), static_cast<uint8_t>(i / 4 % 4 * 85), static_cast<uint8_t>(i / 16 % 4 * 85));
    two.add(0, 0, 0);
    two.add(255, 255, 255);
    all.push_back({"spread", spread});
    all.push_back({"packed", packed});
    all.push_back({"ties", ties});
    all.push_back({"two", two});
    all.push_back({"empty", none});
    return all;
}

TEST(NearestColorTable, EveryColourFindsThePlainSearchsEntry)
{
    for (const Palette& p : palettes()) {
        SCOPED_TRACE(p.name);
        qvt::NearestColorTable table(p.table);
        int32_t wrong = 0;
        // Every b, and r, g steps that visit every place in a block.
        for (int32_t r = 0; r < 256; r += 7)
            for (int32_t g = 0; g < 256; g += 9)
                for (int32_t b = 0; b < 256; ++b)
                    wrong += table.find(r, g, b) != plain_nearest(p.table, r, g, b);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(NearestColorTable, RowsWithThresholdOffsetsMatchThePlainSearchInBothByteOrders)
{
    std::mt19937 random(11);
    constexpr int32_t kWidth = 203;  // vector blocks and a tail
    std::vector<uint8_t> rgb(3 * kWidth), indexes(kWidth);
    const int32_t offset_sets[][8] = {{0, 0, 0, 0, 0, 0, 0, 0}, {-25, 12, -6, 18, -22, 9, -3, 25}, {-127, 127, -64, 64, 0, 1, -1, 100}};
    for (const Palette& p : palettes()) {
        qvt::NearestColorTable table(p.table);
        for (const auto& offsets : offset_sets)
            for (const bool blue_first : {false, true})
                for (int32_t row = 0; row < 40; ++row) {
                    SCOPED_TRACE(testing::Message() << p.name << ", offsets " << offsets[1] << ", blue first " << blue_first);
                    for (uint8_t& v : rgb)
                        v = static_cast<uint8_t>(random());
                    table.find_row(rgb.data(), kWidth, offsets, blue_first, indexes.data());
                    int32_t wrong = 0;
                    for (int32_t x = 0; x < kWidth; ++x) {
                        const auto level = [&](int32_t c) { return std::clamp(rgb[static_cast<size_t>(3 * x + c)] + offsets[x & 7], 0, 255); };
                        const int32_t r = level(blue_first ? 2 : 0), g = level(1), b = level(blue_first ? 0 : 2);
                        wrong += indexes[static_cast<size_t>(x)] != plain_nearest(p.table, r, g, b);
                    }
                    ASSERT_EQ(wrong, 0);
                }
    }
}

}  // namespace
