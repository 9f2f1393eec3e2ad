/*
 * Converts rows of float planes between RGB and hexcone HSV, one pixel at a time and with no state
 * kept between calls. The forward direction derives hue from whichever channel is largest; the
 * inverse takes from the value a share of the chroma v * s that depends on how far the hue lies
 * from each primary.
 */
#include "toolkit/process/hsv_rows.h"

#include "toolkit/process/vectorize.h"

namespace qvt::process {

QV_VECTOR_CLONES
void rgb_to_hsv_row(const float* __restrict r, const float* __restrict g,
                    const float* __restrict b, int32_t n, float* __restrict h,
                    float* __restrict s, float* __restrict v)
{
    for (int32_t i = 0; i < n; ++i) {
        const float ri = r[i], gi = g[i], bi = b[i];
        const float mx = ri > gi ? (ri > bi ? ri : bi) : (gi > bi ? gi : bi);
        const float mn = ri < gi ? (ri < bi ? ri : bi) : (gi < bi ? gi : bi);
        const float d = mx - mn;
        // Grey pixels divide by 1 instead of 0; the hue they produce is discarded below.
        const float inv = 1.0f / (d > 0.f ? d : 1.0f);
        float hue = ri == mx ? (gi - bi) * inv : (gi == mx ? 2.0f + (bi - ri) * inv : 4.0f + (ri - gi) * inv);
        // Only the red-is-largest case can go negative: r 200, g 0, b 100 gives -0.5, which
        // becomes 5.5.
        hue = hue < 0.f ? hue + 6.0f : hue;
        h[i] = d > 0.f ? hue : 0.f;
        s[i] = mx > 0.f ? d / (mx > 0.f ? mx : 1.0f) : 0.f;
        v[i] = mx;
    }
}

QV_VECTOR_CLONES
void hsv_to_rgb_row(const float* __restrict h, const float* __restrict s,
                    const float* __restrict v, int32_t n, float* __restrict r,
                    float* __restrict g, float* __restrict b)
{
    // f(k) = V - V S clamp(min(k, 4 - k), 0, 1) with k = (n + H) mod 6, n = 5, 3, 1.
    for (int32_t i = 0; i < n; ++i) {
        float hue = h[i];
        // The cast truncates toward zero, so a hue of -1 stays -1 here and the next line lifts it
        // to 5.
        hue = hue - 6.0f * static_cast<float>(static_cast<int32_t>(hue * (1.0f / 6.0f)));
        hue = hue < 0.f ? hue + 6.0f : (hue >= 6.0f ? hue - 6.0f : hue);
        const float c = v[i] * s[i];
        float kr = hue + 5.0f, kg = hue + 3.0f, kb = hue + 1.0f;
        kr = kr >= 6.0f ? kr - 6.0f : kr;
        kg = kg >= 6.0f ? kg - 6.0f : kg;
        kb = kb >= 6.0f ? kb - 6.0f : kb;
        // Hue 0 gives kr 5, kg 3 and kb 1, so fr clamps to 0 and the other two to 1: red keeps the
        // full value while green and blue drop to v - c.
        float fr = kr < 4.0f - kr ? kr : 4.0f - kr;
        float fg = kg < 4.0f - kg ? kg : 4.0f - kg;
        float fb = kb < 4.0f - kb ? kb : 4.0f - kb;
        fr = fr < 0.f ? 0.f : (fr > 1.0f ? 1.0f : fr);
        fg = fg < 0.f ? 0.f : (fg > 1.0f ? 1.0f : fg);
        fb = fb < 0.f ? 0.f : (fb > 1.0f ? 1.0f : fb);
        r[i] = v[i] - c * fr;
        g[i] = v[i] - c * fg;
        b[i] = v[i] - c * fb;
    }
}

}  // namespace qvt::process
