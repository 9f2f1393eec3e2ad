// Hue remap: hue, saturation and value through three tables, where the mask selects the
// pixel's hue.
#include <cmath>
#include <vector>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/color_rows.h"
#include "toolkit/process/hsv_rows.h"

namespace {

using namespace qvt::process;

// The tables as floats, with the sampling scales between HSV and the value space 0 .. L - 1.
struct HueTables {
    std::vector<uint8_t> mask;
    std::vector<float> hue, saturation, value;
    int32_t top;  // L - 1
    float hue_scale, value_scale;  // sextants -> index, channel -> index

    HueTables(const uint32_t* m, const uint32_t* h, const uint32_t* s, const uint32_t* v,
              int32_t length, float max)
        : mask(length), hue(length), saturation(length), value(length), top(length - 1),
          hue_scale(static_cast<float>(length - 1) / 6.0f), value_scale(static_cast<float>(length - 1) / max)
    {
        const auto clamp = [this](uint32_t e) { return static_cast<float>(e > uint32_t(top) ? top : e); };
        for (int32_t i = 0; i < length; ++i) {
            mask[i] = m[i] != 0;
            hue[i] = static_cast<float>(h[i] % static_cast<uint32_t>(top));  // L - 1 is red again
            saturation[i] = clamp(s[i]);
            value[i] = clamp(v[i]);
        }
    }

    // Entry at the fractional index x (0 .. L - 1), linear between neighbours.
    static float sample(const std::vector<float>& t, float x, int32_t top)
    {
        const int32_t i = static_cast<int32_t>(x);
        const int32_t j = i < top ? i + 1 : top;
        const float f = x - static_cast<float>(i);
        return t[i] + f * (t[j] - t[i]);
    }

    void remap(float* h, float* s, float* v, int32_t n, float max) const
    {
        const float ftop = static_cast<float>(top);
        for (int32_t i = 0; i < n; ++i) {
            const float hx = h[i] * hue_scale;
            int32_t key = static_cast<int32_t>(hx + 0.5f);
            key = key >= top ? 0 : key;
            if (!mask[key])
                continue;
            const float sx = s[i] * ftop;
            const float vx = v[i] * value_scale;
            h[i] = sample(hue, hx < ftop ? hx : 0.f, top) / hue_scale;
            s[i] = sample(saturation, sx, top) / ftop;
            v[i] = sample(value, vx, top) / value_scale;
        }
        (void)max;
    }
};

bool readable_table(const uint32_t* t, int32_t length)
{
    return t != nullptr && qvt::is_readable(t, static_cast<size_t>(length) * sizeof *t);
}

}  // namespace

extern "C" int32_t qvip_remap_hue(QvBitmap* bmp, const uint32_t* mask, const uint32_t* hue,
                                  const uint32_t* saturation, const uint32_t* value, int32_t length)
{
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    const ChannelSpace space = channel_space(*bmp);
    if (length < 2 || length > 65536)
        return length < 2 ? QV_ERR_INV_PARAMETER : QV_ERR_BAD_SIZE;
    if (length < 256 || static_cast<uint32_t>(length) < value_count(space))
        return QV_ERR_BAD_SIZE;
    if (!readable_table(mask, length) || !readable_table(hue, length) ||
        !readable_table(saturation, length) || !readable_table(value, length))
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        const HueTables tables(mask, hue, saturation, value, length, static_cast<float>(space.max));
        std::vector<float> hsv(3 * static_cast<size_t>(bmp->width > 256 ? bmp->width : 256));
        return map_colors(*bmp, [&](float* r, float* g, float* b, int32_t n, float m) {
            float* h = hsv.data();
            float* s = h + n;
            float* v = s + n;
            rgb_to_hsv_row(r, g, b, n, h, s, v);
            tables.remap(h, s, v, n, m);
            hsv_to_rgb_row(h, s, v, n, r, g, b);
        });
    });
}
