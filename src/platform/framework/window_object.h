// WindowObject: the framework's window class. An object is bound to a window handle in one
// of three ways:
//   - CreateEx makes a window of a registered class and binds the object to it;
//   - SubclassWindow binds it to an existing window (a control made by a dialog template,
//     say), so that the object sees the window's messages first and passes the rest on to
//     the window's own behaviour with Default(); PreSubclassWindow runs then, which is where
//     a library control does its set-up at attachment;
//   - Attach binds it to a foreign handle without taking its messages, and Detach lets go
//     again without destroying the window (the exports wrap the host's parent this way).
// A bound object is the handle's permanent object (FromHandlePermanent); FromHandle also
// answers a temporary object for any other live handle, freed when the framework is idle.
//
// Messages arrive in WindowProc, which turns them into the typed hooks below; every hook's
// default passes the message on (Default). Notifications and owner-draw messages from a
// child are first offered to the child's own object (OnChildNotify: "reflection"); when it
// answers true the parent's hooks do not see them.
#pragma once

#include "platform/controls/basic/control_defs.h"
#include "platform/core/window.h"
#include "platform/framework/runtime_class.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

class WindowObject : public Object, public WindowSubclass {
public:
    static const RuntimeClass kClass;
    const RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    WindowObject() = default;
    // A window the object created or subclassed is destroyed with it; an attached one is
    // only detached.
    ~WindowObject() override;
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    HWND hwnd() const { return hwnd_; }
    explicit operator bool() const { return hwnd_ != nullptr; }

    // ---- Binding ----
    bool Attach(HWND hwnd);
    HWND Detach();
    bool SubclassWindow(HWND hwnd);
    bool SubclassDlgItem(int id, HWND parent);
    HWND UnsubclassWindow();
    // Creates a window of `className` and binds to it, then calls OnCreate (an answer of -1
    // destroys the window again). `parent` may be null for a top-level window.
    bool CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
                  HWND parent, int id, void* param = nullptr);
    bool DestroyWindow();

    static WindowObject* FromHandle(HWND hwnd);           // permanent, else temporary; null for a bad handle
    static WindowObject* FromHandlePermanent(HWND hwnd);  // null when no object is bound
    static void DeleteTempMap();

    // ---- Messages ----
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // The message being handled, passed on to the window's own behaviour.
    LRESULT Default();
    LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);
    // Whether the message was consumed before dispatch (dialog navigation, accelerators).
    virtual bool PreTranslateMessage(MSG& msg) { return false; }
    // A notification, owner-draw or colour message that the child sent its parent, offered
    // to the child first. Must not call Default().
    virtual bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) { return false; }

    // Convenience wrappers.
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
    int GetDlgCtrlID() const;
    HWND GetDlgItem(int id) const;
    std::string GetWindowText() const;
    void SetWindowText(const char* text) const;
    HWND GetParent() const;
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    bool ShowWindow(int command) const;
    bool EnableWindow(bool enable) const;
    bool IsWindowVisible() const;
    bool IsWindowEnabled() const;
    void Invalidate(bool erase = true) const;
    void SetFont(HFONT font, bool redraw = true) const;
    HFONT GetFont() const;
    bool CenterWindow(HWND over = nullptr) const;

protected:
    // Set-up at attachment (SubclassWindow, data exchange).
    virtual void PreSubclassWindow() {}
    // After CreateEx bound the object: -1 fails the creation.
    virtual int OnCreate(const CREATESTRUCT& cs) { return 0; }
    // After WM_NCDESTROY, once the object has let go of the handle (heap objects may delete
    // themselves here).
    virtual void PostNcDestroy() {}

    // ---- Typed hooks; each default is Default() ----
    virtual bool OnCommand(WPARAM wp, LPARAM lp);                 // true: handled
    virtual bool OnNotify(WPARAM wp, LPARAM lp, LRESULT* result); // true: handled
    virtual void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMessage);
    virtual LRESULT OnHelp(HELPINFO* info);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnPaint();
    virtual bool OnEraseBkgnd(HDC dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnSetFocus(HWND previous);
    virtual void OnKillFocus(HWND next);
    virtual void OnMouseMove(UINT flags, POINT pt);
    virtual void OnLButtonDown(UINT flags, POINT pt);
    virtual void OnLButtonUp(UINT flags, POINT pt);
    virtual void OnLButtonDblClk(UINT flags, POINT pt);
    virtual void OnRButtonDown(UINT flags, POINT pt);
    virtual void OnRButtonUp(UINT flags, POINT pt);
    virtual bool OnMouseWheel(UINT flags, int delta, POINT screen);
    virtual void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT vk, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual bool OnSetCursor(HWND window, UINT hit, UINT mouseMsg);
    virtual void OnShowWindow(bool show, UINT status);
    virtual void OnEnable(bool enabled);
    virtual void OnHScroll(UINT code, UINT pos, HWND bar);
    virtual void OnVScroll(UINT code, UINT pos, HWND bar);
    virtual void OnCaptureChanged(HWND next);
    virtual void OnSysColorChange();
    virtual UINT OnGetDlgCode();
    // WM_KICKIDLE from a framework modal loop whose queue ran empty.
    virtual void OnKickIdle() {}

private:
    enum class Binding { None, Attached, Subclassed, Temporary };
    struct Current {
        UINT msg = 0;
        WPARAM wp = 0;
        LPARAM lp = 0;
    };

    LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) final;
    bool ReflectToChild(HWND child, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    void Unbind();

    HWND hwnd_ = nullptr;
    Binding binding_ = Binding::None;
    Current current_;
};

// Binds a temporary object to a foreign handle for the guard's lifetime and detaches it
// afterwards; the window itself is never destroyed. When the handle already has a
// permanent object, that one is used instead.
class TemporaryWindow {
public:
    explicit TemporaryWindow(HWND hwnd);
    ~TemporaryWindow();
    TemporaryWindow(const TemporaryWindow&) = delete;
    TemporaryWindow& operator=(const TemporaryWindow&) = delete;

    WindowObject* get() const { return used_; }
    WindowObject* operator->() const { return used_; }

private:
    WindowObject own_;
    WindowObject* used_ = nullptr;
};

}  // namespace qvp::fw
QVP_EXPORT_END
