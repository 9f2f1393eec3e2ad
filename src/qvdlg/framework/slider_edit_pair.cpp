/*
 * Keeps a track bar, an edit box and the caller's setting in step, whichever of the two controls
 * the user changes. The setting itself is not stored here: the Take methods compare against the
 * caller's variable and return true only when they changed it. SetUp needs the controls that
 * Exchange attached.
 */
#include "qvdlg/framework/slider_edit_pair.h"

#include <optional>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/window_api.h"
#include "qvdlg/framework/typed_number.h"

namespace qvdlg {

using namespace qvp;

void SliderEditPair::Exchange(fw::DataExchange& dx, int edit_id, int trackbar_id)
{
    fw::ExchangeControl(dx, edit_id, edit_);
    fw::ExchangeControl(dx, trackbar_id, trackbar_);
}

void SliderEditPair::SetUp(int32_t value, int text_limit, bool minus_allowed)
{
    // The ends one at a time: a range through -32768 .. 32767 does not fit the packed form.
    trackbar_.SendMessage(TBM_SETRANGEMIN, FALSE, minimum_);
    // Only this second message redraws, so the bar is painted with both ends in place.
    trackbar_.SendMessage(TBM_SETRANGEMAX, TRUE, maximum_);
    trackbar_.SendMessage(TBM_SETTIC, 0, 0);
    trackbar_.SendMessage(TBM_SETPOS, TRUE, value);
    edit_.SetNumeric(true);
    edit_.SetMinusAllowed(minus_allowed);
    edit_.SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(text_limit), 0);
    Show(value);
}

bool SliderEditPair::TakeTrackBar(int32_t& value)
{
    const int32_t position = TrackBarPosition();
    if (position == value)
        return false;
    value = position;
    Show(value);
    return true;
}

bool SliderEditPair::TakeTyped(int32_t& value)
{
    if (!live_)
        return false;
    const std::optional<int64_t> n = TruncatedNumber(GetWindowTextString(edit_.hwnd()));
    if (!n)
        return false;
    // Multiplied in 64 bits, so an oversized entry fails InRange instead of wrapping: 30000000 at
    // scale 100 gives 3000000000.
    const int64_t v = *n * scale_;
    if (v == value || !InRange(v))
        return false;  // corrected when the box loses the focus
    value = static_cast<int32_t>(v);
    // The box is not rewritten, which leaves the user's text as typed.
    trackbar_.SendMessage(TBM_SETPOS, TRUE, value);
    return true;
}

void SliderEditPair::ClampTyped()
{
    const std::optional<int64_t> n = TruncatedNumber(GetWindowTextString(edit_.hwnd()));
    if (!n)
        return;
    // Compared in the box's units: with a maximum of 18000 and scale 100, a typed 200 becomes 180.
    if (*n < minimum_ / scale_)
        edit_.SetInteger(minimum_ / scale_);
    else if (*n > maximum_ / scale_)
        edit_.SetInteger(maximum_ / scale_);
}

void SliderEditPair::Show(int32_t value)
{
    live_ = false;
    edit_.SetInteger(value / scale_);
    live_ = true;
}

void SliderEditPair::Enable(bool on)
{
    edit_.EnableWindow(on);
    trackbar_.EnableWindow(on);
}

int32_t SliderEditPair::TrackBarPosition() const
{
    return static_cast<int32_t>(trackbar_.SendMessage(TBM_GETPOS, 0, 0));
}

}  // namespace qvdlg
