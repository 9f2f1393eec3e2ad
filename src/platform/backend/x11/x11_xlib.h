// Every X header the backend uses, in one place, with the X macros that clash with the
// layer's names taken back (X.h defines CursorShape as a query class).
#pragma once
#include "qvplatform/qvp_export.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#undef CursorShape

QVP_EXPORT_BEGIN
namespace qvp::x11 {
// The layer has its own Window class; X's window id goes by this name here.
using XWindow = ::Window;
}  // namespace qvp::x11
QVP_EXPORT_END
