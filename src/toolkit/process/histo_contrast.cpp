// Histogram contrast: the range the histogram finds is stretched toward the full range or
// compressed toward its middle, by one straight line for every channel.
#include <cmath>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/channel_tables.h"
#include "toolkit/process/row_loop.h"
#include "toolkit/process/value_histogram.h"

namespace {
constexpr double kTailFraction = 0.005;  // 0.5 % of the samples at each end are outliers
constexpr int32_t kMeasureShare = 30;    // progress percent taken by the histogram pass
}  // namespace

extern "C" int32_t qvip_histo_contrast(QvBitmap* bmp, int32_t value)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    if (value < -1000 || value > 1000)
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        std::vector<uint64_t> counts;
        if (const int32_t status = value_histogram(*bmp, counts, kMeasureShare); status != QV_SUCCESS)
            return status;
        uint32_t lo = 0, hi = 0;
        histogram_range(counts, kTailFraction, lo, hi);
        ChannelTables tables(channel_space(*bmp));
        const double m = tables.max();
        const double a = std::abs(value) / 1000.0;
        double new_lo = lo, new_hi = hi;
        if (value > 0) {
            new_lo = lo * (1.0 - a);
            new_hi = hi + (m - hi) * a;
        } else if (value < 0) {
            const double c = (lo + hi) / 2.0;
            new_lo = lo + (c - lo) * a;
            new_hi = hi - (hi - c) * a;
        }
        if (value != 0 && hi > lo) {
            const double slope = (new_hi - new_lo) / (hi - lo);
            tables.fill_common([&](uint32_t x) {
                return static_cast<int64_t>(std::floor(new_lo + (x - double(lo)) * slope + 0.5));
            });
        }
        return tables.apply(*bmp, kMeasureShare);
    });
}
