// Resources of the curve editor control: cursor 300 (a small cross with "Add" below and to
// the right of it: a point can be added here) and 301 (the cross with "Move": over a point),
// 32 x 32, black with a white rim, hot spot at the cross's centre (5, 5).
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

inline constexpr qvp::UINT kCurveAddCursorId = 300;
inline constexpr qvp::UINT kCurveMoveCursorId = 301;

extern const qvp::CursorResource kCurveEditorCursors[2];

}  // namespace qvdlg
