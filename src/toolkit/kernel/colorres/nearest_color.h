// Exact nearest palette colour (squared RGB distance, the lowest index among equals) at a
// few vector operations per pixel: an inverse colour map over 32 x 32 x 32 cells, each
// holding the palette entries that can be nearest to some colour inside it, closest to the
// cell first, four at a time (the first four in the map itself: they answer most pixels
// without a branch). Four more are searched only while their lower bound of the distance
// does not exceed the best found. Cells are filled on first use; the map stays small (256
// KiB, the colours gathered from a 2 KiB table) so that it lives in the cache however the
// colours jump.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "toolkit/kernel/colorres/cell_candidates.h"
#include "toolkit/kernel/colorres/color_table.h"

namespace qvt {

class NearestColor {
public:
    explicit NearestColor(const ColorTable& table);

    // r, g, b in 0 .. 255.
    uint8_t find(int32_t r, int32_t g, int32_t b) { return static_cast<uint8_t>(find(_mm_setr_epi32(r, g, b, 0))); }

    // rgb: 32-bit lanes r, g, b, 0, each in 0 .. 255.
    __attribute__((always_inline)) uint32_t find(__m128i rgb)
    {
        // (r >> 3) << 10 | (g >> 3) << 5 | b >> 3 from the lanes, by one multiply-add.
        const __m128i levels = _mm_packs_epi32(rgb, rgb);  // 16-bit r, g, b, 0, r, g, b, 0
        const __m128i parts = _mm_madd_epi16(_mm_srli_epi16(levels, 3), _mm_setr_epi16(1024, 32, 1, 0, 1024, 32, 1, 0));
        const auto cell = static_cast<uint32_t>(_mm_cvtsi128_si32(parts) + _mm_cvtsi128_si32(_mm_srli_si128(parts, 4)));
        Quad first = cells_[cell];
        if (first.next_bound < 0)
            first = build_cell(cell);
        const __m128i rg = _mm_shuffle_epi32(levels, 0x00), b0 = _mm_shuffle_epi32(levels, 0x55);
        int32_t best = least_key(first.indexes, rg, b0);
        if (first.next_bound < best)
            best = search_on(cell, best, rg, b0);
        return static_cast<uint32_t>(best & 255);
    }

    // The entry's r, g, b, 0 as floats (for error arithmetic), and as 8-bit levels.
    const float* levels(uint32_t index) const { return levels_[index]; }
    const int16_t* color(uint8_t index) const { return colors_[index]; }

private:
    // Four candidates' indexes (a byte each) and the least key the candidates after them can
    // have: the next four's bound << 8, or INT32_MAX after the last (-1: the cell is not built).
    struct Quad {
        uint32_t indexes;
        int32_t next_bound;
    };

    // Keys of distance and index: the least key is the nearest entry, the lowest index among equals.
    __attribute__((always_inline)) int32_t least_key(uint32_t indexes, __m128i rg, __m128i b0) const
    {
        // Each entry as 16-bit r, g, b, index: gathered into (r, g) pairs and (b, index) pairs.
        const __m128i c0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed_[indexes & 255]));
        const __m128i c1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed_[indexes >> 8 & 255]));
        const __m128i c2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed_[indexes >> 16 & 255]));
        const __m128i c3 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed_[indexes >> 24]));
        const __m128i c01 = _mm_unpacklo_epi32(c0, c1), c23 = _mm_unpacklo_epi32(c2, c3);
        const __m128i entry_rg = _mm_unpacklo_epi64(c01, c23), entry_bi = _mm_unpackhi_epi64(c01, c23);
        const __m128i drg = _mm_sub_epi16(rg, entry_rg);
        const __m128i db = _mm_sub_epi16(b0, _mm_and_si128(entry_bi, _mm_set1_epi32(0xFFFF)));
        const __m128i d = _mm_add_epi32(_mm_madd_epi16(drg, drg), _mm_madd_epi16(db, db));
        __m128i key = _mm_or_si128(_mm_slli_epi32(d, 8), _mm_srli_epi32(entry_bi, 16));
        key = min32(key, _mm_shuffle_epi32(key, 0x4E));
        key = min32(key, _mm_shuffle_epi32(key, 0xB1));
        return _mm_cvtsi128_si32(key);
    }
    static __m128i min32(__m128i a, __m128i b)
    {
        const __m128i a_greater = _mm_cmpgt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(a_greater, b), _mm_andnot_si128(a_greater, a));
    }
    int32_t search_on(uint32_t cell, int32_t best, __m128i rg, __m128i b0) const;
    Quad build_cell(uint32_t cell);

    alignas(16) float levels_[256][4];
    alignas(16) int16_t packed_[256][4];  // r, g, b, index
    int16_t colors_[256][3];
    CellCandidates candidates_;
    std::vector<Quad> cells_;          // per cell: its first four candidates
    std::vector<int32_t> more_;        // per cell: where its further candidates start in more_quads_
    std::vector<Quad> more_quads_;
};

}  // namespace qvt
