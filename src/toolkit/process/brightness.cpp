// Brightness: every channel moves toward white or black by value / 1000 of the way.
#include <cmath>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/channel_tables.h"
#include "toolkit/process/row_loop.h"

extern "C" int32_t qvip_brightness(QvBitmap* bmp, int32_t value)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    if (value < -1000 || value > 1000)
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        ChannelTables tables(channel_space(*bmp));
        const double m = tables.max();
        tables.fill_common([&](uint32_t x) {
            // At M = 255 and value 500, x = 100 gives 100 + 155 * 0.5 = 177.5, stored as 178;
            // value -500 gives 50. The ends are exact: 1000 sends every entry to M, -1000 to 0,
            // and 0 keeps the identity.
            const double out = value >= 0 ? x + (m - x) * value / 1000.0 : x * (1000.0 + value) / 1000.0;
            return static_cast<int64_t>(std::floor(out + 0.5));
        });
        return tables.apply(*bmp);
    });
}
