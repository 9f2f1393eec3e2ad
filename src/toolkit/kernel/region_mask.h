// A bitmap's region: a 1-bit mask over the stored pixels (rows top-down, most significant
// bit first) with the bounds of its set pixels. Kernel-owned through the record's region
// field; the display library reads it out and sets it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

struct RegionMask {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;                 // bytes per mask row
    QVRECT bounds{0, 0, 0, 0};          // of the set pixels; empty when none is set
    std::vector<uint8_t> bits;

    RegionMask(int32_t w, int32_t h) : width(w), height(h), stride((w + 7) / 8), bits(static_cast<size_t>(stride) * h) {}

    bool test(int32_t x, int32_t y) const { return (bits[static_cast<size_t>(y) * stride + (x >> 3)] >> (7 - (x & 7))) & 1; }
    void set(int32_t x, int32_t y) { bits[static_cast<size_t>(y) * stride + (x >> 3)] |= uint8_t(0x80u >> (x & 7)); }
    uint8_t* row(int32_t y) { return bits.data() + static_cast<size_t>(y) * stride; }
    const uint8_t* row(int32_t y) const { return bits.data() + static_cast<size_t>(y) * stride; }
    // Recomputes `bounds` from the bits.
    void update_bounds();
};

inline RegionMask* region_of(const QvBitmap& b) { return reinterpret_cast<RegionMask*>(static_cast<uintptr_t>(b.region)); }
// Attaches `mask` (or none) to the bitmap, freeing the region it had.
void attach_region(QvBitmap& b, std::unique_ptr<RegionMask> mask);

}  // namespace qvt
