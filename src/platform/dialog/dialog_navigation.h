// Keyboard navigation of dialogs: the Tab order over WS_TABSTOP controls, arrow keys inside
// WS_GROUP groups, Enter for the default push button, Esc for IDCANCEL, Alt+mnemonic, and
// moving the default-button look along with the focus.
#pragma once

#include "platform/core/messages.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// The next (or, with `previous`, the preceding) visible, enabled WS_TABSTOP control after
// `control` in the dialog's order, wrapping around; children of WS_EX_CONTROLPARENT
// windows take part. A null `control` answers the first one. Null when there is none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (previous) visible, enabled control of `control`'s group (from a WS_GROUP
// control to the one before the next WS_GROUP), wrapping inside the group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Gives `control` the focus the way dialog navigation does: an edit gets all its text
// selected, and the default-button look follows the focus (a focused push button looks
// default; otherwise the dialog's default button does).
void DialogSetFocus(HWND dialog, HWND control);

// Handles the message when it is meant for `dialog` or one of its controls: navigation keys
// are acted on, everything else is translated and dispatched. TRUE when the message was for
// the dialog (and so has been processed), FALSE otherwise.
BOOL IsDialogMessage(HWND dialog, MSG* msg);

// The control whose text carries the mnemonic `ch` ("&O" for 'o', case-insensitive), or null.
HWND FindMnemonicControl(HWND dialog, uint32_t ch);

}  // namespace qvp
QVP_EXPORT_END
