// Contrast: a straight line through the middle of the range, flat at -1000 and a hard
// threshold at +1000.
#include <cmath>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/channel_tables.h"
#include "toolkit/process/row_loop.h"

extern "C" int32_t qvip_contrast(QvBitmap* bmp, int32_t value)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    if (value < -1000 || value > 1000)
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        ChannelTables tables(channel_space(*bmp));
        const double m = tables.max();
        const double mid = m / 2.0;
        tables.fill_common([&](uint32_t x) -> int64_t {
            // At +1000 the slope below would divide by zero, so the limit case is a step; an entry
            // exactly at mid, possible only when m is even, keeps the middle level.
            if (value == 1000)
                return x > mid ? m : (x < mid ? 0 : std::floor(mid + 0.5));
            // The slope runs from 0 to 1 up to value 0 and then above 1: 500 gives 2. With m =
            // 255, x = 100 becomes 73 and x = 0 becomes -127, below the range.
            const double k = value <= 0 ? (1000.0 + value) / 1000.0 : 1000.0 / (1000.0 - value);
            return static_cast<int64_t>(std::floor(mid + (x - mid) * k + 0.5));
        });
        return tables.apply(*bmp);
    });
}
