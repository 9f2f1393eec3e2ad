// The palette entries that can be nearest to some colour of an 8 x 8 x 8 cell of the colour
// cube, for the inverse colour maps: every entry that is nearest somewhere in the cell (the
// lowest index among equals), and few others. A cell's entries are sought among those of
// its 32 x 32 x 32 region, found once per region from the whole palette.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/kernel/colorres/color_table.h"

namespace qvt {

class CellCandidates {
public:
    explicit CellCandidates(const ColorTable& table);

    // Of the cell (r >> 3 << 10 | g >> 3 << 5 | b >> 3): the entries in rising index order
    // and the squared distance of each to the cell; answers how many (at least 1).
    uint32_t of_cell(uint32_t cell, uint8_t* indexes, int32_t* distances);

    // The entries' levels, one channel per array (an empty table is one black entry).
    const int32_t* red() const { return all_.r; }
    const int32_t* green() const { return all_.g; }
    const int32_t* blue() const { return all_.b; }

private:
    // Entries in rising index order, one channel per array, so that a pass over them vectorises.
    struct Set {
        uint32_t count = 0;
        uint8_t index[256];
        int32_t r[256], g[256], b[256];
    };

    // The entries of `from` that can be nearest to a colour of the cube [lo, lo + side)^3.
    static void narrow(const Set& from, const int32_t lo[3], int32_t side, Set& to, int32_t* distances);
    // narrow's body, compiled for the plain processor and for AVX2 (the same integers either way).
    __attribute__((always_inline)) static inline void narrow_body(const Set& from, const int32_t lo[3], int32_t side, Set& to,
                                                                  int32_t* distances);
    static void narrow_plain(const Set& from, const int32_t lo[3], int32_t side, Set& to, int32_t* distances);
#if defined(__x86_64__)
    __attribute__((target("avx2"))) static void narrow_avx2(const Set& from, const int32_t lo[3], int32_t side, Set& to,
                                                            int32_t* distances);
#endif

    Set all_;
    std::vector<int32_t> region_set_;  // per region: its set in regions_, -1 before first use
    std::vector<std::unique_ptr<Set>> regions_;
};

}  // namespace qvt
