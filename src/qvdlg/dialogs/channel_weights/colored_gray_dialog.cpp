/*
 * Keeps three colour weights and three grey weights in step with their sliders and edit boxes and
 * hands them to the coloured grey operation. ReadRecord has to come before OnInitDialog, which
 * sets up the controls from the values and flags it stored. After that, slider and edit
 * notifications arrive in OnNotify and OnCommand, change the stored weights and request a refresh.
 * grey_ is the one value both the slider and the box of a channel are compared with and written
 * from, and WriteRecord and ApplyOperation read it rather than the controls.
 */
#include "qvdlg/dialogs/channel_weights/colored_gray_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "qvdlg/dialogs/channel_weights/channel_weight_ids.h"
#include "qvdlg/framework/frame_texts.h"
#include "qvdlg/resources/channel_weight_resources.h"

namespace qvdlg {

using namespace qvp;
using namespace channel_weight_ids;
using namespace channel_weight_ids::colored_gray;

namespace {

constexpr size_t kGreyOffsets[3] = {offsetof(QvColoredGrayParams, gray_red), offsetof(QvColoredGrayParams, gray_green),
                                    offsetof(QvColoredGrayParams, gray_blue)};

// The box's number cut to a whole number towards zero; far too large numbers stay far out
// of range instead of overflowing.
int64_t WholeNumber(double d)
{
    // The bound is far beyond the int32_t range, which is why the result is 64 bits wide. A box
    // holding 1e300 gives 1000000000000, which InGreyRange refuses and OnGreyTextFinished pulls
    // down to 1000; -12.9 gives -12.
    constexpr double kFar = 1e12;
    if (std::isnan(d))
        return 0;
    return static_cast<int64_t>(std::trunc(std::clamp(d, -kFar, kFar)));
}

bool InGreyRange(int64_t v) { return v >= kGreyMinimum && v <= kGreyMaximum; }

}  // namespace

CQVColoredGrayDialog::CQVColoredGrayDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap,
                                           int32_t help_id)
    : CQVProcessingDialog(template_id, parent, host_bitmap, help_id), colors_(kColorValueIds)
{
    InitCommonControls();  // the template holds track bars
    SetTemplate(&kColoredGrayTemplate);
    before_label_id_ = kBeforeLabelId;
    after_label_id_ = kAfterLabelId;
}

// ---- Record ------------------------------------------------------------------------------

int32_t CQVColoredGrayDialog::ReadRecord(const void* record)
{
    QvColoredGrayParams r;
    std::memcpy(&r, record, sizeof r);  // the host's record need not be aligned
    colors_.set_weights(ColoredGrayWeightsFromRecord({r.red, r.green, r.blue}));
    const int32_t grey[3] = {r.gray_red, r.gray_green, r.gray_blue};
    for (int i = 0; i < 3; ++i)
        grey_[i] = GreyWeightFromRecord(grey[i]);
    set_zoom_choice(r.zoom);
    record_flags_ = r.flags;
    return 1;
}

int32_t CQVColoredGrayDialog::WriteRecord(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    const auto put = [bytes](size_t offset, int32_t v) { std::memcpy(bytes + offset, &v, sizeof v); };
    // Fields are written one at a time at their offsets, so the rest of the host's record, its
    // flags included, stays as it was.
    put(offsetof(QvColoredGrayParams, zoom), zoom_choice());
    put(offsetof(QvColoredGrayParams, red), weights()[0]);
    put(offsetof(QvColoredGrayParams, green), weights()[1]);
    put(offsetof(QvColoredGrayParams, blue), weights()[2]);
    for (int i = 0; i < 3; ++i)
        put(kGreyOffsets[i], grey_[i]);
    return processing_result();
}

// ---- Initialisation ---------------------------------------------------------------------

void CQVColoredGrayDialog::DoDataExchange(fw::DataExchange& dx)
{
    fw::ExchangeControl(dx, kColorSliderId, colors_.slider());
    for (int i = 0; i < 3; ++i) {
        fw::ExchangeControl(dx, kGreySliderIds[i], grey_sliders_[i]);
        fw::ExchangeControl(dx, kGreyEditIds[i], grey_edits_[i]);
    }
    fw::ExchangeControl(dx, IDOK, ok_);
    fw::ExchangeControl(dx, IDCANCEL, cancel_);
}

bool CQVColoredGrayDialog::OnInitDialog()
{
    CQVProcessingDialog::OnInitDialog();
    // The base initialisation can already have ended the dialog. Its controls must not be set up
    // then, so this check has to stay ahead of the first use of a slider or edit box.
    if (!hwnd() || IsDialogEnded(hwnd()))
        return true;
    colors_.Setup(hwnd());
    for (int i = 0; i < 3; ++i) {
        const double value = grey_[i];
        // One thumb divides the track into two segments. Both get the channel's colour, so the
        // track looks the same on either side of the thumb.
        const QVCOLORREF both[2] = {kChannelColors[i], kChannelColors[i]};
        grey_sliders_[i].Setup(kGreyMinimum, kGreyMaximum, kSliderTickFrequency, 1, &value, both, kGreySliderStyle,
                               nullptr);
        grey_edits_[i].SetNumeric(true);
        grey_edits_[i].SetMinusAllowed(true);
        // Five characters are just enough for the longest value in range, "-1000". A number such
        // as 99999 still fits, so the limit does not replace the range checks.
        grey_edits_[i].SendMessage(EM_LIMITTEXT, kGreyTextLimit, 0);
        ShowInEdit(i, grey_[i]);
    }
    SetupFlags(record_flags_);
    FinishLayout();
    return true;
}

void CQVColoredGrayDialog::LoadTexts()
{
    SetFrameTexts(hwnd(), kTitleString, kBeforeLabelId, kAfterLabelId);
    SetKernelText(hwnd(), kColorGroupId, kColorGroupString);
    SetKernelText(hwnd(), kGreyGroupId, kGreyGroupString);
    for (int i = 0; i < 3; ++i) {
        SetKernelText(hwnd(), kColorLabelIds[i], kColorLabelStrings[i]);
        SetKernelText(hwnd(), kGreyLabelIds[i], kGreyLabelStrings[i]);
    }
}

// ---- Operation -----------------------------------------------------------------------------

int32_t CQVColoredGrayDialog::ApplyOperation(BitmapHolder& bitmap)
{
    return qvip_colored_gray(bitmap.Record(), weights()[0], weights()[1], weights()[2], grey_[0], grey_[1], grey_[2]);
}

// ---- Sliders and edit boxes ----------------------------------------------------------------

bool CQVColoredGrayDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (!header)
        return CQVProcessingDialog::OnNotify(wp, lp, result);
    if (header->code == CQVMultiThumbSlider::kNotifyThumbMoved) {
        // The sender's window tells the sliders apart, since they share one notification code.
        // ThumbsMoved returns false when the rounded weights are the same as before, which spares
        // a refresh for moves of less than a whole step.
        if (header->hwndFrom == colors_.slider().hwnd()) {
            if (colors_.ThumbsMoved(hwnd()))
                RequestRefresh();
            return true;
        }
        for (int i = 0; i < 3; ++i)
            if (header->hwndFrom == grey_sliders_[i].hwnd()) {
                OnGreySliderMoved(i);
                return true;
            }
    }
    if (header->code == CQVEditCtrl::kNotifyKillFocus)
        for (int i = 0; i < 3; ++i)
            if (header->hwndFrom == grey_edits_[i].hwnd()) {
                OnGreyTextFinished(i);
                return true;
            }
    return CQVProcessingDialog::OnNotify(wp, lp, result);
}

bool CQVColoredGrayDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    if (HIWORD(wp) == EN_CHANGE)
        for (int i = 0; i < 3; ++i)
            if (LOWORD(wp) == kGreyEditIds[i]) {
                OnGreyTextChanged(i);
                return true;
            }
    return CQVProcessingDialog::OnCommand(wp, lp);
}

void CQVColoredGrayDialog::OnGreySliderMoved(int channel)
{
    // A move made by MoveGreyThumb comes from the edit box. Answering it would write the number
    // back into the box under the user's typing: a lone "-", which counts as 0, would turn into
    // "0".
    if (!slider_live_[channel])
        return;
    double value = 0;
    if (!grey_sliders_[channel].GetValue(0, &value))
        return;
    grey_[channel] = RoundThumbValue(value);
    ShowInEdit(channel, grey_[channel]);
    RequestRefresh();
}

void CQVColoredGrayDialog::OnGreyTextChanged(int channel)
{
    if (!edit_live_[channel])
        return;
    const int64_t n = WholeNumber(grey_edits_[channel].GetDouble());  // "" and "-" count as 0
    // Typing 1500 into an emptied box takes 1, 15 and 150 in turn, then ignores 1500, so grey_
    // stays at 150 until the box loses the focus. The text is left alone here, because correcting
    // it at every keystroke would get in the way of typing.
    if (!InGreyRange(n) || n == grey_[channel])
        return;  // pulled into the range when the box loses the focus
    grey_[channel] = static_cast<int32_t>(n);
    MoveGreyThumb(channel, grey_[channel]);
    RequestRefresh();
}

void CQVColoredGrayDialog::OnGreyTextFinished(int channel)
{
    const int64_t n = WholeNumber(grey_edits_[channel].GetDouble());
    const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(n, kGreyMinimum, kGreyMaximum));
    // After 1500 was typed, grey_ still holds 150: the box is rewritten as 1000, then the weight
    // and the thumb follow. A number in range was already taken while typing, so leaving the box
    // normally ends at the comparison below without another refresh.
    if (clamped != n)
        ShowInEdit(channel, clamped);
    if (clamped == grey_[channel])
        return;
    grey_[channel] = clamped;
    MoveGreyThumb(channel, clamped);
    RequestRefresh();
}

void CQVColoredGrayDialog::ShowInEdit(int channel, int32_t value)
{
    // The switch covers just the duration of the call, so it works for an EN_CHANGE that arrives
    // before SetInteger returns. OnGreyTextChanged then finds it off and leaves grey_ alone.
    edit_live_[channel] = false;
    grey_edits_[channel].SetInteger(value);
    edit_live_[channel] = true;
}

void CQVColoredGrayDialog::MoveGreyThumb(int channel, int32_t value)
{
    const double v = value;
    // The counterpart of ShowInEdit: while the thumb is being placed, OnGreySliderMoved ignores
    // this channel. The other two channels have switches of their own and stay live.
    slider_live_[channel] = false;
    grey_sliders_[channel].SetValues(&v);
    slider_live_[channel] = true;
}

}  // namespace qvdlg
