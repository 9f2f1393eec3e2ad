// The Window Level dialog's cursors: 13140 a closed hand (panning), 13141 an open hand
// (idle), both hot spot (8, 8) and drawn as the image viewer's hands, and 13142 a frame with
// a double arrow inside (right-drag window levelling), hot spot (16, 14).
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

inline constexpr qvp::UINT kWlPanningCursorId = 13140, kWlIdleCursorId = 13141, kWlLevelCursorId = 13142;

extern const qvp::CursorResource kWindowLevelCursors[3];

}  // namespace qvdlg
