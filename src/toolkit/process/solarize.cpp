// Solarize: channel values above the threshold are inverted.
#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/channel_tables.h"
#include "toolkit/process/row_loop.h"

extern "C" int32_t qvip_solarize(QvBitmap* bmp, int32_t threshold)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    if (threshold < 0 || threshold > 255)
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        ChannelTables tables(channel_space(*bmp));
        const uint64_t m = tables.max();
        // x above t * M / 255, compared without rounding: 255 x > t M.
        tables.fill_common([&](uint32_t x) -> int64_t {
            return 255 * uint64_t{x} > uint64_t(threshold) * m ? m - x : x;
        });
        return tables.apply(*bmp);
    });
}
