// Filling a window-level colour table (qvdsp_fill_wl_table): a ramp from the start to the
// end colour across the window, shaped by the carve mode and its factor.
#include <cmath>

#include "qvtoolkit/qvdisplay.h"
#include "toolkit/kernel/pixel_access.h"

namespace {

double logistic(double x) { return 1.0 / (1.0 + std::exp(-x)); }

// Position 0..1 on the ramp for t = 0..1 of the window, per carve mode.
double shape(uint32_t mode, int32_t factor, double t)
{
    switch (mode) {
    case QV_WL_EXPONENTIAL: {
        const double k = factor / 100.0;
        return k == 0 ? t : std::expm1(k * t) / std::expm1(k);
    }
    case QV_WL_LOGARITHMIC: {
        const double c = factor / 10.0;
        return c == 0 ? t : std::log1p(c * t) / std::log1p(c);
    }
    case QV_WL_SIGMOID: {
        const double a = std::abs(factor) / 100.0;
        if (a == 0)
            return t;
        const double lo = logistic(-a / 2), hi = logistic(a / 2);
        if (factor > 0)
            return (logistic(a * (t - 0.5)) - lo) / (hi - lo);
        // The inverse curve: flat through the middle, steep at the ends.
        const double y = lo + t * (hi - lo);
        return std::fmin(1.0, std::fmax(0.0, 0.5 + std::log(y / (1 - y)) / a));
    }
    default:
        return t;
    }
}

uint32_t quad(double r, double g, double b)
{
    const auto level = [](double v) { return static_cast<uint32_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); };
    return level(r) << 16 | level(g) << 8 | level(b);  // bytes blue, green, red, 0
}

bool factor_allowed(uint32_t mode, int32_t factor)
{
    if (mode == QV_WL_LOGARITHMIC)
        return factor >= 0 && factor <= 1000;
    return factor >= -1000 && factor <= 1000;
}

}  // namespace

extern "C" int32_t qvdsp_fill_wl_table(uint32_t* table, uint32_t length, QVCOLORREF start, QVCOLORREF end, int32_t low,
                                       int32_t high, int32_t low_bit, int32_t high_bit, int32_t min_value, int32_t max_value,
                                       int32_t factor, uint32_t flags)
{
    (void)low_bit;
    (void)high_bit;  // the table depends on values only; the bits may be anything
    const uint32_t mode = flags & 0xF0, range = flags & 0x0F;
    if (table == nullptr || length == 0 || length > (1u << 24) || !qvt::is_readable(table, size_t{length} * 4))
        return QV_ERR_INV_PARAMETER;
    if ((flags & ~0x1FFu) != 0 || mode < QV_WL_LINEAR || mode > QV_WL_SIGMOID || (range != QV_WL_RANGE_CLAMP && range != QV_WL_RANGE_WINDOW))
        return QV_ERR_INV_PARAMETER;
    if (mode != QV_WL_LINEAR && !factor_allowed(mode, factor))
        return QV_ERR_INV_PARAMETER;
    const double r0 = QV_GetRValue(start), g0 = QV_GetGValue(start), b0 = QV_GetBValue(start);
    const double dr = QV_GetRValue(end) - r0, dg = QV_GetGValue(end) - g0, db = QV_GetBValue(end) - b0;
    const bool offset = (flags & QV_WL_SIGNED) != 0;
    // Every shape is 0 at the window's low end and 1 at its high end: values outside the
    // window need no shape of their own.
    const uint32_t below = quad(r0, g0, b0), above = quad(r0 + dr, g0 + dg, b0 + db);
    for (uint32_t i = 0; i < length; ++i) {
        int64_t v = offset ? static_cast<int64_t>(min_value) + i : static_cast<int64_t>(i);
        if (min_value <= max_value)
            v = v < min_value ? min_value : (v > max_value ? max_value : v);
        if (range == QV_WL_RANGE_WINDOW && (v < low || v > high)) {
            table[i] = 0;
            continue;
        }
        if (v >= high) {
            table[i] = above;
            continue;
        }
        if (v <= low) {
            table[i] = below;
            continue;
        }
        const double t = static_cast<double>(v - low) / static_cast<double>(static_cast<int64_t>(high) - low);
        const double s = shape(mode, factor, t);
        table[i] = quad(r0 + dr * s, g0 + dg * s, b0 + db * s);
    }
    return QV_SUCCESS;
}
