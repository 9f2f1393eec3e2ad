// The channel-weight dialogs' number rules, apart from their windows: how records are read
// in (GrayScale and Colored Gray weights normalised to 333, 333, 334 when they do not add up
// to 1000; Balance Colors factors taken as percentages), how a slider's thumb value becomes
// a whole weight, and how a weight triple follows from two thumbs.
#pragma once

#include <array>
#include <cstdint>

namespace qvdlg {

using Weights = std::array<int32_t, 3>;  // red, green, blue, in thousandths

inline constexpr Weights kDefaultWeights = {333, 333, 334};
inline constexpr int32_t kWeightTotal = 1000;

// GrayScale: the record's weights when each lies within 0 .. 1000 and they add up to
// exactly 1000, else the defaults. (The operation refuses a negative weight, so a triple
// such as -500, 1000, 500 is no more usable than one with the wrong sum.)
Weights GrayScaleWeightsFromRecord(const Weights& record);

// Colored Gray colour weights: each taken when within 0 .. 1000 (else its default); when the
// three then do not add up to 1000, the defaults.
Weights ColoredGrayWeightsFromRecord(const Weights& record);

// A grey weight: taken when within -1000 .. 1000, else 500.
int32_t GreyWeightFromRecord(int32_t record);

// Balance Colors: a factor (0.5 = 50 %) as the percentage the dialog keeps: factor x 100,
// or 0 when that is not within 0 .. 100 (not a number included).
double PercentageFromFactor(double factor);
// What the value combo is given at initialisation: the percentage's whole-number part (a
// factor written as 0.29 is 29 %, not the 28.999... its double holds).
int32_t WholePercentage(double percentage);

// A thumb value (one decimal after a drag) as a whole number: a value without fraction as it
// is; otherwise a first decimal of 0-4 cuts the fraction off (towards zero), 5-9 gives the
// ceiling. 333.5 -> 334, 333.4 -> 333, -2.7 -> -2.
int32_t RoundThumbValue(double value);

// The weights two thumbs at r and s (already whole) give: r, s - r, 1000 - s.
Weights WeightsFromThumbs(int32_t r, int32_t s);

}  // namespace qvdlg
