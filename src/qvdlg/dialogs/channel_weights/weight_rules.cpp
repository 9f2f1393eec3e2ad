/*
 * Turns record values and slider positions into weights and percentages that the dialogs can use,
 * replacing unusable input by defaults.
 */
#include "qvdlg/dialogs/channel_weights/weight_rules.h"

#include <cmath>

namespace qvdlg {

namespace {

bool InWeightRange(int32_t w) { return w >= 0 && w <= kWeightTotal; }

int64_t Sum(const Weights& w) { return int64_t{w[0]} + w[1] + w[2]; }  // no overflow on hostile records

}  // namespace

Weights GrayScaleWeightsFromRecord(const Weights& record)
{
    for (int32_t w : record)
        if (!InWeightRange(w))
            return kDefaultWeights;
    return Sum(record) == kWeightTotal ? record : kDefaultWeights;
}

Weights ColoredGrayWeightsFromRecord(const Weights& record)
{
    Weights w = kDefaultWeights;
    // A bad entry alone need not discard the others: 400, 2000, 267 becomes 400, 333, 267, which
    // adds up to 1000 and is kept. With 500, 2000, 267 the sum is 1100, so the defaults are
    // returned.
    for (int i = 0; i < 3; ++i)
        if (InWeightRange(record[i]))
            w[i] = record[i];
    return Sum(w) == kWeightTotal ? w : kDefaultWeights;
}

int32_t GreyWeightFromRecord(int32_t record) { return record >= -1000 && record <= 1000 ? record : 500; }

double PercentageFromFactor(double factor)
{
    const double p = factor * 100;
    return p >= 0 && p <= 100 ? p : 0;  // false for NaN as well
}

int32_t WholePercentage(double percentage)
{
    constexpr double kDecimalNoise = 1e-9;  // what x 100 of a two-decimal factor may lose
    return static_cast<int32_t>(std::trunc(percentage + kDecimalNoise));
}

int32_t RoundThumbValue(double value)
{
    const double whole = std::trunc(value);
    if (value == whole)
        return static_cast<int32_t>(whole);
    constexpr double kDecimalNoise = 1e-6;  // a drag's one decimal, as a double
    const int first_decimal = static_cast<int>(std::fabs(value - whole) * 10 + kDecimalNoise);
    return static_cast<int32_t>(first_decimal <= 4 ? whole : std::ceil(value));
}

// The three results add up to 1000 for any r and s, but they are all non-negative only while 0 <=
// r <= s <= 1000.
Weights WeightsFromThumbs(int32_t r, int32_t s) { return {r, s - r, kWeightTotal - s}; }

}  // namespace qvdlg
