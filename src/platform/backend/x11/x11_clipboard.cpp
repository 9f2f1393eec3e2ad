/*
 * Copies and pastes text through the X CLIPBOARD selection. SetText stores the text and claims the
 * selection for a small unmapped window, and owner_ stays true until a SelectionClear reaches
 * Handle. Meanwhile Text returns the stored copy without asking the server, and Answer serves
 * other clients from it. Events must therefore keep reaching Handle, or requests go unanswered and
 * owner_ goes stale.
 */
#include "platform/backend/x11/x11_clipboard.h"

#include <poll.h>

#include <chrono>

#include "platform/backend/x11/x11_display.h"

namespace qvp::x11 {

Clipboard::Clipboard(Connection& connection) : conn_(connection)
{
    window_ = XCreateSimpleWindow(conn_.display(), conn_.root(), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(conn_.display(), window_, PropertyChangeMask);
}

Clipboard::~Clipboard()
{
    if (!conn_.lost()) XDestroyWindow(conn_.display(), window_);
}

void Clipboard::SetText(const std::string& utf8)
{
    text_ = utf8;
    if (conn_.lost()) return;
    XSetSelectionOwner(conn_.display(), conn_.atoms().clipboard, window_, CurrentTime);
    // XSetSelectionOwner reports no result, so the server is asked who owns the selection now.
    owner_ = XGetSelectionOwner(conn_.display(), conn_.atoms().clipboard) == window_;
}

std::optional<std::string> Clipboard::Text()
{
    if (owner_ || conn_.lost()) return owner_ ? std::optional<std::string>(text_) : std::nullopt;
    Display* d = conn_.display();
    const Atoms& a = conn_.atoms();
    if (XGetSelectionOwner(d, a.clipboard) == None) return std::nullopt;
    // Removes what a late answer to an earlier, timed-out read may have left.
    XDeleteProperty(d, window_, a.qvpSelection);
    XConvertSelection(d, a.clipboard, a.utf8String, a.qvpSelection, window_, CurrentTime);
    XFlush(d);

    // Other events stay queued for the message loop; only the answer is taken out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
    XEvent e;
    for (;;) {
        // The queue is checked before polling: an answer Xlib has already read would not make the
        // socket readable again.
        if (XCheckTypedWindowEvent(d, window_, SelectionNotify, &e)) break;
        if (conn_.lost()) return std::nullopt;
        // Worked out anew each round because unrelated events also wake the poll. After 300 ms of
        // them, 700 ms remain.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;  // the owner never answered
        pollfd p{conn_.fd(), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left.count()));
        // Moves the arrived bytes into Xlib's queue without blocking, for the check at the top of
        // the loop.
        XEventsQueued(d, QueuedAfterReading);
    }
    if (e.xselection.property == None) return std::nullopt;  // the owner has no text

    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> out;
    // The length is in units of 4 bytes, so 1 << 24 allows 64 MiB. A reply of another type or
    // format, such as INCR, gives nullopt.
    if (XGetWindowProperty(d, window_, a.qvpSelection, 0, 1 << 24, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        format == 8 && (type == a.utf8String || type == XA_STRING)) {
        out = std::string(reinterpret_cast<const char*>(data), count);
    }
    if (data) XFree(data);
    return out;
}

bool Clipboard::Handle(const XEvent& e)
{
    if (e.type == SelectionClear && e.xselectionclear.window == window_) {
        owner_ = false;  // another client took the clipboard
        return true;
    }
    if (e.type == SelectionRequest && e.xselectionrequest.owner == window_) {
        Answer(e.xselectionrequest);
        return true;
    }
    return false;
}

void Clipboard::Answer(const XSelectionRequestEvent& req)
{
    Display* d = conn_.display();
    const Atoms& a = conn_.atoms();
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = req.requestor;
    reply.xselection.selection = req.selection;
    reply.xselection.target = req.target;
    reply.xselection.time = req.time;
    // Obsolete clients name no property: the target doubles as one.
    const Atom property = req.property != None ? req.property : req.target;
    // None means refusal. It is replaced only after the data has been written, so an unknown
    // target still gets a reply and its client need not wait.
    reply.xselection.property = None;
    if (owner_ && req.selection == a.clipboard) {
        if (req.target == a.targets) {
            const Atom targets[] = {a.targets, a.utf8String, XA_STRING, a.text};
            XChangeProperty(d, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 4);
            reply.xselection.property = property;
        } else if (req.target == a.utf8String || req.target == XA_STRING || req.target == a.text) {
            // TEXT leaves the encoding to the owner, so the reply names UTF8_STRING as the actual
            // type.
            const Atom type = req.target == XA_STRING ? XA_STRING : a.utf8String;
            XChangeProperty(d, req.requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
            reply.xselection.property = property;
        }
    }
    XSendEvent(d, req.requestor, False, NoEventMask, &reply);
}

}  // namespace qvp::x11
