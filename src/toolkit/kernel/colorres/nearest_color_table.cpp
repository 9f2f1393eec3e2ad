/*
 * Maps rows of 8-bit colour to palette indexes through a two-level table that is filled cell by
 * cell as colours turn up. An entry of coarse_ holds the byte offset in fine_ of a 64-byte block,
 * which holds the nearest index for each colour of a 4 x 4 x 4 cube. find_row lets vector_row map
 * as many pixels as it can, eight at a time, and does the rest singly. Both ways share the same
 * tables, so the bit layout that fill_cell writes must match the one map_blocks computes.
 */
#include "toolkit/kernel/colorres/nearest_color_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include <emmintrin.h>

#if defined(__x86_64__)
#include <immintrin.h>
// This only compiles the AVX2 path in; have_avx2 decides at run time whether the processor may
// enter it.
#define QV_TABLE_AVX2 1
#endif

#include "toolkit/kernel/kernel_state.h"

namespace qvt {

namespace {

constexpr uint32_t kCells = 32768;       // of 8 x 8 x 8 colours
constexpr uint32_t kBlocks = kCells * 8; // of 4 x 4 x 4 colours
constexpr uint32_t kBlockBytes = 64;
// 262144 offsets of 4 bytes take 1 MiB. The fine part behind them is about 16 MiB at worst, so its
// byte offsets fit in 32 bits and stay clear of the all-ones mark of an unfilled entry.
constexpr size_t kCoarseBytes = size_t{kBlocks} * sizeof(uint32_t);
// The 256 blocks of one index, every block of its own at worst, and 4 bytes that a
// vector lookup reads at once past the last.
constexpr size_t kFineBytes = size_t{256 + kBlocks} * kBlockBytes + 4;

// Per colour of the cell at lo (r, g, b: 64 r, 8 g, 1 b apart): squared distance << 8 | index
// of its nearest candidate; the least key is the nearest entry, the lowest index among
// equals. A squared distance is a sum of one part per (r, g) pair of the cell and one per
// b, so the loop over a pair's eight colours is an add and a minimum, vectorised.
__attribute__((always_inline)) inline void keys_of(const int32_t lo[3], const uint8_t* candidates, uint32_t n,
                                                   const int32_t* red, const int32_t* green, const int32_t* blue, int32_t* keys)
{
    // A real key is at most 3 * 255 * 255 << 8 | 255, far below INT32_MAX, so the first candidate
    // replaces every start value.
    std::fill(keys, keys + 512, INT32_MAX);
    for (uint32_t k = 0; k < n; ++k) {
        const int32_t index = candidates[k];
        const int32_t dr = lo[0] - red[index], dg = lo[1] - green[index], db = lo[2] - blue[index];
        int32_t blue_part[8];
        // The index goes into the blue part alone. The red and green part has zeros in its low
        // byte, so adding the two leaves the index whole: squared parts 4 and 9 for index 7 give
        // 1024 + 2311 = 3335, which is 13 << 8 | 7.
        for (int32_t b = 0; b < 8; ++b)
            blue_part[b] = (db + b) * (db + b) << 8 | index;
        for (int32_t rg = 0; rg < 64; ++rg) {
            const int32_t er = dr + (rg >> 3), eg = dg + (rg & 7);
            const int32_t red_green = (er * er + eg * eg) << 8;
            int32_t* pair = keys + 8 * rg;
            for (int32_t b = 0; b < 8; ++b)
                pair[b] = std::min(pair[b], red_green + blue_part[b]);
        }
    }
}

void plain_keys(const int32_t lo[3], const uint8_t* candidates, uint32_t n, const int32_t* red, const int32_t* green,
                const int32_t* blue, int32_t* keys)
{
    keys_of(lo, candidates, n, red, green, blue, keys);
}

#ifdef QV_TABLE_AVX2
// The same loop inlined into a function with the AVX2 target, so that it can be compiled to wider
// vectors. It may run only after have_avx2 has said yes; the keys are the same as those of
// plain_keys.
__attribute__((target("avx2"))) void avx2_keys(const int32_t lo[3], const uint8_t* candidates, uint32_t n, const int32_t* red,
                                               const int32_t* green, const int32_t* blue, int32_t* keys)
{
    keys_of(lo, candidates, n, red, green, blue, keys);
}
bool have_avx2()
{
    // Asked once and kept, since vector_row checks it for every row.
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

void nearest_keys(const int32_t lo[3], const uint8_t* candidates, uint32_t n, const CellCandidates& entries, int32_t* keys)
{
#ifdef QV_TABLE_AVX2
    if (have_avx2()) {
        avx2_keys(lo, candidates, n, entries.red(), entries.green(), entries.blue(), keys);
        return;
    }
#endif
    plain_keys(lo, candidates, n, entries.red(), entries.green(), entries.blue(), keys);
}

}  // namespace

NearestColorTable::NearestColorTable(const ColorTable& table)
    : candidates_(table), block_(kernel_state().blocks.acquire(kCoarseBytes + kFineBytes, false))
{
    // The destructor does not run when the constructor throws, so release is never called for a
    // block that was not obtained.
    if (block_.data == nullptr)
        throw std::bad_alloc();
    coarse_ = reinterpret_cast<uint32_t*>(block_.data);
    fine_ = block_.data + kCoarseBytes;
    // Every entry needs the mark before the first lookup, as it alone tells that a cell has yet to
    // be filled. The fine part needs no clearing: a block is written before an entry points to it.
    std::fill(coarse_, coarse_ + kBlocks, kUnfilled);
    // Block i holds index i 64 times, at offset i * 64. Any cube with a single nearest entry can
    // point here instead of taking a block of its own; blocks with mixed indexes are appended from
    // offset 16384 on.
    for (uint32_t i = 0; i < 256; ++i)
        std::memset(fine_ + i * kBlockBytes, static_cast<int>(i), kBlockBytes);
    fine_used_ = 256 * kBlockBytes;
}

NearestColorTable::~NearestColorTable() { kernel_state().blocks.release(block_); }

void NearestColorTable::find_row(const uint8_t* rgb, int32_t width, const int32_t offsets[8], bool blue_first, uint8_t* indexes)
{
    // Levels -128 .. 383 (a channel plus an offset of at most half the range) clamped by table.
    static const auto clamped = [] {
        std::array<uint8_t, 512> t{};
        for (int32_t v = 0; v < 512; ++v)
            t[static_cast<size_t>(v)] = static_cast<uint8_t>(std::clamp(v - 128, 0, 255));
        return t;
    }();
    // Moved by 128 so that a negative sum is a valid subscript. Offsets must stay within -128 ..
    // 128: level 250 with offset 20 reads element 398 of the array, which holds 255.
    const uint8_t* clamp = clamped.data() + 128;
    const int32_t red = blue_first ? 2 : 0, blue = 2 - red;
    // The count done is a multiple of 8, possibly 0, and the loop below goes on from there. As x
    // still counts from the row's start, x & 7 picks the same threshold column as the vector lanes
    // did.
    const int32_t done = vector_row(rgb, width, offsets, blue_first, indexes);
    rgb += 3 * done;
    for (int32_t x = done; x < width; ++x, rgb += 3) {
        const int32_t t = offsets[x & 7];
        indexes[x] = find(clamp[rgb[red] + t], clamp[rgb[1] + t], clamp[rgb[blue] + t]);
    }
}

// Fills all eight coarse entries of a cell at once, so one unfilled entry means that the whole
// cell is unfilled. It must run at most once per cell: the fine part has room for each block once,
// and a second run would append blocks again.
void NearestColorTable::fill_cell(uint32_t cell)
{
    // The cell number is r >> 3, g >> 3 and b >> 3 in five bits each; lo is the cell's darkest
    // colour. Cell 1057 is 1, 1, 1 and starts at 8, 8, 8.
    const int32_t lo[3] = {static_cast<int32_t>(cell >> 10) << 3, static_cast<int32_t>(cell >> 5 & 31) << 3,
                           static_cast<int32_t>(cell & 31) << 3};
    uint8_t candidates[256];
    const uint32_t n = candidates_.of_cell(cell, candidates, nullptr);
    uint32_t* coarse = coarse_ + cell * 8;
    // A lone candidate is nearest to all 512 colours, so no distances are needed and the eight
    // entries share its uniform block.
    if (n == 1) {
        std::fill(coarse, coarse + 8, candidates[0] * kBlockBytes);
        return;
    }
    int32_t keys[512];
    nearest_keys(lo, candidates, n, candidates_, keys);
    // The cell's eight blocks: a shared block where one entry is nearest to all 64 colours.
    // A block's colours lie in runs of four keys (one r, g and four b).
    for (uint32_t sub = 0; sub < 8; ++sub) {
        // The bits of sub choose the upper half of r, g and b. Sub 5 is the upper half of r and b:
        // 256 + 4 = 260, the key of r 4, g 0, b 4 in the cell.
        const int32_t* first = keys + ((sub >> 2) << 8 | (sub >> 1 & 1) << 5 | (sub & 1) << 2);
        alignas(16) uint8_t bytes[kBlockBytes];
        const __m128i low = _mm_set1_epi32(255);
        for (uint32_t run = 0; run < 16; run += 4) {
            __m128i four[4];
            for (uint32_t k = 0; k < 4; ++k) {
                // Run 6 is r 1, g 2 in the block: 64 + 16 = 80 keys on. Its four indexes land at
                // bytes 24 to 27, that is r << 4 | g << 2 | b, the place that map_blocks looks up.
                const uint32_t at = (run + k) >> 2 << 6 | ((run + k) & 3) << 3;
                four[k] = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + at)), low);
            }
            // The mask has left values of 0 .. 255, so neither packing step saturates and the
            // order is kept.
            const __m128i words = _mm_packus_epi16(_mm_packs_epi32(four[0], four[1]), _mm_packs_epi32(four[2], four[3]));
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes + 4 * run), words);
        }
        const __m128i one = _mm_set1_epi8(static_cast<char>(bytes[0]));
        __m128i same = _mm_set1_epi8(-1);
        for (uint32_t i = 0; i < kBlockBytes; i += 16)
            same = _mm_and_si128(same, _mm_cmpeq_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes + i)), one));
        if (_mm_movemask_epi8(same) == 0xFFFF) {
            coarse[sub] = bytes[0] * kBlockBytes;
            continue;
        }
        // Appended blocks are never moved or changed, so offsets already stored in coarse_ stay
        // valid.
        std::memcpy(fine_ + fine_used_, bytes, kBlockBytes);
        coarse[sub] = fine_used_;
        fine_used_ += kBlockBytes;
    }
}

#ifdef QV_TABLE_AVX2

namespace {

#define QV_AVX2 __attribute__((target("avx2"), always_inline)) inline

// One channel of eight pixels (24 bytes, the dwords 0-3 and 3-6 in the two halves) as
// 32-bit lanes: byte 3 * i + channel of each half.
QV_AVX2 __m256i channel(__m256i halves, int32_t c)
{
    // The shuffle works within each half, where four pixels start at byte 0; a -1 selector writes
    // a zero and so widens the byte to 32 bits.
    const auto at = [c](int32_t i) { return static_cast<char>(3 * i + c); };
    const __m128i pick = _mm_setr_epi8(at(0), -1, -1, -1, at(1), -1, -1, -1, at(2), -1, -1, -1, at(3), -1, -1, -1);
    return _mm256_shuffle_epi8(halves, _mm256_broadcastsi128_si256(pick));
}

template <bool kOffsets>
__attribute__((target("avx2"))) int32_t map_blocks(const uint8_t* rgb, int32_t width, const int32_t offsets[8], bool blue_first,
                                                   uint8_t* indexes, NearestColorTable& table, const uint32_t* coarse,
                                                   const uint8_t* const& fine)
{
    // Lane i belongs to pixel x + i. As x advances by 8 from 0, this is the offset that x & 7
    // selects in find_row.
    const __m256i offset = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets));
    // Dword 3 goes into both halves, since bytes 12 to 15 begin pixel 4: the upper half then
    // starts at a pixel just as the lower one does.
    const __m256i halves_of = _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6);
    const __m256i top = _mm256_set1_epi32(255), zero = _mm256_setzero_si256();
    const __m256i low_bytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                               0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const int32_t red = blue_first ? 2 : 0, blue = 2 - red;
    int32_t x = 0;
    // 32 bytes are read for 24: the last block stops short of the row's end.
    for (; x + 8 <= width && 3 * x + 32 <= 3 * width; x += 8) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgb + 3 * x));
        const __m256i halves = _mm256_permutevar8x32_epi32(bytes, halves_of);
        __m256i r = channel(halves, red), g = channel(halves, 1), b = channel(halves, blue);
        if constexpr (kOffsets) {
            r = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(r, offset), zero), top);
            g = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(g, offset), zero), top);
            b = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(b, offset), zero), top);
        }
        // NearestColorTable::block_of and in_block, lane by lane.
        const __m256i high = _mm256_set1_epi32(0xF8), four = _mm256_set1_epi32(4), three = _mm256_set1_epi32(3);
        // Cell number times 8 plus sub. For r 12, g 0, b 5 this is 8192 | 4 | 1 = 8197, entry 5 of
        // cell 1024, and the place below is 1.
        const __m256i at = _mm256_or_si256(
            _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(r, high), 10), _mm256_slli_epi32(_mm256_and_si256(g, high), 5)),
            _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(b, high), _mm256_and_si256(r, four)),
                            _mm256_or_si256(_mm256_srli_epi32(_mm256_and_si256(g, four), 1), _mm256_srli_epi32(_mm256_and_si256(b, four), 2))));
        const __m256i place = _mm256_or_si256(
            _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(r, three), 4), _mm256_slli_epi32(_mm256_and_si256(g, three), 2)),
            _mm256_and_si256(b, three));
        __m256i start = _mm256_i32gather_epi32(reinterpret_cast<const int*>(coarse), at, 4);
        // The comparison with -1 relies on kUnfilled having all bits set.
        const __m256i unfilled = _mm256_cmpeq_epi32(start, _mm256_set1_epi32(-1));
        if (__builtin_expect(!_mm256_testz_si256(unfilled, unfilled), 0)) {
            alignas(32) uint32_t lanes[8];
            // Lanes may share a cell, so each entry is read again before the call, as an earlier
            // lane may have filled it. The call is made for the filling and its result dropped;
            // the cell's lowest colour will do, because all eight blocks are filled together. The
            // second gather then picks up real offsets.
            _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), at);
            for (const uint32_t a : lanes)
                if (coarse[a] == NearestColorTable::kUnfilled)
                    table.find(static_cast<int32_t>(a >> 10 & 0xF8), static_cast<int32_t>(a >> 5 & 0xF8), static_cast<int32_t>(a & 0xF8));
            start = _mm256_i32gather_epi32(reinterpret_cast<const int*>(coarse), at, 4);
        }
        // Scale 1 makes the sums byte offsets. Each lane loads four bytes, of which only the
        // lowest is its pixel's index; the shuffle gathers these at the bottom of each half, and
        // dwords 0 and 4 hold pixels 0-3 and 4-7.
        const __m256i found = _mm256_i32gather_epi32(reinterpret_cast<const int*>(fine), _mm256_add_epi32(start, place), 1);
        const __m256i packed = _mm256_shuffle_epi8(found, low_bytes);
        const uint64_t eight = static_cast<uint32_t>(_mm256_extract_epi32(packed, 0)) |
                               static_cast<uint64_t>(static_cast<uint32_t>(_mm256_extract_epi32(packed, 4))) << 32;
        std::memcpy(indexes + x, &eight, sizeof eight);
    }
    return x;
}

}  // namespace

int32_t NearestColorTable::vector_row(const uint8_t* rgb, int32_t width, const int32_t offsets[8], bool blue_first, uint8_t* indexes)
{
    if (!have_avx2())
        return 0;
    // With offsets of zero the sums cannot leave 0 .. 255, so the adding and clamping are left out
    // without changing the result.
    const bool moved = std::any_of(offsets, offsets + 8, [](int32_t t) { return t != 0; });
    return moved ? map_blocks<true>(rgb, width, offsets, blue_first, indexes, *this, coarse_, fine_)
                 : map_blocks<false>(rgb, width, offsets, blue_first, indexes, *this, coarse_, fine_);
}

#else

// Zero pixels done: find_row then maps the entire row one pixel at a time.
int32_t NearestColorTable::vector_row(const uint8_t*, int32_t, const int32_t*, bool, uint8_t*) { return 0; }

#endif

}  // namespace qvt
