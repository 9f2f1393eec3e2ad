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

// (S + 500) / 1000 for S = w0 a + w1 b + w2 c in 0 .. 255000: dividing by 8 first leaves a
// quotient below 2^15, whose division by 125 is exact as * 33555 >> 22 (checked for every
// value in the tests).
constexpr int32_t kThousandthsHalf = 500;
constexpr uint32_t kBy125 = 33555;
constexpr int32_t kBy125Shift = 22;
inline int32_t divide_by_1000(uint32_t sum) { return static_cast<int32_t>(((sum >> 3) * kBy125) >> kBy125Shift); }

template <int32_t step>
QV_ROW_BODY void grey_thousandths_row(uint8_t* __restrict p, int32_t n, const int32_t* __restrict w, int32_t)
{
    const auto w0 = static_cast<uint32_t>(w[0]), w1 = static_cast<uint32_t>(w[1]), w2 = static_cast<uint32_t>(w[2]);
    for (int32_t i = 0; i < n; ++i) {
        const auto x = static_cast<uint8_t>(
            divide_by_1000(w0 * p[i * step] + w1 * p[i * step + 1] + w2 * p[i * step + 2] + kThousandthsHalf));
        p[i * step] = x;
        p[i * step + 1] = x;
        p[i * step + 2] = x;
    }
}

QV_VECTOR_CLONES void exact_grey_24(uint8_t* p, int32_t n, const int32_t* w, int32_t s) { grey_thousandths_row<3>(p, n, w, s); }
QV_VECTOR_CLONES void exact_grey_32(uint8_t* p, int32_t n, const int32_t* w, int32_t s) { grey_thousandths_row<4>(p, n, w, s); }
QV_VECTOR_CLONES void grey_24(uint8_t* p, int32_t n, const int32_t* w, int32_t s) { grey_u8_row<3>(p, n, w, s); }
QV_VECTOR_CLONES void grey_32(uint8_t* p, int32_t n, const int32_t* w, int32_t s) { grey_u8_row<4>(p, n, w, s); }
QV_VECTOR_CLONES void mix_24(uint8_t* p, int32_t n, const int32_t* w, int32_t s) { mix_u8_row<3>(p, n, w, s); }
QV_VECTOR_CLONES void mix_32(uint8_t* p, int32_t n, const int32_t* w, int32_t s) { mix_u8_row<4>(p, n, w, s); }

// Pixels begin .. end - 1 of a row, done by the block path.
struct Span {
    int32_t begin = 0, end = 0;
};

#ifdef QV_MIX_BLOCKS

// Blocks of 8 pixels, 4 in each 128-bit lane. One byte shuffle per lane widens every pixel
// to the 16-bit pairs (a, b) and (c, 1), scaled by 2^(16-s) so that a multiply-add of each
// pair with (w0, w1) and (w2, 2^(s-1)) gives the sum times 2^16 plus the rounding term: the
// upper 16 bits of each 32-bit lane are the rounded result, the saturating byte pack clamps
// it to 0 .. 255 (the clamped lower halves are packed too, and left out), and one more
// shuffle puts the channels back in place.
//
// 24-bit rows: a block of pixels i .. i + 7 is read as the 32 bytes from 4 before it (lane 0:
// pixels 0 .. 3 after 4 bytes, lane 1: pixels 4 .. 7), and written as lane 0's 12 bytes
// (16 stored, the last 4 overwritten next) and lane 1's 12 bytes plus 4 that the next block
// overwrites in turn. The next block is read before this one is written: a load after an
// overlapping wider store would stall on store forwarding.

struct BlockWeights {
    __m256i ab[3], c1[3];  // per output channel: (w0, w1) and (w2, 2^(s-1)) as 16-bit pairs
};

__attribute__((target("avx2"))) BlockWeights block_weights(const ByteMix& m)
{
    BlockWeights b;
    const int32_t half = m.thousandths ? kThousandthsHalf : 1 << (m.shift - 1);
    const auto pair = [](int32_t lo, int32_t hi) {
        return static_cast<int32_t>((static_cast<uint32_t>(hi) << 16) | (static_cast<uint32_t>(lo) & 0xFFFF));
    };
    for (int k = 0; k < 3; ++k) {
        b.ab[k] = _mm256_set1_epi32(pair(m.w[3 * k], m.w[3 * k + 1]));
        b.c1[k] = _mm256_set1_epi32(pair(m.w[3 * k + 2], half));
    }
    return b;
}

// Byte offset of a block's lane 0 pixels in the loaded vector, and bytes read past the block.
template <int32_t step> constexpr int32_t kLead = step == 3 ? 4 : 0;
template <int32_t step> constexpr int32_t kReach = step == 3 ? 28 : 32;

template <int32_t step>
__attribute__((target("avx2"), always_inline)) inline __m256i load_block(const uint8_t* q)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q - kLead<step>));
}

// The 16-bit pairs (a, b) and (c, 1) of every pixel of a block, one per 32-bit lane, times
// 2^(16 - s).
template <int32_t step, int32_t s>
__attribute__((target("avx2"), always_inline)) inline void widen(__m256i in, __m256i& ab, __m256i& c1)
{
    constexpr char t = step, l = kLead<step>;
    const __m256i to_ab = _mm256_setr_epi8(
        l, -1, l + 1, -1, l + t, -1, l + t + 1, -1, l + 2 * t, -1, l + 2 * t + 1, -1, l + 3 * t, -1, l + 3 * t + 1, -1,
        0, -1, 1, -1, t, -1, t + 1, -1, 2 * t, -1, 2 * t + 1, -1, 3 * t, -1, 3 * t + 1, -1);
    const __m256i to_c = _mm256_setr_epi8(
        l + 2, -1, -1, -1, l + t + 2, -1, -1, -1, l + 2 * t + 2, -1, -1, -1, l + 3 * t + 2, -1, -1, -1,
        2, -1, -1, -1, t + 2, -1, -1, -1, 2 * t + 2, -1, -1, -1, 3 * t + 2, -1, -1, -1);
    ab = _mm256_shuffle_epi8(in, to_ab);
    c1 = _mm256_or_si256(_mm256_shuffle_epi8(in, to_c), _mm256_set1_epi32(1 << 16));
    for (int32_t k = s; k < 16; ++k) {  // adds, not shifts: they run on every vector port
        ab = _mm256_add_epi16(ab, ab);
        c1 = _mm256_add_epi16(c1, c1);
    }
}

__attribute__((target("avx2"), always_inline)) inline __m256i channel(__m256i ab, __m256i c1, const BlockWeights& w,
                                                                      int k)
{
    return _mm256_add_epi32(_mm256_madd_epi16(ab, w.ab[k]), _mm256_madd_epi16(c1, w.c1[k]));
}

// Lanes of 12 result bytes (24-bit) or 4 pixels with their fourth byte still to be set.
// last: a 24-bit row's last block, whose 4 bytes past the end are written back as read
// (before, the next block's first store covers them).
template <int32_t step>
__attribute__((target("avx2"), always_inline)) inline void store_block(uint8_t* q, __m256i out, __m256i in, bool last)
{
    if constexpr (step == 3) {
        if (last)
            out = _mm256_blend_epi32(out, in, 0x80);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q), _mm256_castsi256_si128(out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q + 12), _mm256_extracti128_si256(out, 1));
    } else {
        const __m256i fourth = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), _mm256_or_si256(out, _mm256_and_si256(in, fourth)));
    }
}

// Results of a block as lanes of bytes in pixel order.
template <int32_t step, int32_t s, bool grey, bool exact = false>
__attribute__((target("avx2"), always_inline)) inline __m256i mix_block(__m256i in, const BlockWeights& w)
{
    constexpr char o = -1;
    __m256i ab, c1;
    widen<step, s>(in, ab, c1);
    if constexpr (grey) {
        // Packed bytes . g0 . g1 . g2 . g3 (twice) per lane to every channel of the pixels.
        const __m256i to_pixels = step == 3
            ? _mm256_setr_epi8(1, 1, 1, 3, 3, 3, 5, 5, 5, 7, 7, 7, o, o, o, o, 1, 1, 1, 3, 3, 3, 5, 5, 5, 7, 7, 7, o, o,
                               o, o)
            : _mm256_setr_epi8(1, 1, 1, o, 3, 3, 3, o, 5, 5, 5, o, 7, 7, 7, o, 1, 1, 1, o, 3, 3, 3, o, 5, 5, 5, o, 7,
                               7, 7, o);
        __m256i g = channel(ab, c1, w, 0);
        if constexpr (exact) {
            // The sum / 8 fits the lower 16 bits of its lane: a 16-bit high multiply gives
            // (sum / 8 * 33555) >> 16, six more bits of shift the quotient, which moves to
            // the upper 16 bits the pack keeps.
            const __m256i eighth = _mm256_srli_epi32(g, 3);
            const __m256i high = _mm256_mulhi_epu16(eighth, _mm256_set1_epi16(static_cast<short>(kBy125)));
            g = _mm256_slli_epi32(_mm256_srli_epi16(high, kBy125Shift - 16), 16);
        }
        return _mm256_shuffle_epi8(_mm256_packus_epi16(g, g), to_pixels);
    } else {
        // Packed bytes x0 y0 x1 y1 x2 y2 x3 y3 . z0 . z1 . z2 . z3 per lane back to pixel order.
        const __m256i to_pixels = step == 3
            ? _mm256_setr_epi8(0, 1, 9, 2, 3, 11, 4, 5, 13, 6, 7, 15, o, o, o, o, 0, 1, 9, 2, 3, 11, 4, 5, 13, 6, 7,
                               15, o, o, o, o)
            : _mm256_setr_epi8(0, 1, 9, o, 2, 3, 11, o, 4, 5, 13, o, 6, 7, 15, o, 0, 1, 9, o, 2, 3, 11, o, 4, 5, 13,
                               o, 6, 7, 15, o);
        const __m256i xy = _mm256_blend_epi16(_mm256_srli_epi32(channel(ab, c1, w, 0), 16), channel(ab, c1, w, 1), 0xAA);
        return _mm256_shuffle_epi8(_mm256_packus_epi16(xy, channel(ab, c1, w, 2)), to_pixels);
    }
}

// The blocks of a row that fit inside it (24-bit: from pixel 2, which has 4 bytes before it).
template <int32_t step, int32_t s, bool grey, bool exact = false>
__attribute__((target("avx2"))) Span blocks(uint8_t* p, int32_t n, const ByteMix& m)
{
    const BlockWeights w = block_weights(m);
    const int32_t first = step == 3 ? 2 : 0;
    const auto fits = [&](int32_t i) { return int64_t{i} * step + kReach<step> <= int64_t{n} * step; };
    if (!fits(first))
        return {};
    int32_t i = first;
    __m256i in = load_block<step>(p + static_cast<ptrdiff_t>(i) * step);
    for (;;) {
        uint8_t* q = p + static_cast<ptrdiff_t>(i) * step;
        const __m256i out = mix_block<step, s, grey, exact>(in, w);
        i += 8;
        if (!fits(i)) {
            store_block<step>(q, out, in, true);
            break;
        }
        const __m256i next = load_block<step>(p + static_cast<ptrdiff_t>(i) * step);
        store_block<step>(q, out, in, false);
        in = next;
    }
    return {first, i};
}

template <int32_t step, bool grey>
Span blocks_at_shift(uint8_t* p, int32_t n, const ByteMix& m)
{
    switch (m.shift) {
    case 13: return blocks<step, 13, grey>(p, n, m);
    case 14: return blocks<step, 14, grey>(p, n, m);
    default: return blocks<step, 15, grey>(p, n, m);
    }
}

bool has_avx2()
{
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// The pixels done by the block path (none where it does not apply).
Span mix_in_blocks(uint8_t* p, int32_t n, int32_t step, const ByteMix& m)
{
    if (!m.narrow || !has_avx2())
        return {};
    if (m.thousandths)  // unscaled weights: a block of sums in 32 bits, then the exact division
        return step == 3 ? blocks<3, 16, true, true>(p, n, m) : blocks<4, 16, true, true>(p, n, m);
    if (m.grey)
        return step == 3 ? blocks_at_shift<3, true>(p, n, m) : blocks_at_shift<4, true>(p, n, m);
    return step == 3 ? blocks_at_shift<3, false>(p, n, m) : blocks_at_shift<4, false>(p, n, m);
}

#else

Span mix_in_blocks(uint8_t*, int32_t, int32_t, const ByteMix&) { return {}; }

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
    // Whole thousandths (grey scale's weights): exact, as grey scale promises.
    double sum = 0;
    bool whole = mix.grey;
    int32_t thousandths[3] = {};
    for (int col = 0; col < 3 && whole; ++col) {
        const double t = m[0][map[col]] * 1000.0;
        thousandths[col] = static_cast<int32_t>(std::lround(t));
        whole = t >= 0 && std::fabs(t - thousandths[col]) < 1e-6;
        sum += t;
    }
    if (whole && sum <= 1000.0 + 1e-6) {
        mix.thousandths = true;
        mix.narrow = true;
        mix.shift = 16;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                mix.w[row * 3 + col] = thousandths[col];
    }
    return mix;
}

void mix_byte_row(uint8_t* row, int32_t n, int32_t step, const ByteMix& mix)
{
    const Span done = mix_in_blocks(row, n, step, mix);
    const auto scalar = mix.thousandths ? (step == 3 ? &exact_grey_24 : &exact_grey_32)
                        : mix.grey      ? (step == 3 ? &grey_24 : &grey_32)
                                        : (step == 3 ? &mix_24 : &mix_32);
    scalar(row, done.begin, mix.w, mix.shift);
    scalar(row + static_cast<ptrdiff_t>(done.end) * step, n - done.end, mix.w, mix.shift);
}

}  // namespace qvt::process
