// Curve table: a monotone cubic Hermite spline through the points (F. N. Fritsch and
// R. E. Carlson, "Monotone piecewise cubic interpolation", SIAM J. Numer. Anal. 17, 1980):
// tangents are the mean of the neighbouring secant slopes, set to 0 at a change of direction
// or a level stretch, and shortened where they would overshoot.
#include <cmath>
#include <vector>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/kernel/pixel_access.h"
#include "toolkit/process/row_loop.h"

namespace {

bool valid_points(const QvCurvePoint* points, int32_t count, int32_t length)
{
    for (int32_t i = 0; i < count; ++i) {
        const QvCurvePoint& p = points[i];
        if (p.x < 0 || p.x >= length || p.y < 0 || p.y >= length)
            return false;
        // Strictly rising x keeps the divisors in monotone_tangents and the segment width h above
        // zero.
        if (i > 0 && p.x <= points[i - 1].x)
            return false;
    }
    return true;
}

// Needs at least two points, since the end tangents copy the first and last secant; the caller
// checks count.
std::vector<double> monotone_tangents(const QvCurvePoint* p, int32_t count)
{
    const int32_t segments = count - 1;
    std::vector<double> secant(static_cast<size_t>(segments));
    for (int32_t k = 0; k < segments; ++k)
        secant[k] = double(p[k + 1].y - p[k].y) / double(p[k + 1].x - p[k].x);
    std::vector<double> m(static_cast<size_t>(count));
    m[0] = secant[0];
    m[segments] = secant[segments - 1];
    for (int32_t k = 1; k < segments; ++k)
        m[k] = secant[k - 1] * secant[k] <= 0 ? 0.0 : (secant[k - 1] + secant[k]) / 2.0;
    for (int32_t k = 0; k < segments; ++k) {
        // Zero tangents at both ends keep the stretch level, and skipping the rest avoids dividing
        // by the zero secant.
        if (secant[k] == 0.0) {
            m[k] = m[k + 1] = 0.0;
            continue;
        }
        const double a = m[k] / secant[k];
        const double b = m[k + 1] / secant[k];
        const double r = a * a + b * b;
        // Scales the pair (a, b) back to length 3. Secants 1 and 9 give tangents 1 and 5, so r =
        // 26 and they shrink to about 0.59 and 2.94. Shrinking m[k] cannot break the limit already
        // met by the segment before.
        if (r > 9.0) {
            const double tau = 3.0 / std::sqrt(r);
            m[k] = tau * a * secant[k];
            m[k + 1] = tau * b * secant[k];
        }
    }
    return m;
}

}  // namespace

extern "C" int32_t qvip_curve_table(uint32_t* table, int32_t length, const QvCurvePoint* points,
                                    int32_t count, int32_t* scratch)
{
    if (table == nullptr || points == nullptr || length < 2 || length > 65536 || count < 2 ||
        count > 32 || !qvt::is_readable(points, static_cast<size_t>(count) * sizeof *points))
        return QV_ERR_INV_PARAMETER;
    // The points must pass first, because their x values set which stretch of the table is checked
    // and written.
    if (!valid_points(points, count, length) ||
        !qvt::is_readable(table + points[0].x,
                          static_cast<size_t>(points[count - 1].x - points[0].x + 1) * sizeof *table))
        return QV_ERR_INV_PARAMETER;
    return qvt::process::guarded([&] {
        const std::vector<double> m = monotone_tangents(points, count);
        const double top = length - 1;
        for (int32_t k = 0; k + 1 < count; ++k) {
            const QvCurvePoint& a = points[k];
            const QvCurvePoint& b = points[k + 1];
            const double h = b.x - a.x;
            // Both ends are included, so an inner point is written by two segments with the same
            // value, its own y. Entries outside the first and last point stay as they were.
            for (int32_t x = a.x; x <= b.x; ++x) {
                const double t = (x - a.x) / h;
                const double t2 = t * t, t3 = t2 * t;
                const double y = (2 * t3 - 3 * t2 + 1) * a.y + (t3 - 2 * t2 + t) * h * m[k] +
                                 (-2 * t3 + 3 * t2) * b.y + (t3 - t2) * h * m[k + 1];
                // Rounding errors could push y slightly past an end, and converting a negative
                // double to unsigned is undefined.
                const double clamped = y < 0 ? 0 : (y > top ? top : y);
                table[x] = static_cast<uint32_t>(std::floor(clamped + 0.5));
            }
        }
        // Reports the number of entries covered: points from x = 10 to x = 20 give 11.
        if (scratch != nullptr)
            *scratch = points[count - 1].x - points[0].x + 1;
        return QV_SUCCESS;
    });
}
