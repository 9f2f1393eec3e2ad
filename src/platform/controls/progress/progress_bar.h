// ProgressBar: the "msctls_progress32" window class — a range, a position and a step,
// drawn as blocks of the highlight colour (one smooth bar with PBS_SMOOTH), filling from
// the left (from the bottom with PBS_VERTICAL) inside a thin sunken edge.
#pragma once

#include "platform/controls/control_base.h"
#include "platform/controls/progress/progress_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ProgressBar : public ControlBase {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    int pos() const { return pos_; }
    int range_min() const { return min_; }
    int range_max() const { return max_; }
    // Pixels filled along the bar's axis for the current position (painting and tests).
    int FilledLength(int axis_length) const;

private:
    int SetPos(int pos);
    LRESULT SetRange(int min, int max);
    // Progress is set many times a second: the bar is repainted only when its filled
    // length differs from the one on show.
    void InvalidateIfFillChanged();
    void Paint();

    int min_ = 0, max_ = 100, pos_ = 0, step_ = 10;
    COLORREF bar_color_ = CLR_DEFAULT;
    COLORREF back_color_ = CLR_DEFAULT;
    int painted_axis_ = -1, painted_filled_ = -1;  // at the last paint; -1 before the first
    RECT painted_inner_{};                          // the bar inside its edge then
};

}  // namespace qvp
QVP_EXPORT_END
