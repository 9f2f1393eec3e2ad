// Balance colours: a channel mixer with one weight record per output channel.
#include <cmath>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/kernel/pixel_access.h"
#include "toolkit/process/color_matrix.h"
#include "toolkit/process/pixel_format.h"
#include "toolkit/process/row_loop.h"

namespace {

// QV_SUCCESS, or the code for a missing record, a wrong size or an unusable factor.
int32_t check_weights(const QvChannelWeights* w)
{
    if (w == nullptr || !qvt::is_readable(w, sizeof *w))
        return QV_ERR_INV_PARAMETER;
    if (w->size != QV_CHANNEL_WEIGHTS_SIZE)
        return QV_ERR_BAD_SIZE;
    for (const double f : {w->red, w->green, w->blue})
        if (!std::isfinite(f) || f < -10.0 || f > 10.0)
            return QV_ERR_INV_PARAMETER;
    return QV_SUCCESS;
}

}  // namespace

extern "C" int32_t qvip_balance_colors(QvBitmap* bmp, const QvChannelWeights* red,
                                       const QvChannelWeights* green, const QvChannelWeights* blue)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    for (const QvChannelWeights* w : {red, green, blue})
        if (const int32_t status = check_weights(w); status != QV_SUCCESS)
            return status;
    return guarded([&] {
        const ColorMatrix m{{{red->red, red->green, red->blue},
                             {green->red, green->green, green->blue},
                             {blue->red, blue->green, blue->blue}}};
        return apply_color_matrix(*bmp, m);
    });
}
