// The connection to the X server: the display, the atoms the backend uses, the error
// handlers, and whether a window manager runs. A lost connection (the server went away)
// is noted here instead of ending the process, so that the backend can wind down cleanly.
#pragma once

#include "platform/backend/x11/x11_xlib.h"
#include "qvplatform/qvp_export.h"

#include <cstdint>
#include <string>

QVP_EXPORT_BEGIN
namespace qvp::x11 {

struct Atoms {
    Atom wmProtocols, wmDeleteWindow, wmTransientFor, wmState;
    Atom netWmName, netWmState, netWmStateModal, netWmWindowType, netWmWindowTypeDialog,
        netWmWindowTypeNormal, netWmPid, netSupportingWmCheck, netActiveWindow;
    Atom motifWmHints, utf8String, clipboard, targets, text, qvpSelection;
};

class Connection {
public:
    // Opens $DISPLAY; ok() tells whether it worked.
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ok() const { return display_ != nullptr; }
    // True once the server has gone away: no Xlib call may be made after that.
    bool lost() const { return lost_; }
    Display* display() const { return display_; }
    int screen() const { return screen_; }
    XWindow root() const { return root_; }
    Visual* visual() const { return DefaultVisual(display_, screen_); }
    int depth() const { return DefaultDepth(display_, screen_); }
    const Atoms& atoms() const { return atoms_; }
    int fd() const { return ConnectionNumber(display_); }
    // Whether a window manager announces itself (_NET_SUPPORTING_WM_CHECK); asked again
    // at most once a second, as one may start or stop while we run.
    bool HasWindowManager() const;

    // Counts X protocol errors while a probe runs (MIT-SHM attach), without the log line.
    void BeginErrorProbe();
    bool EndErrorProbe();  // true when an error arrived since BeginErrorProbe

private:
    static int OnError(Display*, XErrorEvent* e);
    static int OnIOError(Display*);
    static void OnIOErrorExit(Display*, void*);

    Display* display_ = nullptr;
    int screen_ = 0;
    XWindow root_ = 0;
    Atoms atoms_{};
    bool lost_ = false;
    mutable bool hasManager_ = false;
    mutable int64_t managerAskedMs_ = -1000000;
};

}  // namespace qvp::x11
QVP_EXPORT_END
