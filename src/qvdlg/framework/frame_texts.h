// Texts every processing dialog sets the same way: one control's text from the dialog
// kernel, and the frame's (title, OK, Cancel, Help, the Before and After labels).
#pragma once

#include "platform/types.h"

namespace qvdlg {

// Control `id` of `dialog` gets kernel string `number`.
void SetKernelText(qvp::HWND dialog, int id, int number);
// The title from kernel string `title`; OK, Cancel, Help and the two labels their shared strings.
void SetFrameTexts(qvp::HWND dialog, int title, int before_label_id, int after_label_id);

}  // namespace qvdlg
