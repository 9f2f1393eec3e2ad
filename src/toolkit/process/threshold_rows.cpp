/*
 * Rewrites rows of 24- and 32-bit pixels in place as black or white, comparing a weighted
 * intensity with a limit per column or using it to pick a bit from the column's pattern word. Each
 * public row function first offers the row to the AVX2 block loop, which answers how many pixels
 * it did, and scalar code finishes from exactly that column. One block loop serves all three kinds
 * of input through small source objects that turn intensities into masks. Scalar and vector forms
 * must agree bit for bit, or a seam would show where one hands over to the other.
 */
#include "toolkit/process/threshold_rows.h"

#include <algorithm>

#include "toolkit/process/vectorize.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
// Set only where the target attributes and intrinsics below can be used. Elsewhere the block code
// is left out and the scalar code does whole rows.
#define QV_THRESHOLD_BLOCKS 1
#include <immintrin.h>
#endif

namespace qvt::process {

namespace {

// The top 5 bits of a 32-bit fraction are the texel coordinate, so the shift is 27. Unsigned
// overflow of u and v is the wrap from the texture's last texel to its first.
constexpr int kShift = 32 - kTextureBits;
constexpr uint32_t kTop = kTopIntensity;

// Scalar rows: the default build and the pixels after the last block.
template <int32_t step, bool red_first>
QV_ROW_BODY void threshold_u8_row(uint8_t* __restrict p, int32_t n, const uint16_t* __restrict limit)
{
    // The weights add up to 256, so white gives 255 * 256 = 65280 and the sum fits 16 bits without
    // wrapping. Pure red gives 77 * 255 = 19635.
    constexpr uint16_t w_first = red_first ? 77 : 29, w_third = red_first ? 29 : 77;
    for (int32_t i = 0; i < n; ++i) {
        const uint16_t y = static_cast<uint16_t>(w_first * p[i * step] + 150 * p[i * step + 1] + w_third * p[i * step + 2]);
        // The comparison is strict: an intensity equal to its limit turns black, so a limit of 0
        // still leaves a black pixel black and a limit of 65280 lights nothing.
        const uint8_t out = y > limit[i] ? 255 : 0;
        p[i * step] = out;
        p[i * step + 1] = out;
        p[i * step + 2] = out;
    }
}

QV_VECTOR_CLONES void threshold_rgb24(uint8_t* p, int32_t n, const uint16_t* t) { threshold_u8_row<3, true>(p, n, t); }
QV_VECTOR_CLONES void threshold_bgr24(uint8_t* p, int32_t n, const uint16_t* t) { threshold_u8_row<3, false>(p, n, t); }
QV_VECTOR_CLONES void threshold_rgb32(uint8_t* p, int32_t n, const uint16_t* t) { threshold_u8_row<4, true>(p, n, t); }
QV_VECTOR_CLONES void threshold_bgr32(uint8_t* p, int32_t n, const uint16_t* t) { threshold_u8_row<4, false>(p, n, t); }

template <int32_t step, bool red_first>
void pattern_u8_row(uint8_t* __restrict p, int32_t n, const PatternRow& patterns)
{
    // 32 bits are needed here, unlike in the limit rows: the intensity times up to 31 levels
    // reaches 2023680.
    constexpr uint32_t w_first = red_first ? 77 : 29, w_third = red_first ? 29 : 77;
    for (int32_t i = 0; i < n; ++i, p += step) {
        const uint32_t y = w_first * p[0] + 150 * p[1] + w_third * p[2];
        // Adding half the divisor rounds to the nearest pattern. With 4 levels, intensity 8160
        // gives (32640 + 32640) / 65280 = 1, while 8159 gives 65276 / 65280 = 0. The top intensity
        // gives k = levels, so levels up to 31 keep the shift below within the 32-bit word.
        const uint32_t k = (y * static_cast<uint32_t>(patterns.levels) + kTop / 2) / kTop;
        const uint8_t out = (patterns.lit[i] >> k) & 1 ? 255 : 0;
        p[0] = p[1] = p[2] = out;
    }
}

void pattern_plain(uint8_t* p, int32_t n, ThresholdLayout layout, const PatternRow& patterns)
{
    if (layout.step == 3)
        return layout.red_first ? pattern_u8_row<3, true>(p, n, patterns) : pattern_u8_row<3, false>(p, n, patterns);
    return layout.red_first ? pattern_u8_row<4, true>(p, n, patterns) : pattern_u8_row<4, false>(p, n, patterns);
}

void threshold_plain(uint8_t* p, int32_t n, ThresholdLayout layout, const uint16_t* limits)
{
    const auto row = layout.step == 3 ? (layout.red_first ? &threshold_rgb24 : &threshold_bgr24)
                                      : (layout.red_first ? &threshold_rgb32 : &threshold_bgr32);
    row(p, n, limits);
}

// Works out the limits in batches of up to 256 columns in a stack buffer, then thresholds each
// batch like a given row of limits. walk_limits advances only its own copy of the walk, so u and v
// are moved on here by the columns just done.
void walk_threshold_plain(uint8_t* p, int32_t n, ThresholdLayout layout, TexelWalk walk)
{
    constexpr int32_t kBlock = 256;
    uint16_t limits[kBlock];
    for (int32_t x = 0; x < n; x += kBlock) {
        const int32_t count = std::min(kBlock, n - x);
        walk_limits(walk, count, limits);
        threshold_plain(p + static_cast<size_t>(x) * layout.step, count, layout, limits);
        walk.u += walk.du * static_cast<uint32_t>(count);
        walk.v += walk.dv * static_cast<uint32_t>(count);
    }
}

#ifdef QV_THRESHOLD_BLOCKS
constexpr uint32_t kLowBits = (uint32_t{1} << kShift) - 1;  // a fraction below its texel

// Shuffle controls of a block of 16 pixels in `step` parts of 16 bytes: gather[c][j]
// takes channel c's bytes out of part j (to their pixel's place, zero elsewhere); spread[j]
// puts the 16 result bytes back where part j holds colour bytes; keep[j] marks a fourth
// byte, which the result leaves as read.
template <int32_t step>
struct BlockShuffles {
    // The 16-byte alignment is required because load16 uses the aligned load. Each innermost array
    // is 16 bytes long, so every control stays aligned.
    alignas(16) int8_t gather[3][step][16];
    alignas(16) int8_t spread[step][16];
    alignas(16) int8_t keep[step][16];
};

template <int32_t step>
constexpr BlockShuffles<step> block_shuffles()
{
    BlockShuffles<step> s{};
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t j = 0; j < step; ++j)
            for (int32_t pixel = 0; pixel < 16; ++pixel) {
                // Byte `at` of the block holds channel c of this pixel. With step 3, channel 1 of
                // pixel 5 is byte 16, that is part 1, byte 0. In the other parts the control is
                // -128, whose high bit makes the shuffle write zero, so the parts can simply be
                // ORed together.
                const int32_t at = step * pixel + c;
                s.gather[c][j][pixel] = static_cast<int8_t>(at / 16 == j ? at % 16 : -128);
            }
    for (int32_t j = 0; j < step; ++j)
        for (int32_t b = 0; b < 16; ++b) {
            // The reverse mapping: byte 16 of a 3-byte block belongs to pixel 16 / 3 = 5 and takes
            // that pixel's result. In a 4-byte block, bytes with at % 4 = 3 get zero from spread
            // and -1 in keep, which selects the byte as read.
            const int32_t at = 16 * j + b;
            const bool colour = at % step < 3;
            s.spread[j][b] = static_cast<int8_t>(colour ? at / step : -128);
            s.keep[j][b] = static_cast<int8_t>(colour ? 0 : -1);
        }
    return s;
}

template <int32_t step>
constexpr BlockShuffles<step> kShuffles = block_shuffles<step>();

#define QV_AVX2 __attribute__((target("avx2"), always_inline)) inline

__m128i load16(const int8_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }

// Lanes where the intensity is above the limit.
QV_AVX2 __m256i above(__m256i y, __m256i limit)
{
    // AVX2 compares 16-bit lanes only as signed, and would take an intensity of 40000 for a
    // negative number. The unsigned maximum equals the limit exactly when y <= limit, and the XOR
    // inverts that answer.
    return _mm256_xor_si256(_mm256_cmpeq_epi16(_mm256_max_epu16(y, limit), limit), _mm256_set1_epi16(-1));
}

// Every source answers a block's white pixels (16-bit lanes of all ones) from the
// intensities.
struct RowLimits {
    const uint16_t* at;
    QV_AVX2 __m256i white(__m256i y)
    {
        const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        // The source carries its own position, so white must be called once per block, in column
        // order.
        at += 16;
        return above(y, l);
    }
};

// The pattern index in float lanes: I levels + 32640.5 is below 2^24, so exact, and its
// product with 1 / 65280 is within 4e-6 of the true quotient, which lies at least 7e-6 from
// an integer: the truncation is the integer division's. The lit bit is then shifted out.
struct PatternBits {
    const uint32_t* lit;
    __m256 levels;
    QV_AVX2 __m256i bit(__m128i y, const uint32_t* lit8)
    {
        // The extra 0.5 keeps the quotient off whole numbers, so a reciprocal rounded slightly low
        // cannot pull an exact multiple down. A sum of 65280 becomes 65280.5 and truncates to 1;
        // 65279 becomes 65279.5 and truncates to 0.
        const __m256 n = _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(y)), levels),
                                       _mm256_set1_ps(kTop / 2 + 0.5f));
        const __m256i k = _mm256_cvttps_epi32(_mm256_mul_ps(n, _mm256_set1_ps(1.0f / kTop)));
        const __m256i bits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lit8));
        return _mm256_and_si256(_mm256_srlv_epi32(bits, k), _mm256_set1_epi32(1));
    }
    QV_AVX2 __m256i white(__m256i y)
    {
        const __m256i lo = bit(_mm256_castsi256_si128(y), lit), hi = bit(_mm256_extracti128_si256(y, 1), lit + 8);
        lit += 16;
        // The pack works within each 128-bit half and leaves the quarters as lo 0-3, hi 0-3, lo
        // 4-7, hi 4-7. The permutation 0xD8 swaps the middle two, which restores column order.
        const __m256i bits = _mm256_permute4x64_epi64(_mm256_packus_epi32(lo, hi), 0xD8);
        return _mm256_cmpeq_epi16(bits, _mm256_set1_epi16(1));
    }
};

// Lanes hold the fractions of the even columns of the block; each lane's gather gives the
// limits of its column and the next (see make_texel_pairs), which in memory order are the
// block's 16 limits in column order.
struct WalkLimits {
    __m256i u, v, step_u, step_v, low_du, low_dv;
    const uint32_t* pairs;
    QV_AVX2 __m256i white(__m256i y)
    {
        const __m256i low = _mm256_set1_epi32(kLowBits);
        const __m256i texel = _mm256_or_si256(_mm256_slli_epi32(_mm256_srli_epi32(v, kShift), kTextureBits),
                                              _mm256_srli_epi32(u, kShift));
        // Both terms are below 2^27, so their sum is below 2^28 and the shift leaves a carry of 0
        // or 1. A fraction three quarters through its texel plus a half-texel step carries 1.
        const __m256i carry_u = _mm256_srli_epi32(_mm256_add_epi32(_mm256_and_si256(u, low), low_du), kShift);
        const __m256i carry_v = _mm256_srli_epi32(_mm256_add_epi32(_mm256_and_si256(v, low), low_dv), kShift);
        // The bit layout must match the one make_texel_pairs fills. Texel row 3, column 7 with a
        // carry in u only gives 1024 + 3 * 32 + 7 = 1127.
        const __m256i index = _mm256_or_si256(texel, _mm256_or_si256(_mm256_slli_epi32(carry_u, 2 * kTextureBits),
                                                                     _mm256_slli_epi32(carry_v, 2 * kTextureBits + 1)));
        u = _mm256_add_epi32(u, step_u);
        v = _mm256_add_epi32(v, step_v);
        return above(y, _mm256_i32gather_epi32(reinterpret_cast<const int*>(pairs), index, 4));
    }
};

// Whole blocks of 16 pixels; answers how many pixels it did.
template <int32_t step, bool red_first, class Source>
QV_AVX2 int32_t threshold_blocks(uint8_t* p, int32_t n, Source& source)
{
    const BlockShuffles<step>& s = kShuffles<step>;
    const __m256i w_first = _mm256_set1_epi16(red_first ? 77 : 29), w_mid = _mm256_set1_epi16(150),
                  w_third = _mm256_set1_epi16(red_first ? 29 : 77);
    int32_t x = 0;
    // A block reads and writes exactly 16 * step bytes, so nothing past pixel n is touched. All
    // parts are loaded before the first store, since the results overwrite the same bytes.
    for (; x + 16 <= n; x += 16, p += 16 * step) {
        __m128i part[step];
        for (int32_t j = 0; j < step; ++j)
            part[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * j));
        __m256i channel[3];
        for (int32_t c = 0; c < 3; ++c) {
            __m128i bytes = _mm_shuffle_epi8(part[0], load16(s.gather[c][0]));
            for (int32_t j = 1; j < step; ++j)
                bytes = _mm_or_si128(bytes, _mm_shuffle_epi8(part[j], load16(s.gather[c][j])));
            channel[c] = _mm256_cvtepu8_epi16(bytes);
        }
        // Only the low 16 bits of each product are kept. That loses nothing, as the largest sum is
        // 65280, but the lanes must be treated as unsigned from here on.
        const __m256i y = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(channel[0], w_first),
                                                            _mm256_mullo_epi16(channel[1], w_mid)),
                                           _mm256_mullo_epi16(channel[2], w_third));
        const __m256i white = source.white(y);
        // Signed saturation keeps a lane of all ones, which is -1, as the byte 0xFF and zero as 0.
        // An unsigned pack would clamp -1 to 0 and lose the white pixels.
        const __m128i out = _mm_packs_epi16(_mm256_castsi256_si128(white), _mm256_extracti128_si256(white, 1));
        for (int32_t j = 0; j < step; ++j) {
            __m128i bytes = _mm_shuffle_epi8(out, load16(s.spread[j]));
            if constexpr (step == 4)
                bytes = _mm_blendv_epi8(bytes, part[j], load16(s.keep[j]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * j), bytes);
        }
    }
    return x;
}

// These three overloads carry the AVX2 target themselves, so the always_inline helpers can be
// inlined into them while the rest of the file keeps the baseline instruction set. They may run
// only after have_avx2 has answered true.
template <int32_t step, bool red_first>
__attribute__((target("avx2"))) int32_t threshold_blocks(uint8_t* p, int32_t n, const uint16_t* limits)
{
    RowLimits source{limits};
    return threshold_blocks<step, red_first>(p, n, source);
}

template <int32_t step, bool red_first>
__attribute__((target("avx2"))) int32_t threshold_blocks(uint8_t* p, int32_t n, const TexelWalk& walk)
{
    const __m256i even = _mm256_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14);
    const __m256i du = _mm256_set1_epi32(static_cast<int32_t>(walk.du)), dv = _mm256_set1_epi32(static_cast<int32_t>(walk.dv));
    // Lane i starts at column 2i, because each gathered entry answers for two columns. A block
    // covers 16 columns, so u and v then step by 16 du and 16 dv, modulo 2^32 like the scalar
    // walk.
    WalkLimits source{_mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(walk.u)), _mm256_mullo_epi32(even, du)),
                      _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(walk.v)), _mm256_mullo_epi32(even, dv)),
                      _mm256_slli_epi32(du, 4),
                      _mm256_slli_epi32(dv, 4),
                      _mm256_set1_epi32(static_cast<int32_t>(walk.du & kLowBits)),
                      _mm256_set1_epi32(static_cast<int32_t>(walk.dv & kLowBits)),
                      walk.pairs};
    return threshold_blocks<step, red_first>(p, n, source);
}

template <int32_t step, bool red_first>
__attribute__((target("avx2"))) int32_t threshold_blocks(uint8_t* p, int32_t n, const PatternRow& patterns)
{
    PatternBits source{patterns.lit, _mm256_set1_ps(static_cast<float>(patterns.levels))};
    return threshold_blocks<step, red_first>(p, n, source);
}

// Turns the run-time layout into template arguments once per row, so the block loop has no layout
// branches. Any step other than 3 is handled as 4.
template <class Limits>
int32_t blocks(uint8_t* p, int32_t n, ThresholdLayout layout, const Limits& limits)
{
    if (layout.step == 3)
        return layout.red_first ? threshold_blocks<3, true>(p, n, limits) : threshold_blocks<3, false>(p, n, limits);
    return layout.red_first ? threshold_blocks<4, true>(p, n, limits) : threshold_blocks<4, false>(p, n, limits);
}

bool have_avx2()
{
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

}  // namespace

void walk_limits(TexelWalk walk, int32_t n, uint16_t* out)
{
    for (int32_t x = 0; x < n; ++x, walk.u += walk.du, walk.v += walk.dv)
        out[x] = walk.texture[(walk.v >> kShift) << kTextureBits | (walk.u >> kShift)];
}

// Fills 4 carry combinations times 1024 texels. The neighbour is built into each entry, so a table
// fits only the du and dv it was made with and must be rebuilt when either changes.
void make_texel_pairs(const uint16_t* texture, uint32_t du, uint32_t dv, uint32_t* pairs)
{
    constexpr uint32_t side = 1u << kTextureBits, wrap = side - 1;
    const uint32_t step_u = du >> kShift, step_v = dv >> kShift;
    for (uint32_t carry = 0; carry < 4; ++carry)
        for (uint32_t iv = 0; iv < side; ++iv)
            for (uint32_t iu = 0; iu < side; ++iu) {
                // The mask wraps the neighbour around the texture's edge: from column 30, a whole
                // step of 3 plus a carry gives 34 & 31 = 2.
                const uint32_t nu = (iu + step_u + (carry & 1)) & wrap, nv = (iv + step_v + (carry >> 1)) & wrap;
                pairs[carry << (2 * kTextureBits) | iv << kTextureBits | iu] =
                    texture[iv << kTextureBits | iu] | static_cast<uint32_t>(texture[nv << kTextureBits | nu]) << 16;
            }
}

namespace {

// The pixels the AVX2 blocks did (none without AVX2).
template <class Source>
int32_t vector_blocks(uint8_t* row, int32_t n, ThresholdLayout layout, const Source& source)
{
#ifdef QV_THRESHOLD_BLOCKS
    if (have_avx2())
        return blocks(row, n, layout, source);
#endif
    return 0;
}

}  // namespace

void threshold_bytes(uint8_t* row, int32_t n, ThresholdLayout layout, const uint16_t* limits)
{
    // The blocks do a multiple of 16 pixels. For n = 100 that is 96, and the scalar code does the
    // last 4; without AVX2 it starts at 0 and does them all.
    const int32_t done = vector_blocks(row, n, layout, limits);
    threshold_plain(row + static_cast<size_t>(done) * layout.step, n - done, layout, limits + done);
}

void threshold_bytes(uint8_t* row, int32_t n, ThresholdLayout layout, const TexelWalk& walk)
{
    const int32_t done = vector_blocks(row, n, layout, walk);
    // The scalar rest reads the texture and the blocks read pairs, so both tables must hold the
    // same limits. The start is moved on by the finished columns, wrapping as the walk does.
    TexelWalk rest = walk;
    rest.u += walk.du * static_cast<uint32_t>(done);
    rest.v += walk.dv * static_cast<uint32_t>(done);
    walk_threshold_plain(row + static_cast<size_t>(done) * layout.step, n - done, layout, rest);
}

void pattern_bytes(uint8_t* row, int32_t n, ThresholdLayout layout, const PatternRow& patterns)
{
    const int32_t done = vector_blocks(row, n, layout, patterns);
    PatternRow rest = patterns;
    // The pattern words are per column and must move on together with the pixels; levels holds for
    // the whole row.
    rest.lit += done;
    pattern_plain(row + static_cast<size_t>(done) * layout.step, n - done, layout, rest);
}

}  // namespace qvt::process
