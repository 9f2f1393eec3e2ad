// The row loops of block transfers: one raster operation over a run of pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/raster.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::gdi {

constexpr uint32_t RopTable(DWORD rop) { return (rop >> 16) & 0xFF; }
constexpr bool RopUsesSource(uint32_t t) { return (((t >> 2) ^ t) & 0x33) != 0; }
constexpr bool RopUsesPattern(uint32_t t) { return (((t >> 4) ^ t) & 0x0F) != 0; }

// dst[i] = rop(pattern at (x0 + i, y), src[i], dst[i]) for i < count; src may be null when
// the operation does not read it, pattern may be null when it does not read that.
void RopRow(uint32_t* dst, const uint32_t* src, int count, uint32_t table, const Fill* pattern, int x0, int y);

}  // namespace qvp::gdi

namespace qvp::gdi {

// Sampling maps and extents shared by the transfers (blit.cpp).
std::vector<int> AxisMap(int s0, int ssize, int dsize, bool mirror, int first, int count);
void ValidRange(const std::vector<int>& map, int limit, int* lo, int* hi);
void Normalise(int pos, int extent, int* start, int* size, bool* mirrored);

}  // namespace qvp::gdi
QVP_EXPORT_END
