// Device contexts over window surfaces (internal side of GetDC/BeginPaint).
#pragma once

#include "platform/core/window_internal.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::detail {

// A DC for the client area (client = true) or the whole window of `r`, clipped to what is
// visible, to `clipLocal` (coordinates of the same area; null: no further clip), and away
// from children (clipChildren) and overlapping siblings above. Null for a window without a
// top-level surface. `excludeClient` keeps a window DC off the client area (WM_NCPAINT).
HDC MakeWindowDC(WindowRecord* r, bool client, const RECT* clipLocal, bool clipChildren, bool excludeClient = false);
// Releases a DC made above and presents what it covered. False when `dc` is not one of them.
bool ReleaseWindowDC(HWND hwnd, HDC dc);

}  // namespace qvp::detail
QVP_EXPORT_END
