// The bar-layout answer (WM_SIZEPARENT) of the library's bars. The framework's own answer
// skips bars whose window is not visible on screen, which is every bar of a dialog during
// its initialisation (the dialog is still hidden); the library's bars count when they have
// the WS_VISIBLE style, so that room is made for them before the dialog is shown.
#pragma once

#include "platform/framework/control_bar.h"

namespace qvdlg {

void TakeBarSpace(qvp::fw::ControlBar& bar, qvp::fw::SizeParentParams& params);

}  // namespace qvdlg
