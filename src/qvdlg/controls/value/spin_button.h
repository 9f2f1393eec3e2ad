// CQVSpinButton: the value combo's up-down child, drawn by the library. It subclasses the
// system up-down control ("msctls_updown32") and adds
//   - a drag zone between its two arrows: press it and move the pointer along the axis to
//     change the position (drag mode 0: one unit per pixel; mode 1: scaled so that either
//     end of the range is reached before the pointer reaches the screen's edge); a double
//     click on it jumps to an end of the range;
//   - its own accelerating auto-repeat while an arrow is held: one step at the press (made by
//     the system control), the next 940 ms later, then after 130, 120, ... 50 ms, and from
//     then on every 40 ms (the system control's own repeat is swallowed).
//
// Parts along the axis (vertical: top to bottom; horizontal: left to right): the first arrow
// [0, firstArrowEnd), the drag zone [firstArrowEnd, secondArrowStart), the second arrow
// [secondArrowStart, length). The first arrow steps toward the maximum.
//
// Notifications to the parent, WM_NOTIFY with the standard header only:
//   kNotifyPressed (1)   a part was pressed;
//   kNotifyMouseMove (2) every mouse move over the control;
//   kNotifyChanged (3)   released with a position other than the one at the press;
//   kNotifyFocus (4)     the control received the focus, and at every press.
// While dragging it also sends WM_VSCROLL (vertical) or WM_HSCROLL (horizontal) with
// MAKEWPARAM(SB_THUMBTRACK, position) and 0 as lParam.
#pragma once

#include "platform/framework/window_object.h"

namespace qvdlg {

class CQVSpinButton : public qvp::fw::WindowObject {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr qvp::UINT kNotifyPressed = 1;
    static constexpr qvp::UINT kNotifyMouseMove = 2;
    static constexpr qvp::UINT kNotifyChanged = 3;
    static constexpr qvp::UINT kNotifyFocus = 4;

    enum Part : unsigned char { kNoPart = 0, kFirstArrow = 1, kSecondArrow = 2, kDragZone = 3 };

    // The styles the value combo creates its spin with (an integer buddy, arrow keys, no
    // thousands separators, visible child).
    static const qvp::DWORD kDefaultStyle;

    static constexpr qvp::UINT kFirstRepeatDelayMs = 800;  // then 150 - 10 x count
    static constexpr qvp::UINT_PTR kRepeatTimerId = 0x5350;

    // `dragEnabled`: whether the control has a drag zone (the value combo passes true).
    explicit CQVSpinButton(bool dragEnabled = true);
    ~CQVSpinButton() override;

    // Creates the system up-down control with `style` (WS_CHILD is added) and binds to it.
    bool Create(qvp::DWORD style, const qvp::RECT& rect, qvp::HWND parent, int id);

    // ---- Overridable operations ----
    // The position a drag of `travel` pixels (positive toward the maximum) leads to, by
    // drag mode, clamped to the range read when the drag began.
    virtual int PositionFromTravel(int travel) const;
    // Through the control's 32-bit messages; SetPos also rewrites the buddy's text.
    virtual void SetPos(int position);
    virtual void SetRange(int minimum, int maximum);  // also stores both
    virtual void GetRange(int& minimum, int& maximum) const;

    int GetPos() const;
    void SetDragMode(int mode) { dragMode_ = mode; }  // 0 (default) or 1; others move to the range minimum
    int dragMode() const { return dragMode_; }
    Part pressedPart() const { return pressed_; }
    bool horizontal() const { return horizontal_; }

    // Layout along the axis, from the last client size.
    struct Geometry {
        int length = 0;
        int firstArrowEnd = 0;
        int secondArrowStart = 0;
    };
    Geometry geometry() const { return geometry_; }
    // The part under a client point (kNoPart outside the control).
    Part PartAt(qvp::POINT client) const;
    // The geometry rule on its own: z = 5 with a drag zone, else 1; the arrows end at z and
    // start at length - z and grow toward each other until the gap is at most z.
    static Geometry ComputeGeometry(int length, bool dragEnabled);

protected:
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;
    void PreSubclassWindow() override;

private:
    void UpdateLayout();
    void OnPress(qvp::POINT client);
    void OnPointerMove(qvp::POINT client);
    void OnRelease(qvp::POINT client);
    void OnRepeatTick();
    void OnLostCapture();
    void StopRepeat();
    void Paint();
    void PaintPart(qvp::HDC dc, qvp::RECT rect, Part part, bool pushed) const;
    qvp::RECT PartRect(Part part) const;
    int ScreenCoordinate(qvp::POINT client) const;  // along the axis
    int TravelTo(qvp::POINT client) const;
    void Notify(qvp::UINT code) const;
    void ReportTrack() const;
    bool UpdateCursor(qvp::POINT client) const;

    // Configuration.
    bool dragEnabled_;
    bool horizontal_ = false;
    int dragMode_ = 0;
    qvp::HCURSOR dragCursor_ = nullptr;  // resource cursor 801 or 802, shared: not destroyed

    // Layout.
    int clientWidth_ = 0, clientHeight_ = 0;
    Geometry geometry_;

    // Press and drag.
    Part pressed_ = kNoPart;
    int dragStartCoordinate_ = 0;
    int screenExtent_ = 0;
    int dragStartPosition_ = 0;
    int rangeMin_ = 0, rangeMax_ = 0;
    int positionAtPress_ = 0;
    bool hasLastRelease_ = false;
    qvp::DWORD lastDragRelease_ = 0;
    bool releasing_ = false;  // inside our own release: the capture loss it causes is ours

    // Auto-repeat.
    bool repeating_ = false;
    int repeatDirection_ = 0;
    int repeatPhase_ = 0;
    int repeatCount_ = 0;
};

}  // namespace qvdlg
