#include "toolkit/process/color_matrix.h"

#include <cmath>

#include "toolkit/process/color_rows.h"
#include "toolkit/process/vectorize.h"

namespace qvt::process {

namespace {

constexpr int kFixedBits = 16;

// w: nine weights in memory order of the channels (first, second, third), Q16.
template <int32_t step>
QV_ROW_BODY void mix_u8_row(uint8_t* __restrict p, int32_t n, const int32_t* __restrict w)
{
    const int32_t w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3], w4 = w[4], w5 = w[5], w6 = w[6],
                  w7 = w[7], w8 = w[8];
    constexpr int32_t half = 1 << (kFixedBits - 1);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t a = p[i * step], b = p[i * step + 1], c = p[i * step + 2];
        int32_t x = (w0 * a + w1 * b + w2 * c + half) >> kFixedBits;
        int32_t y = (w3 * a + w4 * b + w5 * c + half) >> kFixedBits;
        int32_t z = (w6 * a + w7 * b + w8 * c + half) >> kFixedBits;
        x = x < 0 ? 0 : (x > 255 ? 255 : x);
        y = y < 0 ? 0 : (y > 255 ? 255 : y);
        z = z < 0 ? 0 : (z > 255 ? 255 : z);
        p[i * step] = static_cast<uint8_t>(x);
        p[i * step + 1] = static_cast<uint8_t>(y);
        p[i * step + 2] = static_cast<uint8_t>(z);
    }
}

// All three rows equal (grey scale): one weighted sum written to every channel.
template <int32_t step>
QV_ROW_BODY void grey_u8_row(uint8_t* __restrict p, int32_t n, const int32_t* __restrict w)
{
    const int32_t w0 = w[0], w1 = w[1], w2 = w[2];
    constexpr int32_t half = 1 << (kFixedBits - 1);
    for (int32_t i = 0; i < n; ++i) {
        int32_t x = (w0 * p[i * step] + w1 * p[i * step + 1] + w2 * p[i * step + 2] + half) >> kFixedBits;
        x = x < 0 ? 0 : (x > 255 ? 255 : x);
        p[i * step] = static_cast<uint8_t>(x);
        p[i * step + 1] = static_cast<uint8_t>(x);
        p[i * step + 2] = static_cast<uint8_t>(x);
    }
}

QV_VECTOR_CLONES void grey_24(uint8_t* p, int32_t n, const int32_t* w) { grey_u8_row<3>(p, n, w); }
QV_VECTOR_CLONES void grey_32(uint8_t* p, int32_t n, const int32_t* w) { grey_u8_row<4>(p, n, w); }
QV_VECTOR_CLONES void mix_24(uint8_t* p, int32_t n, const int32_t* w) { mix_u8_row<3>(p, n, w); }
QV_VECTOR_CLONES void mix_32(uint8_t* p, int32_t n, const int32_t* w) { mix_u8_row<4>(p, n, w); }

QV_VECTOR_CLONES
void mix_float_row(float* __restrict r, float* __restrict g, float* __restrict b, int32_t n,
                   const float* __restrict w)
{
    for (int32_t i = 0; i < n; ++i) {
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
        // Channels in memory order: index 0 is red for RGB order, blue for BGR.
        const int map[3] = {space.red_first ? 0 : 2, 1, space.red_first ? 2 : 0};
        int32_t w[9];
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                w[row * 3 + col] = static_cast<int32_t>(
                    std::lround(m[map[row]][map[col]] * (1 << kFixedBits)));
        const bool grey = m[0] == m[1] && m[0] == m[2];  // grey scale: one sum per pixel
        const bool packed = space.kind == PixelKind::Rgb24;
        const auto mix = grey ? (packed ? &grey_24 : &grey_32) : (packed ? &mix_24 : &mix_32);
        return for_each_row(b.height, [&](int32_t y) { mix(row_ptr(b, y), b.width, w); });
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
