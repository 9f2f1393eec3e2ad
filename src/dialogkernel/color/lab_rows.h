// Lab to RGB for many colours at once, with the same results as LabToRgb: the same
// formulas in the same order, and the sRGB companding (a pow per channel) replaced by a
// search in the table of the linear values at which each 8-bit result begins.
#pragma once

#include "dialogkernel/color/color_values.h"

namespace qvdk {

Rgb LabToRgbFast(Lab lab);

}  // namespace qvdk
