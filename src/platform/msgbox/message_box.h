// Message boxes: a modal window with an icon, a wrapped text and a row of push buttons,
// owned by a window that stays disabled until it is answered. Its icon's sound plays
// through MessageBeep when it opens. The MB_* type bits are in platform/system/beep.h.
//
// Keyboard: Enter presses the focused button, Esc or the close box answers IDCANCEL when
// there is a Cancel button (IDOK when OK is the only button; otherwise they do nothing),
// Tab, Shift+Tab and the arrow keys move between the buttons, and a button's underlined
// letter presses it. Buttons have the control IDs of their answers.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog/dialog_defs.h"  // IDOK … IDNO: the answers, and the buttons' IDs
#include "platform/system/beep.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Shows the box and waits for the answer. `text` and `caption` are UTF-8; a null caption
// means "Error". `type` combines one MB_OK … MB_RETRYCANCEL, one MB_ICON* and one
// MB_DEFBUTTON*. The owner's top-level window is disabled meanwhile (with a null owner
// and MB_TASKMODAL every top-level window is). Answers the ID of the pressed button, or
// 0 when the box could not be shown (no message can ever come: the loop starved).
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// What the boxes shown so far said, oldest first (for the automation driver and tests).
struct MessageBoxRecord {
  std::string text;
  std::string caption;
  UINT type = 0;       // as passed
  int answer = 0;      // 0 while the box is open
};
const std::vector<MessageBoxRecord>& ShownMessageBoxes();
void ClearShownMessageBoxes();

// The message box open at the top of the stack of nested boxes, or null.
HWND GetActiveMessageBox();
// Answers the active box as pressing the button `id` would. FALSE with a reason in
// *error when no box is open or it has no such button.
BOOL AnswerMessageBox(int id, std::string* error);

}  // namespace qvp
QVP_EXPORT_END
