// Grey scale: a weighted sum of red, green and blue written to every channel.
#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/color_matrix.h"
#include "toolkit/process/gray_weights.h"
#include "toolkit/process/pixel_format.h"
#include "toolkit/process/row_loop.h"

extern "C" int32_t qvip_gray_scale(QvBitmap* bmp, int32_t red, int32_t green, int32_t blue)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    if (!valid_gray_weights(red, green, blue))
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        const std::array<double, 3> grey{red / 1000.0, green / 1000.0, blue / 1000.0};
        return apply_color_matrix(*bmp, ColorMatrix{grey, grey, grey});
    });
}
