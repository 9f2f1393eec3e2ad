// Function table: an exponential, logarithmic or straight run between two stored values.
#include <cmath>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/kernel/pixel_access.h"
#include "toolkit/process/row_loop.h"

namespace {

// Entries between fresh evaluations of the exponential's power (see fill_exponential).
constexpr int32_t kAnchorEvery = 256;

void store(uint32_t* table, int32_t i, double y) { table[i] = static_cast<uint32_t>(std::floor(y + 0.5)); }

// a + (b - a) * expm1(bend * t) / expm1(bend). Along the run e^(bend * t) grows by one factor
// per entry, so the power is multiplied forward and taken afresh every kAnchorEvery entries:
// the rounding of the products cannot build up, and there is one exp per anchor, not per entry.
void fill_exponential(uint32_t* table, int32_t first, int32_t last, double a, double b, double bend)
{
    const double span = last - first;
    const double scale = (b - a) / std::expm1(bend);
    const double step = std::exp(bend / span);
    double power = 1.0;
    for (int32_t i = first + 1; i < last; ++i) {
        const int32_t k = i - first;
        power = k % kAnchorEvery == 0 ? std::exp(bend * (k / span)) : power * step;
        // Near t = 0 expm1 keeps the digits that power - 1 would lose.
        const double rise = k < kAnchorEvery ? std::expm1(bend * (k / span)) : power - 1.0;
        store(table, i, a + scale * rise);
    }
}

// a + (b - a) * log1p(bend * t) / log1p(bend), the denominator taken once. bend * t is never
// negative, so log(1 + bend * t) loses nothing that matters and is much cheaper than log1p.
void fill_logarithmic(uint32_t* table, int32_t first, int32_t last, double a, double b, double bend)
{
    const double span = last - first;
    const double scale = (b - a) / std::log1p(bend);
    for (int32_t i = first + 1; i < last; ++i)
        store(table, i, a + scale * std::log(1.0 + bend * ((i - first) / span)));
}

void fill_linear(uint32_t* table, int32_t first, int32_t last, double a, double b)
{
    const double span = last - first;
    for (int32_t i = first + 1; i < last; ++i)
        store(table, i, a + (b - a) * ((i - first) / span));
}

}  // namespace

extern "C" int32_t qvip_function_table(uint32_t* table, int32_t length, int32_t first,
                                       int32_t last, int32_t factor, int32_t shape)
{
    if (table == nullptr || length < 2 || length > 65536 || first < 0 || last >= length ||
        first > last)
        return QV_ERR_INV_PARAMETER;
    double bend = 0.0;
    switch (shape) {
    case QV_FUNCTION_EXPONENTIAL:
        if (factor < -100 || factor > 100)
            return QV_ERR_INV_PARAMETER;
        bend = factor / 20.0;
        break;
    case QV_FUNCTION_LOGARITHMIC:
        if (factor < 0 || factor > 100)
            return QV_ERR_INV_PARAMETER;
        bend = factor / 2.0;
        break;
    case QV_FUNCTION_LINEAR: break;
    default: return QV_ERR_INV_PARAMETER;
    }
    if (!qvt::is_readable(table + first, static_cast<size_t>(last - first + 1) * sizeof *table))
        return QV_ERR_INV_PARAMETER;
    const double a = table[first] > uint32_t(length - 1) ? length - 1 : table[first];
    const double b = table[last] > uint32_t(length - 1) ? length - 1 : table[last];
    if (shape == QV_FUNCTION_LINEAR || bend == 0.0)
        fill_linear(table, first, last, a, b);
    else if (shape == QV_FUNCTION_EXPONENTIAL)
        fill_exponential(table, first, last, a, b, bend);
    else
        fill_logarithmic(table, first, last, a, b, bend);
    return QV_SUCCESS;
}
