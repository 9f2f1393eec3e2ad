// Resources of the colour list control: its drag cursor 101 (an arrow carrying a small
// framed cell), used while colours are dragged out of the list.
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

inline constexpr qvp::UINT kColorListDragCursorId = 101;

extern const qvp::CursorResource kColorListCursors[1];

}  // namespace qvdlg
