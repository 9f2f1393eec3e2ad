// The processing dialogs' shared resources: toolbar 21209 (actual size, fit, a separator,
// live preview, send preview, send original) with its 20 x 20 pictures, and the hand
// cursors 901 (closed) and 902 (open) of the image viewer, hot spot (8, 8).
#pragma once

#include <span>

#include "platform/resources/resource_types.h"
#include "qvdlg/resources/cursor_art.h"

namespace qvdlg {

inline constexpr qvp::UINT kPreviewToolbarId = 21209;
inline constexpr qvp::UINT kCmdActualSize = 26200, kCmdFit = 26201, kCmdLivePreview = 26202;
inline constexpr qvp::UINT kCmdSendPreview = 26203, kCmdSendOriginal = 26212, kCmdUnused26204 = 26204;
inline constexpr qvp::UINT kClosedHandCursorId = 901, kOpenHandCursorId = 902;
// The status bar's indicator strings ("<state>", "<progress>").
inline constexpr qvp::UINT kStatePaneId = 21211, kProgressPaneId = 21212;

// Arrays of known size, so that the module's lists can be constant-initialised from them.
extern const qvp::ToolbarTemplate kFrameworkToolbars[1];
extern const qvp::BitmapResource kFrameworkBitmaps[1];
extern const qvp::CursorResource kFrameworkCursors[2];
// The hands' pictures, which other viewers' cursors share.
extern const CursorPlanes kOpenHandPlanes, kClosedHandPlanes;
extern const qvp::StringEntry kFrameworkStrings[2];

}  // namespace qvdlg
