// The palette editor's orderings of its edited colours: a bubble sort that swaps two
// neighbours only when the later one's key is smaller, so equal keys keep their order and
// the result is ascending. Keys: RGB (red × 65536 + green × 256 + blue), HSB (hue, then
// saturation, then brightness), or one HSB component, with HSB from the dialog kernel's
// RGB to HSB conversion. The sorted colours come back packed with the top byte 0.
#pragma once

#include <cstdint>
#include <span>

#include "qvdlg/color/color_models.h"

namespace qvdlg::palette {

enum class SortKey { rgb, hsb, hue, saturation, brightness };

void SortColors(std::span<uint32_t> colors, SortKey key,
                const color::ColorConverter& convert = color::ColorConverter());

// Entry i swapped with entry count − 1 − i for i below count ÷ 2 (top bytes kept).
void ReverseColors(std::span<uint32_t> colors);

}  // namespace qvdlg::palette
