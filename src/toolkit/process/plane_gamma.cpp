// Plane gamma: x' = M (x / M)^(1 / gamma).
#include <cmath>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/channel_tables.h"
#include "toolkit/process/row_loop.h"

extern "C" int32_t qvip_plane_gamma(QvBitmap* plane, int32_t gamma)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(plane); status != QV_SUCCESS)
        return status;
    if (gamma < 10 || gamma > 500)
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        ChannelTables tables(channel_space(*plane));
        if (gamma == 100)
            return tables.apply(*plane);  // still reports progress like any other call
        const double m = tables.max();
        const double exponent = 100.0 / gamma;
        tables.fill_common([&](uint32_t x) {
            return static_cast<int64_t>(std::floor(m * std::pow(x / m, exponent) + 0.5));
        });
        return tables.apply(*plane);
    });
}
