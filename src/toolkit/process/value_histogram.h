// One histogram of every red, green and blue value of a bitmap over its channel space
// (grey: the levels; palette: the colours of the pixels), for histogram contrast.
#pragma once

#include <cstdint>
#include <vector>

#include "qvtoolkit/qvbitmap.h"

namespace qvt::process {

// counts gets M + 1 entries. Reports progress from 0 to last_percent; QV_ERR_USER_ABORT.
[[nodiscard]] int32_t value_histogram(const QvBitmap& b, std::vector<uint64_t>& counts,
                                      int32_t last_percent);

// The smallest value with more than `fraction` of the samples at or below it, and the
// largest with more than `fraction` at or above it.
void histogram_range(const std::vector<uint64_t>& counts, double fraction, uint32_t& low,
                     uint32_t& high);

}  // namespace qvt::process
