#include "platform/backend/x11/x11_display.h"


#include <chrono>
#include <cstdio>

namespace qvp::x11 {

namespace {

Connection* g_connection = nullptr;  // for the error handlers, which get only the Display
int g_probeErrors = -1;              // >= 0 while a probe runs
int g_loggedErrors = 0;
XIOErrorHandler g_previousIOHandler = nullptr;

}  // namespace

Connection::Connection()
{
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    g_connection = this;
    XSetErrorHandler(&Connection::OnError);
    g_previousIOHandler = XSetIOErrorHandler(&Connection::OnIOError);
    // Without an exit handler Xlib ends the process after the I/O error handler returns.
    XSetIOErrorExitHandler(display_, &Connection::OnIOErrorExit, this);
    screen_ = DefaultScreen(display_);
    root_ = RootWindow(display_, screen_);

    const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TRANSIENT_FOR", "WM_STATE",
                           "_NET_WM_NAME", "_NET_WM_STATE", "_NET_WM_STATE_MODAL", "_NET_WM_WINDOW_TYPE",
                           "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_PID",
                           "_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW", "_MOTIF_WM_HINTS",
                           "UTF8_STRING", "CLIPBOARD", "TARGETS", "TEXT", "QVP_SELECTION"};
    Atom* out[] = {&atoms_.wmProtocols, &atoms_.wmDeleteWindow, &atoms_.wmTransientFor, &atoms_.wmState,
                   &atoms_.netWmName, &atoms_.netWmState, &atoms_.netWmStateModal, &atoms_.netWmWindowType,
                   &atoms_.netWmWindowTypeDialog, &atoms_.netWmWindowTypeNormal, &atoms_.netWmPid,
                   &atoms_.netSupportingWmCheck, &atoms_.netActiveWindow, &atoms_.motifWmHints,
                   &atoms_.utf8String, &atoms_.clipboard, &atoms_.targets, &atoms_.text, &atoms_.qvpSelection};
    constexpr int kCount = sizeof(names) / sizeof(names[0]);
    Atom got[kCount];
    XInternAtoms(display_, const_cast<char**>(names), kCount, False, got);
    for (int i = 0; i < kCount; ++i) *out[i] = got[i];
}

Connection::~Connection()
{
    if (display_) XCloseDisplay(display_);  // after a lost connection this only frees memory
    if (g_connection == this) g_connection = nullptr;
}

bool Connection::HasWindowManager() const
{
    if (lost_) return false;
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now - managerAskedMs_ < 1000) return hasManager_;
    managerAskedMs_ = now;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(display_, root_, atoms_.netSupportingWmCheck, 0, 1, False, XA_WINDOW, &type,
                                      &format, &count, &after, &data);
    const bool present = rc == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    hasManager_ = present;
    return present;
}

void Connection::BeginErrorProbe()
{
    XSync(display_, False);
    g_probeErrors = 0;
}

bool Connection::EndErrorProbe()
{
    XSync(display_, False);
    const bool failed = g_probeErrors > 0;
    g_probeErrors = -1;
    return failed;
}

int Connection::OnError(Display* d, XErrorEvent* e)
{
    if (g_probeErrors >= 0) {
        ++g_probeErrors;
        return 0;
    }
    // A window destroyed by the server before our request reached it and the like: worth a
    // line, never the end of the program.
    if (g_loggedErrors++ < 10) {
        char text[160];
        XGetErrorText(d, e->error_code, text, sizeof text);
        std::fprintf(stderr, "qvp: X error: %s (request %d.%d)\n", text, e->request_code, e->minor_code);
    }
    return 0;
}

int Connection::OnIOError(Display* d)
{
    // Another connection of the program (a host's own) is not ours to keep alive.
    if (!g_connection || g_connection->display_ != d) return g_previousIOHandler ? g_previousIOHandler(d) : 0;
    std::fprintf(stderr, "qvp: the connection to the X display \"%s\" was lost; open windows are closed\n",
                 DisplayString(d));
    g_connection->lost_ = true;
    return 0;
}

void Connection::OnIOErrorExit(Display*, void* self)
{
    static_cast<Connection*>(self)->lost_ = true;  // returning here keeps the process alive
}

}  // namespace qvp::x11
