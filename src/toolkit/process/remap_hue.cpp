// Hue remap: hue, saturation and value through three tables, where the mask selects the
// pixel's hue.
#include <cmath>
#include <vector>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/color_rows.h"
#include "toolkit/process/hsv_rows.h"
#include "toolkit/process/vectorize.h"

namespace {

using namespace qvt::process;

// A table entry with the step to the next one, so that one load serves the linear sampling.
struct Entry {
    float base, step;
};

// The tables with the sampling scales between HSV and the value space 0 .. L - 1.
struct HueTables {
    std::vector<uint8_t> mask;
    std::vector<Entry> hue, saturation, value;
    int32_t top;                   // L - 1
    float hue_scale, value_scale;  // sextants -> index, channel -> index
    bool hue_only = false;         // saturation and value tables are identities: they stay

    HueTables(const uint32_t* m, const uint32_t* h, const uint32_t* s, const uint32_t* v,
              int32_t length, float max)
        : mask(length), hue(length), saturation(length), value(length), top(length - 1),
          hue_scale(static_cast<float>(length - 1) / 6.0f), value_scale(static_cast<float>(length - 1) / max)
    {
        const auto clamp = [this](uint32_t e) { return static_cast<float>(e > uint32_t(top) ? top : e); };
        const auto wrap = [this](uint32_t e) { return static_cast<int64_t>(e % static_cast<uint32_t>(top)); };
        // Hue is an angle: from one entry to the next it goes the short way round, so that the
        // last stretch of an identity table runs from L - 2 up to L - 1 (red again), not back
        // down to 0. The sampled hue may leave 0 .. L - 1; the rebuild wraps it.
        const auto turn = [this](int64_t from, int64_t to) {
            int64_t d = to - from;
            if (2 * d > top)
                d -= top;
            else if (2 * d <= -top)
                d += top;
            return static_cast<float>(d);
        };
        for (int32_t i = 0; i < length; ++i) {
            const int32_t next = i < top ? i + 1 : top;
            mask[i] = m[i] != 0;
            hue[i] = {static_cast<float>(wrap(h[i])), turn(wrap(h[i]), wrap(h[next]))};
            saturation[i] = {clamp(s[i]), clamp(s[next]) - clamp(s[i])};
            value[i] = {clamp(v[i]), clamp(v[next]) - clamp(v[i])};
        }
        hue_only = true;
        for (int32_t i = 0; i < length && hue_only; ++i)
            hue_only = s[i] == uint32_t(i) && v[i] == uint32_t(i);
    }
};

// Per span: fractional table positions of h, s and v (vectorised), then the lookups.
struct HsvIndexes {
    std::vector<float> h, s, v;
    explicit HsvIndexes(size_t n) : h(n), s(n), v(n) {}
};

QV_VECTOR_CLONES
void table_positions(const float* __restrict h, const float* __restrict s, const float* __restrict v,
                     int32_t n, float hue_scale, float top, float value_scale, float* __restrict ph,
                     float* __restrict ps, float* __restrict pv)
{
    for (int32_t i = 0; i < n; ++i) {
        const float hx = h[i] * hue_scale;
        ph[i] = hx < top ? hx : 0.f;
        const float sx = s[i] * top, vx = v[i] * value_scale;
        ps[i] = sx < top ? sx : top;
        pv[i] = vx < top ? vx : top;
    }
}

// Entry at the fractional position x of a table of (base, step) pairs.
QV_ROW_BODY float sample(const float* __restrict t, float x)
{
    const auto i = static_cast<int32_t>(x);
    return t[2 * i] + (x - static_cast<float>(i)) * t[2 * i + 1];
}

// Where the mask selects the hue, h (sextants), s (0 .. 1) and v (0 .. M) through the tables;
// selects instead of branches, since the mask changes from pixel to pixel.
QV_VECTOR_CLONES
void lookup_row(float* __restrict h, float* __restrict s, float* __restrict v, int32_t n,
                const float* __restrict ph, const float* __restrict ps, const float* __restrict pv,
                const uint8_t* __restrict mask, const float* __restrict hue, const float* __restrict sat,
                const float* __restrict val, int32_t top, float to_sextants, float to_fraction, float to_value)
{
    for (int32_t i = 0; i < n; ++i) {
        const auto key = static_cast<int32_t>(ph[i] + 0.5f);
        const bool on = mask[key < top ? key : 0] != 0;
        const float turn = static_cast<float>(top);
        float nh = sample(hue, ph[i]);  // may step past red either way: back into 0 .. L - 1
        nh = nh < 0.f ? nh + turn : nh;
        nh = (nh >= turn ? nh - turn : nh) * to_sextants;
        const float ns = sample(sat, ps[i]) * to_fraction;
        const float nv = sample(val, pv[i]) * to_value;
        h[i] = on ? nh : h[i];
        s[i] = on ? ns : s[i];
        v[i] = on ? nv : v[i];
    }
}

// The same for the hue alone, when the saturation and value tables are identities (the
// usual edit); their channels then keep their exact values.
QV_VECTOR_CLONES
void lookup_hue_row(float* __restrict h, int32_t n, const float* __restrict ph, const uint8_t* __restrict mask,
                    const float* __restrict hue, int32_t top, float to_sextants)
{
    for (int32_t i = 0; i < n; ++i) {
        const auto key = static_cast<int32_t>(ph[i] + 0.5f);
        const bool on = mask[key < top ? key : 0] != 0;
        const float turn = static_cast<float>(top);
        float nh = sample(hue, ph[i]);
        nh = nh < 0.f ? nh + turn : nh;
        nh = (nh >= turn ? nh - turn : nh) * to_sextants;
        h[i] = on ? nh : h[i];
    }
}

void remap_span(const HueTables& t, HsvIndexes& at, float* h, float* s, float* v, int32_t n)
{
    if (t.hue_only) {
        for (int32_t i = 0; i < n; ++i) {
            const float hx = h[i] * t.hue_scale;
            at.h[static_cast<size_t>(i)] = hx < static_cast<float>(t.top) ? hx : 0.f;
        }
        lookup_hue_row(h, n, at.h.data(), t.mask.data(), &t.hue[0].base, t.top, 1.0f / t.hue_scale);
        return;
    }
    table_positions(h, s, v, n, t.hue_scale, static_cast<float>(t.top), t.value_scale, at.h.data(),
                    at.s.data(), at.v.data());
    lookup_row(h, s, v, n, at.h.data(), at.s.data(), at.v.data(), t.mask.data(), &t.hue[0].base,
               &t.saturation[0].base, &t.value[0].base, t.top, 1.0f / t.hue_scale,
               1.0f / static_cast<float>(t.top), 1.0f / t.value_scale);
}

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
        std::vector<float> hsv(3 * static_cast<size_t>(kColorSpan > 256 ? kColorSpan : 256));
        HsvIndexes positions(hsv.size() / 3);
        return map_colors(*bmp, [&](float* r, float* g, float* b, int32_t n, float) {
            float* h = hsv.data();
            float* s = h + n;
            float* v = s + n;
            rgb_to_hsv_row(r, g, b, n, h, s, v);
            remap_span(tables, positions, h, s, v, n);
            hsv_to_rgb_row(h, s, v, n, r, g, b);
        });
    });
}
