// Intensity detect: pixels (whole intensity) or channel values (channel mode) inside the
// band are marked.
#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/channel_tables.h"
#include "toolkit/process/color_rows.h"
#include "toolkit/process/intensity_band.h"
#include "toolkit/process/vectorize.h"

namespace {

using namespace qvt::process;

// Luminance in thousandths (299 R + 587 G + 114 B, exact integers) against the band's
// integer bounds; inside -> M on every channel, outside -> 0.
QV_VECTOR_CLONES
void mark_intensity(float* __restrict r, float* __restrict g, float* __restrict b, int32_t n,
                    float m, int32_t low, int32_t high, int32_t inverted)
{
    for (int32_t i = 0; i < n; ++i) {
        // The weights add up to 1000, so even a 16-bit white pixel reaches only 65535000 and fits
        // in 32 bits.
        const int32_t y = 299 * static_cast<int32_t>(r[i]) + 587 * static_cast<int32_t>(g[i]) +
                          114 * static_cast<int32_t>(b[i]);
        // An inverted band has low above high, so a value needs to meet just one bound; a normal
        // band needs both. The bitwise operators evaluate both comparisons without a branch.
        const int32_t inside = inverted ? (y >= low) | (y <= high) : (y >= low) & (y <= high);
        const float out = inside ? m : 0.f;
        r[i] = out;
        g[i] = out;
        b[i] = out;
    }
}

// 24/32-bit rows: the same test on the bytes; w_first and w_third are the weights of the
// first and third byte (red and blue in the memory order of the bitmap).
template <int32_t step>
QV_ROW_BODY void mark_u8(uint8_t* __restrict p, int32_t n, int32_t low, int32_t high, int32_t inverted,
                         int32_t w_first, int32_t w_third)
{
    for (int32_t i = 0; i < n; ++i) {
        // The middle byte is green in either memory order, so its weight is fixed. With a step of
        // 4 the fourth byte is neither read nor written.
        const int32_t y = w_first * p[i * step] + 587 * p[i * step + 1] + w_third * p[i * step + 2];
        const int32_t inside = inverted ? (y >= low) | (y <= high) : (y >= low) & (y <= high);
        const uint8_t out = inside ? 255 : 0;
        p[i * step] = out;
        p[i * step + 1] = out;
        p[i * step + 2] = out;
    }
}
// The two wrappers turn the pixel step into a compile-time constant and share one signature, so
// the caller can select either through a single function pointer.
QV_VECTOR_CLONES void mark_24(uint8_t* p, int32_t n, int32_t lo, int32_t hi, int32_t inv, int32_t a, int32_t c)
{
    mark_u8<3>(p, n, lo, hi, inv, a, c);
}
QV_VECTOR_CLONES void mark_32(uint8_t* p, int32_t n, int32_t lo, int32_t hi, int32_t inv, int32_t a, int32_t c)
{
    mark_u8<4>(p, n, lo, hi, inv, a, c);
}

int32_t detect_whole_intensity(QvBitmap& bmp, int32_t low, int32_t high)
{
    const ChannelSpace space = channel_space(bmp);
    // Unit 1000 puts the band on the same thousandths scale as the weighted colour sum, which is
    // why a grey value x is tested as x * 1000.
    const IntensityBand band(low, high, space.max, 1000);
    if (qvt::is_gray(space.kind)) {
        ChannelTables tables(space);
        tables.fill_common([&](uint32_t x) -> int64_t { return band.contains(uint64_t{x} * 1000) ? space.max : 0; });
        return tables.apply(bmp);
    }
    // Integer bounds on 299 R + 587 G + 114 B: low M 1000 / 255 rounded up, high rounded down.
    const int64_t m1000 = int64_t{space.max} * 1000;
    // Adding 254 makes the division round up: low 1 with M 1023 gives 1023254 / 255 = 4012, the
    // first integer not below 4011.76. The comparison with integer sums therefore stays exact.
    const auto low_bound = static_cast<int32_t>((low * m1000 + 254) / 255);
    const auto high_bound = static_cast<int32_t>(high * m1000 / 255);
    const int32_t inverted = low > high;
    if (space.kind == qvt::PixelKind::Rgb24 || space.kind == qvt::PixelKind::Rgb32) {
        const auto mark = space.kind == qvt::PixelKind::Rgb24 ? &mark_24 : &mark_32;
        return for_each_row(bmp.height, [&](int32_t y) {
            // Red's weight goes to the first byte when red is stored first, and to the third
            // otherwise.
            mark(qvt::row_ptr(bmp, y), bmp.width, low_bound, high_bound, inverted, space.red_first ? 299 : 114,
                 space.red_first ? 114 : 299);
        });
    }
    // The remaining colour formats take the float path, with the same integer bounds.
    return map_colors(bmp, [&](float* r, float* g, float* b, int32_t n, float m) {
        mark_intensity(r, g, b, n, m, low_bound, high_bound, inverted);
    });
}

int32_t detect_channels(QvBitmap& bmp, int32_t low, int32_t high, QVCOLORREF in_color,
                        QVCOLORREF out_color, uint32_t channels)
{
    ChannelTables tables(channel_space(bmp));
    const uint64_t m = tables.max();
    const IntensityBand band(low, high, m);
    const uint32_t bits[3] = {QV_DETECT_RED, QV_DETECT_GREEN, QV_DETECT_BLUE};
    // Takes byte `channel` of the colour, red lowest, and scales it from 0 .. 255 to 0 .. M with
    // rounding: 128 with M 1023 becomes 131071 / 255 = 514.
    const auto component = [m](QVCOLORREF c, int channel) -> int64_t {
        return static_cast<int64_t>(((c >> (8 * channel)) & 0xFF) * m + 127) / 255;
    };
    tables.fill([&](int c, uint32_t x) -> int64_t {
        // A channel that is not selected maps to itself, so neither colour affects it.
        if ((channels & bits[c]) == 0)
            return x;
        return band.contains(x) ? component(in_color, c) : component(out_color, c);
    });
    return tables.apply(bmp);
}

}  // namespace

extern "C" int32_t qvip_intensity_detect(QvBitmap* bmp, int32_t low, int32_t high,
                                         QVCOLORREF in_color, QVCOLORREF out_color,
                                         uint32_t channels)
{
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    // Low above high is accepted on purpose, because it selects the inverted band. Unknown channel
    // bits are rejected.
    if (low < 0 || low > 255 || high < 0 || high > 255 ||
        (channels & ~(QV_DETECT_RED | QV_DETECT_GREEN | QV_DETECT_BLUE)) != 0)
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        // Without channel bits the whole intensity is tested and both colours are ignored; the
        // result is then 0 or M.
        return channels == 0 ? detect_whole_intensity(*bmp, low, high)
                             : detect_channels(*bmp, low, high, in_color, out_color, channels);
    });
}
