// The Window Level dialog's resources: template 13100 (a 370 x 201 viewer placeholder, then
// the carve mode and factor, the colours, the window's centre and width, OK, Cancel and
// Help, the range choice with the level readouts, and the level slider), toolbar 13101
// (actual size 13120 and fit 13122, 20 x 20, the pictures of the preview toolbar), and the
// cursors: 13140 a closed hand (panning), 13141 an open hand (idle), both hot spot (8, 8)
// and drawn as the image viewer's hands, and 13142 a frame with a double arrow inside
// (right-drag window levelling), hot spot (16, 14).
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

inline constexpr qvp::UINT kWlPanningCursorId = 13140, kWlIdleCursorId = 13141, kWlLevelCursorId = 13142;

extern const qvp::CursorResource kWindowLevelCursors[3];
extern const qvp::DialogTemplate kWindowLevelTemplate;
extern const qvp::ToolbarTemplate kWindowLevelToolbars[1];
extern const qvp::BitmapResource kWindowLevelBitmaps[1];
// The status bar's indicator strings 13128 ("<state>") and 13130 ("<progress>").
extern const qvp::StringEntry kWindowLevelStrings[2];

}  // namespace qvdlg
