/*
 * Puts the colours of a bitmap through a 3 x 3 matrix by one of two routes, chosen by pixel
 * format. 24/32-bit rows are mixed in place with integer weights, prepared once in the pixel's
 * memory order. The other formats go to map_colors(), whose callback gets red, green and blue as
 * float planes, so its weights stay in colour order.
 */
#include "toolkit/process/color_matrix.h"

#include "toolkit/process/byte_mix_rows.h"
#include "toolkit/process/color_rows.h"
#include "toolkit/process/vectorize.h"

namespace qvt::process {

namespace {

QV_VECTOR_CLONES
void mix_float_row(float* __restrict r, float* __restrict g, float* __restrict b, int32_t n,
                   const float* __restrict w)
{
    for (int32_t i = 0; i < n; ++i) {
        // All three inputs are read before the first output is written: the green and blue sums
        // still need the old red.
        const float ri = r[i], gi = g[i], bi = b[i];
        r[i] = w[0] * ri + w[1] * gi + w[2] * bi;
        g[i] = w[3] * ri + w[4] * gi + w[5] * bi;
        b[i] = w[6] * ri + w[7] * gi + w[8] * bi;
    }
}

}  // namespace

int32_t apply_color_matrix(QvBitmap& b, const ColorMatrix& m)
{
    const ChannelSpace space = channel_space(b);
    if (space.kind == PixelKind::Rgb24 || space.kind == PixelKind::Rgb32) {
        const ByteMix mix = make_byte_mix(m, space.red_first);
        const int32_t step = space.kind == PixelKind::Rgb24 ? 3 : 4;
        return for_each_row(b.height, [&](int32_t y) { mix_byte_row(row_ptr(b, y), b.width, step, mix); });
    }
    float w[9];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            w[row * 3 + col] = static_cast<float>(m[row][col]);
    return map_colors(b, [&](float* r, float* g, float* bl, int32_t n, float) {
        mix_float_row(r, g, bl, n, w);
    });
}

}  // namespace qvt::process
