// The channel-weight dialogs' number rules on their own: record normalisation, the thumb
// rounding and the weights from two thumbs.
#include <gtest/gtest.h>

#include <limits>

#include "qvdlg/dialogs/channel_weights/weight_rules.h"

namespace qvdlg {
namespace {

// Checks the number rules of the channel-weight dialogs as direct function calls with tables of
// inputs and results, so no dialog or kernel has to run.
TEST(WeightRules, GrayScaleTakesOnlyTriplesInRangeThatAddUpTo1000)
{
    struct Case {
        Weights in, out;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The row -500, 1000, 500 adds up to 1000, so the range check alone refuses it. The kMax row
    // would overflow a 32-bit sum.
    for (const Case& c : {Case{{299, 587, 114}, {299, 587, 114}}, Case{{500, 500, 100}, {333, 333, 334}},
                          Case{{-500, 1000, 500}, {333, 333, 334}}, Case{{0, 0, 1000}, {0, 0, 1000}},
                          Case{{kMax, kMax, 2}, {333, 333, 334}}})
        EXPECT_EQ(GrayScaleWeightsFromRecord(c.in), c.out);
}

TEST(WeightRules, ColoredGrayChecksEachWeightThenTheSum)
{
    struct Case {
        Weights in, out;
    };
    for (const Case& c : {Case{{1200, 500, 500}, {333, 333, 334}}, Case{{333, 333, 1334}, {333, 333, 334}},
                          Case{{200, 300, 500}, {200, 300, 500}}, Case{{-1, 333, 334}, {333, 333, 334}}})
        EXPECT_EQ(ColoredGrayWeightsFromRecord(c.in), c.out);
    // An out-of-range grey weight becomes 500, while the lower bound -1000 itself is still
    // accepted.
    EXPECT_EQ(GreyWeightFromRecord(2000), 500);
    EXPECT_EQ(GreyWeightFromRecord(-1000), -1000);
    EXPECT_EQ(GreyWeightFromRecord(-1001), 500);
}

TEST(WeightRules, ThumbValuesRoundByTheirFirstDecimal)
{
    struct Case {
        double value;
        int32_t whole;
    };
    // Negative values drop their fraction: -2.7 gives -2 and -0.5 gives 0, where 333.5 goes up to
    // 334.
    for (const Case& c : {Case{333.5, 334}, Case{333.4, 333}, Case{-2.7, -2}, Case{-2.3, -2}, Case{900.4, 900},
                          Case{886.0, 886}, Case{0.9, 1}, Case{-0.5, 0}, Case{999.6, 1000}})
        EXPECT_EQ(RoundThumbValue(c.value), c.whole) << c.value;
}

TEST(WeightRules, PercentagesAndWeightsFromThumbs)
{
    // 0.29 * 100 falls just below 29 in binary floating point, so plain truncation would give 28.
    EXPECT_EQ(WholePercentage(PercentageFromFactor(0.29)), 29);
    EXPECT_EQ(WholePercentage(PercentageFromFactor(0.333)), 33);
    EXPECT_EQ(PercentageFromFactor(1.0000001), 0);
    // 900 - 299 = 601 and 1000 - 900 = 100.
    EXPECT_EQ(WeightsFromThumbs(299, 900), (Weights{299, 601, 100}));
}

}  // namespace
}  // namespace qvdlg
