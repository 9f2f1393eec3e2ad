// ScrollBarControl: the "ScrollBar" window class, vertical (SBS_VERT) or horizontal. It
// holds a range, a page and a position, and tells its parent with WM_VSCROLL/WM_HSCROLL
// (lParam: the control) what the user asks: lines from the arrows and pages from the track
// (both repeating while held), thumb tracking and the final thumb position, top/bottom
// from Home/End, and SB_ENDSCROLL at the end of each action. Like every scroll bar it
// moves only when its owner sets the new position.
#pragma once

#include "platform/controls/control_base.h"
#include "platform/controls/scrollbar/scroll_geometry.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ScrollBarControl : public ControlBase {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    const ScrollRange& range() const { return range_; }
    bool vertical() const { return (style() & SBS_VERT) != 0; }
    ScrollLayout Layout() const;
    ScrollPart pressed_part() const { return pressed_; }

    static constexpr UINT_PTR kRepeatTimer = 1;
    static constexpr UINT kFirstRepeatDelay = kScrollRepeatDelayMs;  // the window bars' timing
    static constexpr UINT kRepeatInterval = kScrollRepeatIntervalMs;

private:
    void Send(int code, int pos = 0) const;
    void SendForPart(ScrollPart part) const;
    void OnButtonDown(POINT pt);
    void OnMouseMove(POINT pt);
    void OnButtonUp();
    void OnTimer();
    void OnKeyDown(int key);
    void Paint();
    int SetInfo(const SCROLLINFO& info, bool redraw);

    ScrollRange range_;
    UINT disabled_arrows_ = ESB_ENABLE_BOTH;
    ScrollPart pressed_ = ScrollPart::kNone;
    bool pointer_on_pressed_ = false;
    bool tracking_thumb_ = false;
    int track_pos_ = 0;
    int drag_offset_ = 0;  // pointer minus thumb start along the axis when the drag began
    POINT last_pt_{};
};

}  // namespace qvp
QVP_EXPORT_END
