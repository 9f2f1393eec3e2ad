// Where the value controls find their resources (the library's module: number entry
// templates, drag cursors, the unit template 751), and their dialog-unit conversion.
#pragma once

#include "platform/types.h"

namespace qvdlg {

// The library's resource module.
qvp::HINSTANCE ValueControlResources();

// Horizontal / vertical dialog units to pixels through the library's unit template 751
// ("MS Sans Serif" 8 pt): MulDiv(units, mapped 50-unit extent, 50).
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

}  // namespace qvdlg
