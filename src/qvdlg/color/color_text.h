// The text forms of a colour: the colour list's cell tip and the palette editor's three
// readouts (RGB, HTML, index), the latter formatted from the dialog kernel's texts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "qvplatform/qvp_types.h"

namespace qvdlg::color {

// "RGB: r, g, b" with the colour's red, green and blue.
std::string CellTipText(QVCOLORREF color);

// Kernel text numbers of the readouts.
namespace readout {
inline constexpr int kRgbCaption = 108, kHtmlCaption = 109, kIndexCaption = 110;
inline constexpr int kHtmlFormat = 111, kRgbFormat = 112, kIndexFormat = 113;
}  // namespace readout

struct PaletteReadouts {
    std::string rgb, html, index;  // UTF-8
};
// With a colour: texts 112 (red, green, blue), 111 (red, green, blue) and 113 (index);
// without one the captions 108, 109 and 110.
PaletteReadouts FormatReadouts(std::optional<QVCOLORREF> color, int32_t index);

// Formats integers into a text that a host may have replaced: only integer conversions
// (%d, %i, %u, %x, %X with flags, width and precision) take the arguments in order, "%%"
// is a percent sign, and anything else is copied as it stands, so a replaced text can never
// make the formatting read what was not passed.
std::string FormatIntegers(const std::string& format, std::initializer_list<int32_t> args);

}  // namespace qvdlg::color
