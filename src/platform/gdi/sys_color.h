// System colours: a light classic scheme, replaceable for tests (SetSysColors).
#pragma once

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

COLORREF GetSysColor(int index);          // 0 for an unknown index
HBRUSH GetSysColorBrush(int index);       // a stock-like brush, never deleted; 0 for an unknown index
BOOL SetSysColors(int count, const int* indexes, const COLORREF* colors);  // brushes follow
void ResetSysColors();                    // back to the built-in scheme

}  // namespace qvp
QVP_EXPORT_END
