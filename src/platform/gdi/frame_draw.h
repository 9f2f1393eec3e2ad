// Three-dimensional edges, frame controls and focus rectangles in system colours.
#pragma once

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Outer border: raised = highlight (3DLIGHT) top-left and dark shadow bottom-right;
// inner border: raised = highlight top-left and shadow bottom-right; sunken swaps them.
// BF_ADJUST shrinks *rect by what was drawn; BF_MIDDLE fills the rest with the face colour.
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);
// DFC_BUTTON (push with DFCS_PUSHED/CHECKED/INACTIVE, check box, radio) and DFC_SCROLL arrows.
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
// Dotted one-pixel frame drawn by XOR: drawing it twice restores the pixels.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

}  // namespace qvp
QVP_EXPORT_END
