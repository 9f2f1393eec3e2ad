// ControlBase: what every control of this folder shares on top of qvp::Window — its style
// and ID, its font (WM_SETFONT/WM_GETFONT), and the two ways of telling the parent
// (WM_COMMAND with a notification code, WM_NOTIFY with a header and payload).
#pragma once

#include "platform/core/paint.h"
#include "platform/core/window.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ControlBase : public Window {
public:
    DWORD style() const;
    int id() const;
    HWND parent() const;
    // The font set with WM_SETFONT, or the default GUI font.
    HFONT font() const;
    bool enabled() const;

    // WM_COMMAND(MAKEWPARAM(id, code), hwnd) to the parent; 0 without a parent.
    LRESULT NotifyCommand(WORD code) const;
    // Fills hdr (window, ID, code) and sends WM_NOTIFY to the parent. `record` starts with
    // an NMHDR. Answers the parent's answer, 0 without a parent.
    LRESULT NotifyParent(NMHDR* record, UINT code) const;
    LRESULT NotifyParent(UINT code) const;  // a bare header

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

protected:
    // Repaint everything (controls are small; partial invalidation is not worth its bugs).
    void Invalidate() const;

private:
    HFONT font_ = nullptr;
};

// Double-buffered painting: BeginPaint, a memory context of the client size to draw into,
// and one copy to the window at the end. Falls back to the window's context when no
// bitmap can be made. `Direct` draws straight into the window's context (its surface is
// shown only once painting is done), for controls that repaint many times a second and
// paint every pixel of what needs painting, opaquely.
class BufferedPaint {
public:
    enum Mode { kBuffered, kDirect };
    explicit BufferedPaint(HWND hwnd, Mode mode = kBuffered);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;

    HDC dc() const { return target_; }
    const RECT& client() const { return client_; }
    const RECT& update() const { return ps_.rcPaint; }  // what needs painting, client coordinates

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC window_dc_ = nullptr;
    HDC memory_dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr;
    HDC target_ = nullptr;
    RECT client_{};
};

}  // namespace qvp
QVP_EXPORT_END
