// SliderEditPair: a track bar and the numeric edit box beside it that show one setting of a
// processing dialog. The track bar works in the setting's own units; the box shows the
// setting divided by `scale` (the Halftone angle: hundredths of a degree on the bar, whole
// degrees in the box). The dialog keeps the setting and asks the pair to take a change:
//
//     OnHScroll:        if (pair.TakeTrackBar(low_)) RequestRefresh();
//     EN_CHANGE:        if (pair.TakeTyped(low_)) RequestRefresh();
//     box lost focus:   pair.ClampTyped();   // its text change then runs TakeTyped
//
// The live switch is off while the pair writes into the box itself, so that its own text
// change does not count as typing.
#pragma once

#include <cstdint>

#include "platform/framework/control_objects.h"
#include "platform/framework/data_exchange.h"
#include "qvdlg/controls/value/edit_ctrl.h"

namespace qvdlg {

class SliderEditPair {
public:
    SliderEditPair(int32_t minimum, int32_t maximum, int32_t scale = 1)
        : minimum_(minimum), maximum_(maximum), scale_(scale)
    {
    }

    void Exchange(qvp::fw::DataExchange& dx, int edit_id, int trackbar_id);
    // The bar's range (redrawn), a tick at 0 and `value` as its position; the box numeric,
    // limited to `text_limit` characters, showing `value`.
    void SetUp(int32_t value, int text_limit, bool minus_allowed);

    // True when the bar's position differs from `value`: `value` takes it, the box shows it.
    bool TakeTrackBar(int32_t& value);
    // True when, while live, the typed number (cut towards zero) times the scale differs from
    // `value` and lies in the range: `value` takes it and the bar moves to it.
    bool TakeTyped(int32_t& value);
    // A typed number outside the range is rewritten as the nearer end (written live).
    void ClampTyped();
    // The box shows `value` without it counting as typing.
    void Show(int32_t value);

    void Enable(bool on);
    int32_t TrackBarPosition() const;
    CQVEditCtrl& edit() { return edit_; }
    qvp::HWND trackbar() const { return trackbar_.hwnd(); }

private:
    bool InRange(int64_t v) const { return v >= minimum_ && v <= maximum_; }

    int32_t minimum_, maximum_, scale_;
    bool live_ = true;
    CQVEditCtrl edit_;
    qvp::fw::WindowObject trackbar_;
};

}  // namespace qvdlg
