// Coloured grey: grey from the colour weights, then every channel moved back toward (or
// beyond, for negative weights) its original by its grey weight. Per channel c with grey
// weight k = w / 1000: c' = grey + (c - grey) k = k c + (1 - k) grey, a linear mix.
#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/color_matrix.h"
#include "toolkit/process/gray_weights.h"
#include "toolkit/process/pixel_format.h"
#include "toolkit/process/row_loop.h"

extern "C" int32_t qvip_colored_gray(QvBitmap* bmp, int32_t red, int32_t green, int32_t blue,
                                     int32_t grey_red, int32_t grey_green, int32_t grey_blue)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    const auto in_range = [](int32_t w) { return w >= -1000 && w <= 1000; };
    if (!valid_gray_weights(red, green, blue) || !in_range(grey_red) || !in_range(grey_green) ||
        !in_range(grey_blue))
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        const double weights[3] = {red / 1000.0, green / 1000.0, blue / 1000.0};
        const double keep[3] = {grey_red / 1000.0, grey_green / 1000.0, grey_blue / 1000.0};
        ColorMatrix m{};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                m[row][col] = (1.0 - keep[row]) * weights[col] + (row == col ? keep[row] : 0.0);
        return apply_color_matrix(*bmp, m);
    });
}
