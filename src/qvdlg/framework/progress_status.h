// What the dialogs that recompute full-size pictures share beside their own state: the status
// bar with its state and progress panes, the pumping of waiting messages from the toolkit's
// status callback, and the answer to a tool tip's text request from the dialog kernel.
#pragma once

#include "platform/core/messages.h"
#include "qvdlg/controls/qv_status_bar.h"

namespace qvdlg {

enum class StatusBarResult { kMade, kNoBar, kNoProgressBar };

// Creates `bar` as child `id` of `dialog` with the panes `state_pane` (as wide as the longest
// state text) and `progress_pane` (stretching, with a progress bar), showing the idle text.
// kNoBar: nothing is left of the bar; kNoProgressBar: the bar stands without its progress bar.
StatusBarResult CreateProgressStatusBar(CQVStatusBar& bar, qvp::HWND dialog, int id, qvp::UINT state_pane,
                                        qvp::UINT progress_pane);
// The dialog kernel's text `string_number` in the state pane; nothing without a bar.
void ShowStatusState(CQVStatusBar& bar, qvp::UINT state_pane, int string_number);
// `percent` on the progress bar; at 100 the bar empties again.
void ShowStatusProgress(CQVStatusBar& bar, qvp::UINT progress_pane, int percent);

// Dispatches every waiting message, the pending repaints included. False when the message
// loop is ending.
bool PumpWaitingMessages();

// Answers the tool tip text request `hdr` (TTN_NEEDTEXTA or W) with the dialog kernel's
// text that `string_of` gives for the tool's control ID (negative: not ours, false).
bool AnswerToolTip(qvp::NMHDR* hdr, int (*string_of)(int id));

}  // namespace qvdlg
