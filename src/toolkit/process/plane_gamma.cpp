// Plane gamma: x' = M (x / M)^(1 / gamma), one gamma for every channel or one per channel.
#include <cmath>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/channel_tables.h"
#include "toolkit/process/row_loop.h"

namespace {

using namespace qvt::process;

// Gamma is given in hundredths, so the range is 0.1 to 5.0 and 100 means no change.
bool valid_gamma(int32_t gamma) { return gamma >= 10 && gamma <= 500; }

// Normalises x to 0 .. 1, applies the power and rounds to the nearest level. With m = 255 and
// gamma 200, x = 64 gives 255 * sqrt(64 / 255) = 127.7, stored as 128; 0 and m map to themselves.
int64_t gamma_of(uint32_t x, double m, int32_t gamma)
{
    return static_cast<int64_t>(std::floor(m * std::pow(x / m, 100.0 / gamma) + 0.5));
}

}  // namespace

extern "C" int32_t qvip_plane_gamma(QvBitmap* plane, int32_t gamma)
{
    if (const int32_t status = validate_target(plane); status != QV_SUCCESS)
        return status;
    if (!valid_gamma(gamma))
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        ChannelTables tables(channel_space(*plane));
        if (gamma == 100)
            return tables.apply(*plane);  // still reports progress like any other call
        const double m = tables.max();
        tables.fill_common([&](uint32_t x) { return gamma_of(x, m, gamma); });
        return tables.apply(*plane);
    });
}

extern "C" int32_t qvip_channel_gamma(QvBitmap* bmp, int32_t red, int32_t green, int32_t blue)
{
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    // All three are checked before any pixel changes, so one bad gamma rejects the whole call.
    if (!valid_gamma(red) || !valid_gamma(green) || !valid_gamma(blue))
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        ChannelTables tables(channel_space(*bmp));
        const double m = tables.max();
        const int32_t gammas[3] = {red, green, blue};  // indexed by kRed, kGreen, kBlue
        // A channel with gamma 100 returns x directly, skipping the floating-point power while the
        // others are still corrected.
        tables.fill([&](int c, uint32_t x) { return gammas[c] == 100 ? int64_t{x} : gamma_of(x, m, gammas[c]); });
        return tables.apply(*bmp);
    });
}
