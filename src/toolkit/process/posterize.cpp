// Posterize: n equal bins per channel, each taking one of n evenly spread levels.
#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/channel_tables.h"
#include "toolkit/process/row_loop.h"

extern "C" int32_t qvip_posterize(QvBitmap* bmp, int32_t levels)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    if (levels < 2 || levels > 64)
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        ChannelTables tables(channel_space(*bmp));
        const uint64_t m = tables.max();
        const uint64_t n = static_cast<uint64_t>(levels);
        tables.fill_common([&](uint32_t x) -> int64_t {
            const uint64_t bin = x * n / (m + 1);
            return static_cast<int64_t>((2 * bin * m + (n - 1)) / (2 * (n - 1)));  // round(bin M / (n-1))
        });
        return tables.apply(*bmp);
    });
}
