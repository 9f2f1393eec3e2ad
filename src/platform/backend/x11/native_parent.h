// Lets hosts written with other toolkits own our dialogs: a native X window wrapped as a
// parent HWND. Dialogs owned by it are transient for that X window, centre on it and are
// marked modal for it; the wrapper is never shown or drawn.
#pragma once

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::x11 {

// A hidden top-level window standing for the X window `xid`; null when the X11 backend is
// not in use or `xid` names no window. Destroy it with DestroyWindow when done.
HWND WrapNativeParent(unsigned long xid);
// The X window of one of our top-level windows (or the one a wrapper stands for); 0 if none.
unsigned long NativeWindowOf(HWND topLevel);

}  // namespace qvp::x11
QVP_EXPORT_END
