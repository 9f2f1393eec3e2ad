#include "toolkit/process/byte_mix_rows.h"

#include <cmath>
#include <cstdlib>

#include "toolkit/process/vectorize.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define QV_MIX_BLOCKS 1
#include <immintrin.h>
#endif

namespace qvt::process {

namespace {

// Scalar rows: the default build, the pixels after the last block and the wide weights.
template <int32_t step>
QV_ROW_BODY void mix_u8_row(uint8_t* __restrict p, int32_t n, const int32_t* __restrict w, int32_t s)
{
    const int32_t w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3], w4 = w[4], w5 = w[5], w6 = w[6],
                  w7 = w[7], w8 = w[8];
    const int32_t half = 1 << (s - 1);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t a = p[i * step], b = p[i * step + 1], c = p[i * step + 2];
        int32_t x = (w0 * a + w1 * b + w2 * c + half) >> s;
        int32_t y = (w3 * a + w4 * b + w5 * c + half) >> s;
        int32_t z = (w6 * a + w7 * b + w8 * c + half) >> s;
        x = x < 0 ? 0 : (x > 255 ? 255 : x);
        y = y < 0 ? 0 : (y > 255 ? 255 : y);
        z = z < 0 ? 0 : (z > 255 ? 255 : z);
        p[i * step] = static_cast<uint8_t>(x);
        p[i * step + 1] = static_cast<uint8_t>(y);
        p[i * step + 2] = static_cast<uint8_t>(z);
    }
}

template <int32_t step>
QV_ROW_BODY void grey_u8_row(uint8_t* __restrict p, int32_t n, const int32_t* __restrict w, int32_t s)
{
    const int32_t w0 = w[0], w1 = w[1], w2 = w[2];
    const int32_t half = 1 << (s - 1);
    for (int32_t i = 0; i < n; ++i) {
        int32_t x = (w0 * p[i * step] + w1 * p[i * step + 1] + w2 * p[i * step + 2] + half) >> s;
        x = x < 0 ? 0 : (x > 255 ? 255 : x);
        p[i * step] = static_cast<uint8_t>(x);
        p[i * step + 1] = static_cast<uint8_t>(x);
        p[i * step + 2] = static_cast<uint8_t>(x);
    }
}

QV_VECTOR_CLONES void grey_24(uint8_t* p, int32_t n, const int32_t* w, int32_t s) { grey_u8_row<3>(p, n, w, s); }
QV_VECTOR_CLONES void grey_32(uint8_t* p, int32_t n, const int32_t* w, int32_t s) { grey_u8_row<4>(p, n, w, s); }
QV_VECTOR_CLONES void mix_24(uint8_t* p, int32_t n, const int32_t* w, int32_t s) { mix_u8_row<3>(p, n, w, s); }
QV_VECTOR_CLONES void mix_32(uint8_t* p, int32_t n, const int32_t* w, int32_t s) { mix_u8_row<4>(p, n, w, s); }

#ifdef QV_MIX_BLOCKS

// Blocks of 8 pixels, 4 in each 128-bit lane (12 bytes of 24-bit pixels, 16 of 32-bit). One
// byte shuffle per lane widens every pixel to the 16-bit pairs (a, b) and (c, 1); a multiply-
// add of each pair with (w0, w1) and (w2, 2^(s-1)) gives the 32-bit sum with its rounding
// term, an arithmetic shift the result; the saturating packs clamp it to 0 .. 255, and one
// more shuffle puts the channels back in place. A 24-bit block writes exactly its 24 bytes
// (a wider store would overlap the next block's load and stall its store forwarding); a
// 32-bit pixel's fourth byte is written back as it was read.

struct BlockWeights {
    __m256i ab[3], c1[3];  // per output channel: (w0, w1) and (w2, 2^(s-1)) as 16-bit pairs
    __m128i shift;
};

__attribute__((target("avx2"))) BlockWeights block_weights(const ByteMix& m)
{
    BlockWeights b;
    const int32_t half = 1 << (m.shift - 1);
    for (int k = 0; k < 3; ++k) {
        const auto pair = [](int32_t lo, int32_t hi) {
            return static_cast<int32_t>((static_cast<uint32_t>(hi) << 16) | (static_cast<uint32_t>(lo) & 0xFFFF));
        };
        b.ab[k] = _mm256_set1_epi32(pair(m.w[3 * k], m.w[3 * k + 1]));
        b.c1[k] = _mm256_set1_epi32(pair(m.w[3 * k + 2], half));
    }
    b.shift = _mm_cvtsi32_si128(m.shift);
    return b;
}

template <int32_t step>
__attribute__((target("avx2"), always_inline)) inline __m256i load_block(const uint8_t* p)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    if constexpr (step == 3)  // bytes 0 .. 15 and 12 .. 27: pixels 0 .. 3 and 4 .. 7
        return _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6));
    else
        return v;
}

template <int32_t step>
__attribute__((target("avx2"), always_inline)) inline void store_block(uint8_t* p, __m256i v)
{
    if constexpr (step == 3) {  // the 12 bytes of each lane, as 24 bytes ending at the block's end
        const __m256i packed = _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 16), _mm256_extracti128_si256(packed, 1));
    } else {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }
}

// The 16-bit pairs (a, b) and (c, 1) of every pixel of a block, one per 32-bit lane.
template <int32_t step>
__attribute__((target("avx2"), always_inline)) inline void widen(__m256i in, __m256i& ab, __m256i& c1)
{
    constexpr char s = step;
    const __m256i to_ab = _mm256_setr_epi8(0, -1, 1, -1, s, -1, s + 1, -1, 2 * s, -1, 2 * s + 1, -1, 3 * s, -1,
                                           3 * s + 1, -1, 0, -1, 1, -1, s, -1, s + 1, -1, 2 * s, -1, 2 * s + 1,
                                           -1, 3 * s, -1, 3 * s + 1, -1);
    const __m256i to_c = _mm256_setr_epi8(2, -1, -1, -1, s + 2, -1, -1, -1, 2 * s + 2, -1, -1, -1, 3 * s + 2, -1,
                                          -1, -1, 2, -1, -1, -1, s + 2, -1, -1, -1, 2 * s + 2, -1, -1, -1,
                                          3 * s + 2, -1, -1, -1);
    ab = _mm256_shuffle_epi8(in, to_ab);
    c1 = _mm256_or_si256(_mm256_shuffle_epi8(in, to_c), _mm256_set1_epi32(1 << 16));
}

__attribute__((target("avx2"), always_inline)) inline __m256i channel(__m256i ab, __m256i c1, const BlockWeights& w,
                                                                      int k)
{
    const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(ab, w.ab[k]), _mm256_madd_epi16(c1, w.c1[k]));
    return _mm256_sra_epi32(sum, w.shift);
}

// 32-bit pixels keep their fourth byte.
template <int32_t step>
__attribute__((target("avx2"), always_inline)) inline __m256i keep_others(__m256i out, __m256i in)
{
    if constexpr (step == 3)
        return out;
    else
        return _mm256_or_si256(out, _mm256_and_si256(in, _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u))));
}

template <int32_t step>
__attribute__((target("avx2"))) int32_t mix_blocks(uint8_t* p, int32_t n, const ByteMix& m)
{
    const BlockWeights w = block_weights(m);
    constexpr char s = -1;
    // Packed bytes x0..x3 y0..y3 z0..z3 z0..z3 per lane back to pixel order.
    const __m256i to_pixels = step == 3
        ? _mm256_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, s, s, s, s, 0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, s,
                           s, s, s)
        : _mm256_setr_epi8(0, 4, 8, s, 1, 5, 9, s, 2, 6, 10, s, 3, 7, 11, s, 0, 4, 8, s, 1, 5, 9, s, 2, 6, 10, s, 3,
                           7, 11, s);
    const int32_t last = n - (step == 3 ? 11 : 8);  // a 24-bit block reads 32 bytes
    int32_t i = 0;
    for (; i <= last; i += 8) {
        uint8_t* q = p + static_cast<ptrdiff_t>(i) * step;
        const __m256i in = load_block<step>(q);
        __m256i ab, c1;
        widen<step>(in, ab, c1);
        const __m256i xy = _mm256_packs_epi32(channel(ab, c1, w, 0), channel(ab, c1, w, 1));
        const __m256i z = channel(ab, c1, w, 2);
        const __m256i bytes = _mm256_packus_epi16(xy, _mm256_packs_epi32(z, z));
        store_block<step>(q, keep_others<step>(_mm256_shuffle_epi8(bytes, to_pixels), in));
    }
    return i;
}

template <int32_t step>
__attribute__((target("avx2"))) int32_t grey_blocks(uint8_t* p, int32_t n, const ByteMix& m)
{
    const BlockWeights w = block_weights(m);
    constexpr char s = -1;
    // Packed bytes g0..g3 (four times) per lane to every channel of the pixels.
    const __m256i to_pixels = step == 3
        ? _mm256_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, s, s, s, s, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, s, s,
                           s, s)
        : _mm256_setr_epi8(0, 0, 0, s, 1, 1, 1, s, 2, 2, 2, s, 3, 3, 3, s, 0, 0, 0, s, 1, 1, 1, s, 2, 2, 2, s, 3,
                           3, 3, s);
    const int32_t last = n - (step == 3 ? 11 : 8);
    int32_t i = 0;
    for (; i <= last; i += 8) {
        uint8_t* q = p + static_cast<ptrdiff_t>(i) * step;
        const __m256i in = load_block<step>(q);
        __m256i ab, c1;
        widen<step>(in, ab, c1);
        const __m256i g = channel(ab, c1, w, 0);
        const __m256i g16 = _mm256_packs_epi32(g, g);
        const __m256i bytes = _mm256_packus_epi16(g16, g16);
        store_block<step>(q, keep_others<step>(_mm256_shuffle_epi8(bytes, to_pixels), in));
    }
    return i;
}

bool has_avx2()
{
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// Pixels done by the block path (0 where it does not apply), the rest is left to the caller.
int32_t mix_in_blocks(uint8_t* p, int32_t n, int32_t step, const ByteMix& m)
{
    if (!m.narrow || !has_avx2())
        return 0;
    if (m.grey)
        return step == 3 ? grey_blocks<3>(p, n, m) : grey_blocks<4>(p, n, m);
    return step == 3 ? mix_blocks<3>(p, n, m) : mix_blocks<4>(p, n, m);
}

#else

int32_t mix_in_blocks(uint8_t*, int32_t, int32_t, const ByteMix&) { return 0; }

#endif

}  // namespace

ByteMix make_byte_mix(const ColorMatrix& m, bool red_first)
{
    // Channels in memory order: index 0 is red for RGB order, blue for BGR.
    const int map[3] = {red_first ? 0 : 2, 1, red_first ? 2 : 0};
    double largest = 0;
    for (const auto& row : m)
        for (const double v : row)
            largest = std::fmax(largest, std::fabs(v));
    ByteMix mix;
    // The most fractional bits (at most 15, for a 16-bit rounding term) that keep every
    // weight within 16 bits; below 13 bits the 32-bit weights are used.
    int32_t shift = 15;
    while (shift >= 13 && std::lround(largest * (1 << shift)) > 32767)
        --shift;
    mix.narrow = shift >= 13;
    mix.shift = mix.narrow ? shift : 16;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            mix.w[row * 3 + col] = static_cast<int32_t>(std::lround(m[map[row]][map[col]] * (1 << mix.shift)));
    mix.grey = m[0] == m[1] && m[0] == m[2];
    return mix;
}

void mix_byte_row(uint8_t* row, int32_t n, int32_t step, const ByteMix& mix)
{
    const int32_t done = mix_in_blocks(row, n, step, mix);
    uint8_t* rest = row + static_cast<ptrdiff_t>(done) * step;
    const auto scalar = mix.grey ? (step == 3 ? &grey_24 : &grey_32) : (step == 3 ? &mix_24 : &mix_32);
    scalar(rest, n - done, mix.w, mix.shift);
}

}  // namespace qvt::process
