// The six built-in source palettes of the palette editor, by the item data of their entry in
// the source combo box: 1 grey scale (256), 2 uniform cube (216, white first), 3 cube and
// pastels (256), 4 hue shades (253), 5 standard (256), 6 spectrum (256). Colours are packed
// 0x00BBGGRR with the top byte 0.
#pragma once

#include <cstdint>
#include <vector>

namespace qvdlg::palette {

inline constexpr uint32_t kGrayScalePalette = 1, kUniformCubePalette = 2, kCubePastelsPalette = 3,
                          kHueShadesPalette = 4, kStandardPalette = 5, kSpectrumPalette = 6;
inline constexpr uint32_t kCallersPalette = 100;

// The colours of built-in palette `data` (1 … 6); empty for any other number.
std::vector<uint32_t> BuiltInSourcePalette(uint32_t data);

}  // namespace qvdlg::palette
