// TrackBar: the "msctls_trackbar32" window class. A thumb moves over a channel between a
// minimum and a maximum; the control moves it itself and then tells its parent with
// WM_HSCROLL (WM_VSCROLL when TBS_VERT) and the TB_ codes: lines from the arrow keys,
// pages from Page Up/Down and from presses beside the thumb (repeating while held),
// thumb tracking while dragged, TB_TOP/TB_BOTTOM from Home/End, TB_ENDTRACK at the end.
// Ticks: the two ends, every tick-frequency step with TBS_AUTOTICKS, and single ticks.
// With TBS_ENABLESELRANGE a selection range is shown in a wider channel.
#pragma once

#include <vector>

#include "platform/controls/control_base.h"
#include "platform/controls/trackbar/trackbar_geometry.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class TrackBar : public ControlBase {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    int pos() const { return pos_; }
    int range_min() const { return min_; }
    int range_max() const { return max_; }
    TrackbarGeometry Geometry() const;
    // Tick values in order: the interior ones (automatic, then single), not the two ends.
    std::vector<int> InteriorTicks() const;
    int TickCount() const;  // TBM_GETNUMTICS

    static constexpr UINT_PTR kPageTimer = 1;
    static constexpr UINT kFirstPageDelay = 500;
    static constexpr UINT kPageInterval = 100;

private:
    void SetRange(int min, int max, bool redraw);
    void SetPos(int pos, bool redraw);
    void Notify(WORD code) const;
    // Moves by a user action; answers whether the position changed (and was reported).
    bool Step(WORD code);
    void PageTowardPointer();
    int AutoTickCount() const;
    void OnButtonDown(POINT pt);
    void OnMouseMove(POINT pt);
    void OnButtonUp();
    void Paint();
    void DrawTicks(HDC dc, const TrackbarGeometry& g) const;
    void DrawThumb(HDC dc, const TrackbarGeometry& g) const;

    int min_ = 0, max_ = 100, pos_ = 0;
    int line_ = 1, page_ = 20;
    int freq_ = 1;
    bool auto_ticks_ = false;       // TBS_AUTOTICKS until TBM_CLEARTICS
    std::vector<int> ticks_;        // single ticks, sorted
    mutable std::vector<int> ptics_;  // TBM_GETPTICS's array
    int sel_start_ = 0, sel_end_ = 0;
    int thumb_length_ = TrackbarGeometry::kDefaultThumbLength;
    bool fixed_length_set_ = false;
    HWND buddy_left_ = nullptr, buddy_right_ = nullptr;

    bool dragging_ = false;
    bool paging_ = false;
    int drag_offset_ = 0;           // pointer minus thumb centre along the axis
    POINT last_pt_{};
    bool focused_ = false;
};

}  // namespace qvp
QVP_EXPORT_END
