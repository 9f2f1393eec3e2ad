// Function table: an exponential, logarithmic or straight run between two stored values.
#include <cmath>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/kernel/pixel_access.h"
#include "toolkit/process/row_loop.h"

namespace {

// Fraction 0 .. 1 of the way from a to b at position t (0 .. 1) along the shape.
double shaped(int32_t shape, double bend, double t)
{
    switch (shape) {
    case QV_FUNCTION_EXPONENTIAL:
        return bend == 0.0 ? t : std::expm1(bend * t) / std::expm1(bend);
    case QV_FUNCTION_LOGARITHMIC:
        return bend == 0.0 ? t : std::log1p(bend * t) / std::log1p(bend);
    default: return t;
    }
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
    const double span = last - first;
    for (int32_t i = first + 1; i < last; ++i) {
        const double y = a + (b - a) * shaped(shape, bend, (i - first) / span);
        table[i] = static_cast<uint32_t>(std::floor(y + 0.5));
    }
    return QV_SUCCESS;
}
