/*
 * Binds objects to window handles and turns the messages of subclassed windows into typed hook
 * calls. A message enters at SubclassProc, which records it in current_ and calls WindowProc; that
 * offers child notifications to the child's own object first, then calls a hook, whose default
 * sends the recorded message on through Default. Attach, SubclassWindow and CreateEx enter the
 * object in the permanent map of the shared FrameworkState, and Unbind takes it out again.
 * FromHandle fills the temporary map for handles without a permanent object, and those objects
 * last until DeleteTempMap runs.
 */
#include "platform/framework/window_object.h"

#include "platform/controls/basic/basic_controls.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/framework_state.h"

namespace qvp::fw {

const RuntimeClass WindowObject::kClass{"WindowObject", &Object::kClass, Factory<WindowObject>};

FrameworkState& Framework()
{
    static FrameworkState state;
    return state;
}

WindowObject::~WindowObject()
{
    if (!hwnd_) return;
    // Virtual calls made from here reach WindowObject's own versions, because the derived part is
    // already gone. Overrides of OnDestroy or PostNcDestroy therefore do not run for a window that
    // is destroyed by its object's destructor.
    if (binding_ == Binding::Subclassed && IsWindow(hwnd_)) {
        // The window goes with its object; WM_NCDESTROY unbinds us on the way.
        qvp::DestroyWindow(hwnd_);
    }
    if (hwnd_) Unbind();
}

void WindowObject::Unbind()
{
    // Has to come before hwnd_ is cleared, since the removal needs the handle.
    if (binding_ == Binding::Subclassed && IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, this);
    auto& map = Framework().permanent;
    // The entry is erased only when it is this object's own; a temporary object must not remove
    // the permanent object of the same handle.
    if (auto it = map.find(hwnd_); it != map.end() && it->second == this) map.erase(it);
    hwnd_ = nullptr;
    binding_ = Binding::None;
}

bool WindowObject::Attach(HWND hwnd)
{
    // An object holds one handle at a time, and a handle has at most one permanent object; a
    // second binding on either side is refused.
    if (hwnd_ || !IsWindow(hwnd) || FromHandlePermanent(hwnd)) return false;
    hwnd_ = hwnd;
    binding_ = Binding::Attached;
    Framework().permanent[hwnd] = this;
    return true;
}

HWND WindowObject::Detach()
{
    HWND h = hwnd_;
    // An object bound in another way stays bound, although its handle is still returned.
    if (binding_ == Binding::Attached) Unbind();
    return h;
}

bool WindowObject::SubclassWindow(HWND hwnd)
{
    if (hwnd_ || !IsWindow(hwnd) || FromHandlePermanent(hwnd)) return false;
    // Nothing in the object has changed yet, so a failure here leaves it unbound and ready for
    // another try.
    if (!SetWindowSubclass(hwnd, this)) return false;
    hwnd_ = hwnd;
    binding_ = Binding::Subclassed;
    Framework().permanent[hwnd] = this;
    // Runs last, so that the override already has a valid handle, receives messages and can be
    // found with FromHandlePermanent.
    PreSubclassWindow();
    return true;
}

bool WindowObject::SubclassDlgItem(int id, HWND parent)
{
    return SubclassWindow(qvp::GetDlgItem(parent, id));
}

HWND WindowObject::UnsubclassWindow()
{
    HWND h = hwnd_;
    if (binding_ == Binding::Subclassed) Unbind();
    return h;
}

bool WindowObject::CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& r,
                            HWND parent, int id, void* param)
{
    if (hwnd_) return false;
    EnsureBasicControlsRegistered();
    // The menu parameter carries the control ID for a child window; for other windows the id is
    // ignored.
    HMENU menuOrId = (style & WS_CHILD) ? ControlId(id) : nullptr;
    HWND h = CreateWindowEx(exStyle, className, text ? text : "", style, r.left, r.top, RectWidth(r),
                            RectHeight(r), parent, menuOrId, nullptr, param);
    if (!h) return false;
    // The subclass goes in after CreateWindowEx has returned, so messages sent during the
    // creation, WM_CREATE among them, do not reach this object. That is why OnCreate is called by
    // hand below with a CREATESTRUCT rebuilt from the arguments.
    if (!SetWindowSubclass(h, this)) {
        qvp::DestroyWindow(h);
        return false;
    }
    hwnd_ = h;
    binding_ = Binding::Subclassed;
    Framework().permanent[h] = this;
    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = RectWidth(r);
    cs.cy = RectHeight(r);
    cs.style = static_cast<LONG>(style);
    // May be null here, although the window itself was then created with an empty text.
    cs.lpszName = text;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (OnCreate(cs) == -1) {
        DestroyWindow();
        return false;
    }
    return hwnd_ != nullptr;
}

bool WindowObject::DestroyWindow()
{
    if (!hwnd_) return false;
    // Without a subclass the object would not see WM_NCDESTROY, so it has to let go before the
    // window is destroyed.
    if (binding_ != Binding::Subclassed) {
        HWND h = hwnd_;
        Unbind();
        return qvp::DestroyWindow(h) != FALSE;
    }
    // The object stays bound during the call and is released by SubclassProc at WM_NCDESTROY.
    // PostNcDestroy may delete it there, so no member may be touched after this call.
    return qvp::DestroyWindow(hwnd_) != FALSE;
}

WindowObject* WindowObject::FromHandlePermanent(HWND hwnd)
{
    auto& map = Framework().permanent;
    auto it = map.find(hwnd);
    return it == map.end() ? nullptr : it->second;
}

WindowObject* WindowObject::FromHandle(HWND hwnd)
{
    if (WindowObject* p = FromHandlePermanent(hwnd)) return p;
    if (!IsWindow(hwnd)) return nullptr;
    auto& temp = Framework().temporary;
    // Creates an empty slot for a new handle; later calls find the same object until
    // DeleteTempMap, so callers must not keep the pointer beyond that.
    auto& slot = temp[hwnd];
    if (!slot) {
        slot = std::make_unique<WindowObject>();
        slot->hwnd_ = hwnd;
        slot->binding_ = Binding::Temporary;
    }
    return slot.get();
}

void WindowObject::DeleteTempMap()
{
    auto& temp = Framework().temporary;
    for (auto& [h, obj] : temp) {
        // With the handle cleared, the destructor run by clear() returns at once.
        obj->hwnd_ = nullptr;
        obj->binding_ = Binding::None;
    }
    temp.clear();
}

LRESULT WindowObject::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages nest: a WM_SIZE handler that sets the window text re-enters here with WM_SETTEXT.
    // Restoring the saved values lets a later Default() in the outer handler still pass on
    // WM_SIZE. The object must therefore outlive WindowProc; self-deletion belongs in
    // PostNcDestroy.
    const Current saved = current_;
    current_ = Current{msg, wp, lp};
    const LRESULT result = WindowProc(msg, wp, lp);
    current_ = saved;
    // Done after WindowProc, because OnNcDestroy still needs the binding to pass the message on.
    // The result is held in a local, as the object may be gone after PostNcDestroy.
    if (msg == WM_NCDESTROY && hwnd_ == hwnd) {
        Unbind();
        PostNcDestroy();  // may delete this
    }
    return result;
}

// Passes on the message as it arrived, not the hook's arguments; a hook that wants to send changed
// values must call DefaultProc.
LRESULT WindowObject::Default() { return DefaultProc(current_.msg, current_.wp, current_.lp); }

LRESULT WindowObject::DefaultProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // An attached or temporary object is not in the window's message chain, so there is nothing to
    // pass on to and the answer is 0.
    if (binding_ != Binding::Subclassed || !hwnd_) return 0;
    return DefSubclassProc(hwnd_, msg, wp, lp);
}

bool WindowObject::ReflectToChild(HWND child, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    // Messages without a child window, such as a menu's WM_COMMAND with a zero lp, go straight to
    // the parent's hooks.
    if (!child || child == hwnd_) return false;
    WindowObject* c = FromHandlePermanent(child);
    return c && c->OnChildNotify(msg, wp, lp, result);
}

LRESULT WindowObject::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // Signed extraction matters while the mouse is captured: a low word of 0xFFF6 means x = -10,
    // left of the window. For messages that carry no point, pt is simply unused.
    const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    const auto flags = static_cast<UINT>(wp);
    LRESULT reflected = 0;
    switch (msg) {
    case WM_COMMAND:
        if (ReflectToChild(reinterpret_cast<HWND>(lp), msg, wp, lp, &reflected)) return reflected;
        return OnCommand(wp, lp) ? 0 : Default();
    case WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
        // A child that consumes the message should set the result too, or the 0 from above is
        // returned.
        if (hdr && ReflectToChild(hdr->hwndFrom, msg, wp, lp, &reflected)) return reflected;
        LRESULT r = 0;
        return OnNotify(wp, lp, &r) ? r : Default();
    }
    case WM_DRAWITEM: {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        // For a menu item hwndItem holds a menu handle, not a window, so it is not offered to a
        // child.
        if (di && di->CtlType != ODT_MENU && ReflectToChild(di->hwndItem, msg, wp, lp, &reflected)) return TRUE;
        OnDrawItem(static_cast<int>(wp), di);
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        // This message names the control by ID instead of by window, hence the lookup.
        if (mi && mi->CtlType != ODT_MENU &&
            ReflectToChild(qvp::GetDlgItem(hwnd_, static_cast<int>(mi->CtlID)), msg, wp, lp, &reflected)) {
            return TRUE;
        }
        return Default();
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (ReflectToChild(reinterpret_cast<HWND>(lp), msg, wp, lp, &reflected)) return reflected;
        return reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), msg));
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (ReflectToChild(reinterpret_cast<HWND>(lp), msg, wp, lp, &reflected)) return reflected;
        if (msg == WM_HSCROLL) {
            // The position is 16 bits wide here: 70000 would arrive as 4464. A handler with a
            // larger range has to ask the scroll bar for its position.
            OnHScroll(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
        } else {
            OnVScroll(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
        }
        return 0;
    case WM_HELP: return OnHelp(reinterpret_cast<HELPINFO*>(lp));
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_NCDESTROY: OnNcDestroy(); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return OnEraseBkgnd(reinterpret_cast<HDC>(wp)) ? TRUE : FALSE;
    // Low word is the width, high word the height: 0x01E00280 is 640 by 480.
    case WM_SIZE: OnSize(flags, LOWORD(static_cast<uintptr_t>(lp)), HIWORD(static_cast<uintptr_t>(lp))); return 0;
    case WM_MOVE: OnMove(pt.x, pt.y); return 0;
    case WM_TIMER: OnTimer(wp); return 0;
    case WM_SETFOCUS: OnSetFocus(reinterpret_cast<HWND>(wp)); return 0;
    case WM_KILLFOCUS: OnKillFocus(reinterpret_cast<HWND>(wp)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, pt); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, pt); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, pt); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, pt); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, pt); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, pt); return 0;
    case WM_MOUSEWHEEL: return OnMouseWheel(GET_KEYSTATE_WPARAM(wp), GET_WHEEL_DELTA_WPARAM(wp), pt) ? 1 : 0;
    // An lp of 0x00390001 gives a repeat count of 1 and flags of 0x39.
    case WM_KEYDOWN: OnKeyDown(flags, LOWORD(static_cast<uintptr_t>(lp)), HIWORD(static_cast<uintptr_t>(lp))); return 0;
    case WM_KEYUP: OnKeyUp(flags, LOWORD(static_cast<uintptr_t>(lp)), HIWORD(static_cast<uintptr_t>(lp))); return 0;
    case WM_CHAR: OnChar(flags, LOWORD(static_cast<uintptr_t>(lp)), HIWORD(static_cast<uintptr_t>(lp))); return 0;
    case WM_SETCURSOR:
        return OnSetCursor(reinterpret_cast<HWND>(wp), LOWORD(static_cast<uintptr_t>(lp)), HIWORD(static_cast<uintptr_t>(lp))) ? TRUE : FALSE;
    case WM_SHOWWINDOW: OnShowWindow(wp != 0, static_cast<UINT>(lp)); return 0;
    case WM_ENABLE: OnEnable(wp != 0); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<HWND>(lp)); return 0;
    case WM_SYSCOLORCHANGE: OnSysColorChange(); return 0;
    case WM_GETDLGCODE: return OnGetDlgCode();
    case WM_KICKIDLE:
        // Default follows whatever the hook did, so an override need not pass the message on
        // itself.
        OnKickIdle();
        return Default();
    default: return Default();
    }
}

// False makes WindowProc call Default; an override that calls Default itself should answer true,
// or the message is passed on twice.
bool WindowObject::OnCommand(WPARAM, LPARAM) { return false; }
bool WindowObject::OnNotify(WPARAM, LPARAM, LRESULT*) { return false; }
void WindowObject::OnDrawItem(int, DRAWITEMSTRUCT*) { Default(); }
HBRUSH WindowObject::OnCtlColor(HDC, HWND, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
LRESULT WindowObject::OnHelp(HELPINFO*) { return Default(); }
void WindowObject::OnDestroy() { Default(); }
void WindowObject::OnNcDestroy() { Default(); }
void WindowObject::OnPaint() { Default(); }
bool WindowObject::OnEraseBkgnd(HDC) { return Default() != 0; }
void WindowObject::OnSize(UINT, int, int) { Default(); }
void WindowObject::OnMove(int, int) { Default(); }
void WindowObject::OnTimer(UINT_PTR) { Default(); }
void WindowObject::OnSetFocus(HWND) { Default(); }
void WindowObject::OnKillFocus(HWND) { Default(); }
void WindowObject::OnMouseMove(UINT, POINT) { Default(); }
void WindowObject::OnLButtonDown(UINT, POINT) { Default(); }
void WindowObject::OnLButtonUp(UINT, POINT) { Default(); }
void WindowObject::OnLButtonDblClk(UINT, POINT) { Default(); }
void WindowObject::OnRButtonDown(UINT, POINT) { Default(); }
void WindowObject::OnRButtonUp(UINT, POINT) { Default(); }
bool WindowObject::OnMouseWheel(UINT, int, POINT) { return Default() != 0; }
void WindowObject::OnKeyDown(UINT, UINT, UINT) { Default(); }
void WindowObject::OnKeyUp(UINT, UINT, UINT) { Default(); }
void WindowObject::OnChar(UINT, UINT, UINT) { Default(); }
bool WindowObject::OnSetCursor(HWND, UINT, UINT) { return Default() != 0; }
void WindowObject::OnShowWindow(bool, UINT) { Default(); }
void WindowObject::OnEnable(bool) { Default(); }
void WindowObject::OnHScroll(UINT, UINT, HWND) { Default(); }
void WindowObject::OnVScroll(UINT, UINT, HWND) { Default(); }
void WindowObject::OnCaptureChanged(HWND) { Default(); }
void WindowObject::OnSysColorChange() { Default(); }
UINT WindowObject::OnGetDlgCode() { return static_cast<UINT>(Default()); }

// The qvp:: prefix in these wrappers is needed because the member names hide the free functions.
LRESULT WindowObject::SendMessage(UINT msg, WPARAM wp, LPARAM lp) const { return qvp::SendMessage(hwnd_, msg, wp, lp); }
BOOL WindowObject::PostMessage(UINT msg, WPARAM wp, LPARAM lp) const { return qvp::PostMessage(hwnd_, msg, wp, lp); }
int WindowObject::GetDlgCtrlID() const { return qvp::GetDlgCtrlID(hwnd_); }
HWND WindowObject::GetDlgItem(int id) const { return qvp::GetDlgItem(hwnd_, id); }
std::string WindowObject::GetWindowText() const { return GetWindowTextString(hwnd_); }
void WindowObject::SetWindowText(const char* text) const { qvp::SetWindowText(hwnd_, text); }
HWND WindowObject::GetParent() const { return qvp::GetParent(hwnd_); }
RECT WindowObject::GetClientRect() const
{
    RECT r{};
    qvp::GetClientRect(hwnd_, &r);
    return r;
}
RECT WindowObject::GetWindowRect() const
{
    RECT r{};
    qvp::GetWindowRect(hwnd_, &r);
    return r;
}
bool WindowObject::ShowWindow(int command) const { return qvp::ShowWindow(hwnd_, command) != FALSE; }
bool WindowObject::EnableWindow(bool enable) const { return qvp::EnableWindow(hwnd_, enable) != FALSE; }
bool WindowObject::IsWindowVisible() const { return qvp::IsWindowVisible(hwnd_) != FALSE; }
bool WindowObject::IsWindowEnabled() const { return qvp::IsWindowEnabled(hwnd_) != FALSE; }
void WindowObject::Invalidate(bool erase) const { InvalidateRect(hwnd_, nullptr, erase); }
void WindowObject::SetFont(HFONT font, bool redraw) const
{
    qvp::SendMessage(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}
HFONT WindowObject::GetFont() const { return reinterpret_cast<HFONT>(qvp::SendMessage(hwnd_, WM_GETFONT, 0, 0)); }
bool WindowObject::CenterWindow(HWND over) const { return qvp::CenterWindow(hwnd_, over) != FALSE; }

TemporaryWindow::TemporaryWindow(HWND hwnd)
{
    if (WindowObject* p = WindowObject::FromHandlePermanent(hwnd)) {
        used_ = p;
    } else if (own_.Attach(hwnd)) {
        used_ = &own_;
    }
}

TemporaryWindow::~TemporaryWindow()
{
    // A permanent object that was there before the guard stays bound.
    if (used_ == &own_) own_.Detach();
}

}  // namespace qvp::fw
