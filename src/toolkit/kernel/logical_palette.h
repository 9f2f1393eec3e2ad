// Between colour tables and the windowing layer's logical palettes.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"
#include "toolkit/kernel/colorres/color_table.h"

namespace qvt {

// A new logical palette holding `count` entries (1..256); 0 when it cannot be made.
QVHPALETTE make_logical_palette(const QVRGBQUAD* entries, uint32_t count);
// Reads up to `max_entries` of a logical palette (all when `wanted` is 0, else `wanted`).
// QV_ERR_BAD_HANDLE when the handle names no palette.
[[nodiscard]] int32_t read_logical_palette(QVHPALETTE palette, uint32_t wanted, uint32_t max_entries, ColorTable& out);

}  // namespace qvt
