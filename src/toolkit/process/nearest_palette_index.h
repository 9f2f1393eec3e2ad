// The palette index nearest to a colour, for operations that work on the colours of a
// palette bitmap and write back indexes. Colours are looked up at 6 bits per channel: each
// of the 2^18 cells keeps the entry nearest to its centre, found the first time it is used.
#pragma once

#include <cstdint>
#include <vector>

#include "qvplatform/qvp_types.h"

namespace qvt::process {

class NearestPaletteIndex {
public:
    NearestPaletteIndex(const QVRGBQUAD* palette, uint32_t count);
    uint8_t find(uint32_t r, uint32_t g, uint32_t b);

private:
    const QVRGBQUAD* palette_;
    uint32_t count_;
    std::vector<int16_t> cells_;
};

}  // namespace qvt::process
