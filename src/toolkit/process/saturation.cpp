// Saturation: channels scaled away from or toward the pixel's HSL lightness.
#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/color_rows.h"
#include "toolkit/process/vectorize.h"

namespace {

// x' = L + (x - L) k, k limited per pixel so that every channel stays in 0 .. M: the top
// channel reaches M when k = (2M - max - min) / d, the bottom one 0 when k = (max + min) / d.
QV_VECTOR_CLONES
void scale_saturation(float* __restrict r, float* __restrict g, float* __restrict b, int32_t n,
                      float m, float k)
{
    for (int32_t i = 0; i < n; ++i) {
        const float ri = r[i], gi = g[i], bi = b[i];
        const float mx = ri > gi ? (ri > bi ? ri : bi) : (gi > bi ? gi : bi);
        const float mn = ri < gi ? (ri < bi ? ri : bi) : (gi < bi ? gi : bi);
        const float sum = mx + mn;
        const float d = mx - mn;
        const float room = sum < 2.0f * m - sum ? sum : 2.0f * m - sum;
        const float limit = room / (d > 0.f ? d : 1.0f);
        const float ke = d > 0.f && limit < k ? limit : k;
        const float l = 0.5f * sum;
        r[i] = l + (ri - l) * ke;
        g[i] = l + (gi - l) * ke;
        b[i] = l + (bi - l) * ke;
    }
}

}  // namespace

extern "C" int32_t qvip_saturation(QvBitmap* bmp, int32_t value)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    if (value < -1000 || value > 1000)
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        if (value == 0 || qvt::is_gray(qvt::pixel_kind(*bmp)))
            return for_each_row(bmp->height, [](int32_t) {});  // nothing changes
        const float k = 1.0f + static_cast<float>(value) / 1000.0f;
        return map_colors(*bmp, [&](float* r, float* g, float* b, int32_t n, float m) {
            scale_saturation(r, g, b, n, m, k);
        });
    });
}
