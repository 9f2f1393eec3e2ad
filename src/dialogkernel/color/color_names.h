// Names for packed colours, from the CSS named colours.
#pragma once

#include <cstdint>
#include <string_view>

namespace qvdk {

// The name of the named colour nearest to `color` (0x00BBGGRR, top byte ignored) by
// Euclidean RGB distance, when that distance is at most `max_distance`; an empty view
// otherwise. Ties go to the earlier table entry.
std::u8string_view ColorName(uint32_t color, int32_t max_distance);

}  // namespace qvdk
