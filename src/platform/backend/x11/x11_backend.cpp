/*
 * Keeps one record per top-level HWND and turns the layer's window calls into Xlib requests.
 * CreateNativeWindow fills the record, its manager hints are set just before it is mapped, and
 * Present copies its surface to the screen through a WindowImage. Methods that look the record up
 * with Find do nothing once the connection is lost. Showing and restacking end in SyncFocus, which
 * brings the X focus in line with the layer's active window. Foreign records only lend their xid
 * to owned dialogs.
 */
#include "platform/backend/x11/x11_backend.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/core/input.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/surface.h"
#include "platform/system/cursor.h"

namespace qvp {

std::unique_ptr<Backend> CreateX11Backend()
{
    auto conn = std::make_unique<x11::Connection>();
    // Tested before the backend is built, since its constructor uses the display at once.
    if (!conn->ok()) return nullptr;
    return std::make_unique<x11::X11Backend>(std::move(conn));
}

namespace x11 {

X11Backend* CurrentX11() { return dynamic_cast<X11Backend*>(&CurrentBackend()); }

// The members are built in the order the header declares them. conn_ must stay ahead of
// clipboard_, cursors_ and im_, which take the display from it and, being destroyed in reverse
// order, are gone before it closes.
X11Backend::X11Backend(std::unique_ptr<Connection> connection)
    : conn_(std::move(connection)),
      start_(std::chrono::steady_clock::now()),
      clipboard_(*conn_),
      cursors_(conn_->display(), conn_->root()),
      im_(conn_->display())
{
    Display* d = conn_->display();
    screenSize_ = SIZE{DisplayWidth(d, conn_->screen()), DisplayHeight(d, conn_->screen())};
    screenBpp_ = conn_->depth();
    // GDI sees at most 24 bits: a 32-bit visual is passed on as 24, a 16-bit one as 16.
    // ScreenBitsPerPixel still returns the real depth.
    gdi::SetScreenBitsPerPixel(screenBpp_ >= 24 ? 24 : screenBpp_);
    gdi::SetScreenSize(screenSize_.cx, screenSize_.cy);
    gc_ = XCreateGC(d, conn_->root(), 0, nullptr);
}

X11Backend::~X11Backend()
{
    if (conn_->lost()) {
        // A dead connection sends nothing (Xlib drops requests once its I/O failed), but
        // its client-side structures are still ours to free.
        cursors_.Forget();
        windows_.clear();
        XFreeGC(conn_->display(), gc_);
        return;
    }
    for (auto& [h, w] : windows_) {
        w.image.reset();
        // A foreign window belongs to its host and must outlive us.
        if (!w.foreign) XDestroyWindow(conn_->display(), w.xid);
    }
    XFreeGC(conn_->display(), gc_);
}

// Milliseconds since the backend was built. The steady clock keeps deadlines unaffected when the
// system time is changed.
uint64_t X11Backend::Now() const
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

void X11Backend::Sleep(uint32_t ms)
{
    if (!conn_->lost()) XFlush(conn_->display());  // what was drawn shows while we wait
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Returns null on a lost connection even when the record exists, so callers need no check of their
// own. The pointer stays valid until that record is erased, as std::map does not move its entries.
X11Backend::NativeWindow* X11Backend::Find(HWND hwnd)
{
    auto it = windows_.find(hwnd);
    return it == windows_.end() || conn_->lost() ? nullptr : &it->second;
}

// Foreign records are skipped, so a host's X window does not resolve to its wrapper.
HWND X11Backend::FindByXid(XWindow xid) const
{
    for (const auto& [h, w] : windows_)
        if (w.xid == xid && !w.foreign) return h;
    return nullptr;
}

// Reads the map directly, so it also answers for wrappers, which is how a dialog becomes transient
// for a host's window.
XWindow X11Backend::NativeWindowOf(HWND hwnd) const
{
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? 0 : it->second.xid;
}

bool X11Backend::usesSharedMemory() const
{
    for (const auto& [h, w] : windows_)
        if (w.image && w.image->usesSharedMemory()) return true;
    return false;
}

void X11Backend::CreateNativeWindow(HWND hwnd, const RECT& rc, const Surface* surface, bool)
{
    NativeWindow w;
    w.rect = rc;
    w.surface = surface;
    // Adoption works once: the xid is cleared here so that the following window is an ordinary
    // one. The record gets no image and is never marked mapped.
    if (nextForeign_) {
        w.xid = nextForeign_;
        w.foreign = true;
        nextForeign_ = 0;
        windows_[hwnd] = std::move(w);
        return;
    }
    // The record is kept with xid 0 and no image, so the HWND remains known and NativeWindowOf
    // gives 0 for it.
    if (conn_->lost()) {
        windows_[hwnd] = std::move(w);
        return;
    }
    // WS_CAPTION spans two bits, as in Win32, so it is compared as a whole below: a WS_POPUP
    // window with just a border still counts as a popup.
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
    // Windows without a caption that pop up (menus, drop-downs, tool tips) are not the
    // window manager's to frame or place.
    w.popup = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
    XSetWindowAttributes a{};
    a.background_pixmap = None;  // our surface paints every pixel: no flash of a background
    // On a resize the server keeps the old pixels at the top left instead of discarding them.
    a.bit_gravity = NorthWestGravity;
    a.override_redirect = w.popup ? True : False;
    a.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                   KeyPressMask | KeyReleaseMask | FocusChangeMask;
    a.cursor = cursor_;
    // X refuses a zero size, and a negative one would wrap to a huge unsigned value. A rectangle
    // from 10 to 10 therefore becomes 1 pixel wide.
    const unsigned width = static_cast<unsigned>(std::max(1L, static_cast<long>(rc.right - rc.left)));
    const unsigned height = static_cast<unsigned>(std::max(1L, static_cast<long>(rc.bottom - rc.top)));
    w.xid = XCreateWindow(conn_->display(), conn_->root(), rc.left, rc.top, width, height, 0, conn_->depth(),
                          InputOutput, conn_->visual(),
                          CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWEventMask | (cursor_ ? CWCursor : 0), &a);
    w.image = std::make_unique<WindowImage>(*conn_);
    if (!w.popup) im_.AddWindow(w.xid);  // popups never have the keyboard
    windows_[hwnd] = std::move(w);
}

// Searches the map itself rather than through Find, which would hide the record after the
// connection is lost and leave it in place.
void X11Backend::DestroyNativeWindow(HWND hwnd)
{
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    it->second.image.reset();
    if (!it->second.foreign) im_.RemoveWindow(it->second.xid);
    if (!it->second.foreign && !conn_->lost()) XDestroyWindow(conn_->display(), it->second.xid);
    windows_.erase(it);
    // No later restack, grab or focus report may refer to the dead HWND.
    stack_.erase(std::remove(stack_.begin(), stack_.end(), hwnd), stack_.end());
    if (grab_ == hwnd) grab_ = nullptr;
    if (focusIn_ == hwnd) focusIn_ = nullptr;
}

void X11Backend::MoveNativeWindow(HWND hwnd, const RECT& rc)
{
    NativeWindow* w = Find(hwnd);
    if (!w) return;
    w->rect = rc;
    if (w->foreign) return;
    // Must be read before the request below, whose serial it predicts. An event with a smaller
    // serial was sent before the server handled this move.
    w->configureSerial = NextRequest(conn_->display());
    XMoveResizeWindow(conn_->display(), w->xid, rc.left, rc.top,
                      static_cast<unsigned>(std::max(1L, static_cast<long>(rc.right - rc.left))),
                      static_cast<unsigned>(std::max(1L, static_cast<long>(rc.bottom - rc.top))));
}

// A manager reads these properties when it handles the map request, so they must be in place
// before XMapRaised. Popups bypass the manager and skip this.
void X11Backend::SetHintsBeforeMap(HWND hwnd, NativeWindow& w)
{
    Display* d = conn_->display();
    const Atoms& at = conn_->atoms();
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    const XWindow ownerXid = owner ? NativeWindowOf(owner) : 0;

    XSetWMProtocols(d, w.xid, const_cast<Atom*>(&at.wmDeleteWindow), 1);
    XClassHint cls{const_cast<char*>("qvdlg"), const_cast<char*>("Qvdlg")};
    XSetClassHint(d, w.xid, &cls);
    // Xlib takes 32-bit property data as an array of long, even where long has 64 bits. An int
    // here would be read past its end.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(d, w.xid, at.netWmPid, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);

    // Our position, and a fixed size unless the window has a sizing frame.
    XSizeHints size{};
    // USPosition presents the position as the user's own choice, which managers are more likely to
    // respect than PPosition alone.
    size.flags = PPosition | USPosition | PSize;
    size.x = w.rect.left;
    size.y = w.rect.top;
    size.width = static_cast<int>(w.rect.right - w.rect.left);
    size.height = static_cast<int>(w.rect.bottom - w.rect.top);
    // Equal minimum and maximum forbid resizing: a 400 by 300 dialog gets 400 by 300 for both.
    if (!(style & WS_THICKFRAME)) {
        size.flags |= PMinSize | PMaxSize;
        size.min_width = size.max_width = size.width;
        size.min_height = size.max_height = size.height;
    }
    XSetWMNormalHints(d, w.xid, &size);
    XWMHints wm{};
    wm.flags = InputHint | StateHint;
    wm.input = True;
    wm.initial_state = NormalState;
    XSetWMHints(d, w.xid, &wm);
    // The layer draws its own caption and frame: ask the manager for none of its own.
    const long motif[5] = {2 /* decorations */, 0, 0, 0, 0};
    XChangeProperty(d, w.xid, at.motifWmHints, at.motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);

    const Atom type = ownerXid ? at.netWmWindowTypeDialog : at.netWmWindowTypeNormal;
    XChangeProperty(d, w.xid, at.netWmWindowType, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    if (ownerXid) XSetTransientForHint(d, w.xid, ownerXid);
    // A modal run disables the owner before it shows the dialog.
    const bool modal = ownerXid && ((style & DS_MODALFRAME) || !IsWindowEnabled(owner));
    // Written afresh at each show: without the delete, a window once shown as modal would keep the
    // mark when shown again with its owner enabled.
    if (modal)
        XChangeProperty(d, w.xid, at.netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&at.netWmStateModal), 1);
    else
        XDeleteProperty(d, w.xid, at.netWmState);
}

void X11Backend::ShowNativeWindow(HWND hwnd, bool show)
{
    NativeWindow* w = Find(hwnd);
    if (!w || w->foreign || w->mapped == show) return;
    Display* d = conn_->display();
    if (show) {
        if (!w->popup) SetHintsBeforeMap(hwnd, *w);
        XMapRaised(d, w->xid);
        // With a manager, placement of ordinary windows is left to it, guided by the hints.
        // Otherwise the stored position is applied here.
        if (w->popup || !conn_->HasWindowManager()) XMoveWindow(d, w->xid, w->rect.left, w->rect.top);
    } else {
        // Unmaps and tells a manager with the synthetic UnmapNotify it waits for (ICCCM 4.1.4).
        XWithdrawWindow(d, w->xid, conn_->screen());
    }
    // Set before SyncFocus, which passes over windows that are not mapped.
    w->mapped = show;
    // Forgetting the request makes SyncFocus ask again when the window is next shown.
    if (!show && w->xid == focusAsked_) focusAsked_ = 0;
    SyncFocus();
}

void X11Backend::SetNativeTitle(HWND hwnd, const std::string& utf8)
{
    NativeWindow* w = Find(hwnd);
    if (!w || w->foreign) return;
    Display* d = conn_->display();
    // The title is set twice: _NET_WM_NAME carries UTF-8 for EWMH managers, WM_NAME serves those
    // that know only the older property.
    XChangeProperty(d, w->xid, conn_->atoms().netWmName, conn_->atoms().utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    char* list[] = {const_cast<char*>(utf8.c_str())};
    XTextProperty tp{};
    // A positive result counts characters that could not be converted. The property is still
    // usable then, so only negative results are errors.
    if (Xutf8TextListToTextProperty(d, list, 1, XStdICCTextStyle, &tp) >= Success) {
        XSetWMName(d, w->xid, &tp);
        XFree(tp.value);
    }
}

void X11Backend::RestackNativeWindows(const std::vector<HWND>& bottomToTop)
{
    stack_ = bottomToTop;
    if (conn_->lost()) return;
    // A window manager keeps its own stacking; without one the layer's order is the order.
    const bool managed = conn_->HasWindowManager();
    // XRestackWindows wants the top window first and leaves that one where it is, hence the raise
    // before it. For A, B, C from the bottom the list is C, B, A: C is raised, then B and A go
    // below it.
    std::vector<XWindow> topFirst;
    for (auto it = bottomToTop.rbegin(); it != bottomToTop.rend(); ++it) {
        NativeWindow* w = Find(*it);
        if (!w || w->foreign || !w->mapped) continue;
        if (managed && !w->popup) continue;
        topFirst.push_back(w->xid);
    }
    if (!topFirst.empty()) {
        XRaiseWindow(conn_->display(), topFirst.front());
        if (topFirst.size() > 1) XRestackWindows(conn_->display(), topFirst.data(), static_cast<int>(topFirst.size()));
    }
    SyncFocus();
}

void X11Backend::SyncFocus()
{
    if (conn_->lost()) return;
    const HWND active = GetActiveWindow();
    NativeWindow* w = active ? Find(active) : nullptr;
    // Setting the focus to a window that is not viewable is an X error, so unmapped windows are
    // left out. Clearing focusAsked_ lets a later activation ask anew.
    if (!w || w->foreign || w->popup || !w->mapped) {
        focusAsked_ = 0;
        return;
    }
    if (w->xid == focusAsked_) return;  // asked already: no churn of focus events
    focusAsked_ = w->xid;
    if (!conn_->HasWindowManager()) {
        // No manager: give the keyboard to the layer's active window ourselves.
        XSetInputFocus(conn_->display(), w->xid, RevertToParent, CurrentTime);
        return;
    }
    // A manager decides; ask it as an application would (EWMH _NET_ACTIVE_WINDOW, source 1).
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w->xid;
    e.xclient.message_type = conn_->atoms().netActiveWindow;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;
    e.xclient.data.l[1] = CurrentTime;
    // Managers listen on the root window with these masks, so the message goes there although it
    // names our window.
    XSendEvent(conn_->display(), conn_->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void X11Backend::Present(HWND hwnd, const RECT& dirty)
{
    NativeWindow* w = Find(hwnd);
    if (!w || w->foreign || !w->surface || !w->image) return;
    w->image->Present(w->xid, gc_, *w->surface, dirty);
}

void X11Backend::SetCursorShape(const CursorShape* shape)
{
    if (conn_->lost()) return;
    const Cursor c = cursors_.For(shape);
    // The cache returns the same Cursor for the same shape, so equal values mean there is nothing
    // to send. cursor_ is also given to windows created later.
    if (c == cursor_) return;
    cursor_ = c;
    for (auto& [h, w] : windows_)
        if (!w.foreign) XDefineCursor(conn_->display(), w.xid, c);
}

void X11Backend::WarpPointer(POINT p)
{
    if (conn_->lost()) return;
    // With no source window and the root as destination, the coordinates are absolute screen
    // positions.
    XWarpPointer(conn_->display(), None, conn_->root(), 0, 0, 0, 0, p.x, p.y);
}

void X11Backend::GrabPointer(HWND hwnd)
{
    if (conn_->lost()) return;
    NativeWindow* w = hwnd ? Find(hwnd) : nullptr;
    // A grab needs a viewable window. A null, unknown, foreign or hidden one ends the current grab
    // instead.
    if (w && !w->foreign && w->mapped) {
        grab_ = hwnd;
        // Owner events are off, so pointer events are reported relative to this window even while
        // the pointer is over another of ours.
        XGrabPointer(conn_->display(), w->xid, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    } else {
        grab_ = nullptr;
        XUngrabPointer(conn_->display(), CurrentTime);
    }
    // Xlib buffers requests; without the flush the change could wait until the next read of
    // events.
    XFlush(conn_->display());
}

void X11Backend::Beep(UINT)
{
    if (conn_->lost()) return;
    XBell(conn_->display(), 0);
    XFlush(conn_->display());
}

}  // namespace x11
}  // namespace qvp
