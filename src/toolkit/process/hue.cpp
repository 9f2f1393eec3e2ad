// Hue: rotation of every pixel's hexcone hue; the largest and smallest channel stay.
#include <vector>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/color_rows.h"
#include "toolkit/process/hsv_rows.h"
#include "toolkit/process/vectorize.h"

namespace {

QV_VECTOR_CLONES
void shift_hue(float* __restrict h, int32_t n, float sextants)
{
    for (int32_t i = 0; i < n; ++i)
        h[i] += sextants;
}

}  // namespace

extern "C" int32_t qvip_hue(QvBitmap* bmp, int32_t degrees)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    if (degrees < -180 || degrees > 180)
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        // Nothing is converted for a zero turn or a grey bitmap, but the status still comes from a
        // pass of for_each_row.
        if (degrees == 0 || qvt::is_gray(qvt::pixel_kind(*bmp)))
            return for_each_row(bmp->height, [](int32_t) {});  // nothing changes
        // A negative turn becomes its positive equivalent: -90 is 270 degrees, or 4.5 sextants.
        // The shifted hue may pass 6, which hsv_to_rgb_row wraps.
        const float sextants = static_cast<float>(degrees < 0 ? degrees + 360 : degrees) / 60.0f;
        // Holds three planes of n values back to back, so n must stay within the larger of
        // kColorSpan and 256. Each callback reuses it.
        std::vector<float> hsv(3 * static_cast<size_t>(kColorSpan > 256 ? kColorSpan : 256));
        return map_colors(*bmp, [&](float* r, float* g, float* b, int32_t n, float) {
            float* h = hsv.data();
            float* s = h + n;
            float* v = s + n;
            rgb_to_hsv_row(r, g, b, n, h, s, v);
            shift_hue(h, n, sextants);
            hsv_to_rgb_row(h, s, v, n, r, g, b);
        });
    });
}
