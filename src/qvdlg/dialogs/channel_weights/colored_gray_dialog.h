// CQVColoredGrayDialog: the Convert to Colored Gray dialog. The colour weights of the grey
// (a two-thumb slider, color_weight_slider.h) and three grey weights (-1000 .. 1000), each
// with a one-thumb slider and an edit box bound both ways: typing a number in range moves
// the thumb at once (text that is not yet a number counts as 0), leaving the box pulls its
// number into the range, and a thumb moved writes its rounded value into the box. Each of
// the six controls has a live switch, off while the dialog writes into it, so that its
// own notification is not taken for the user's. The operation is the library's coloured
// grey; OK is the processing base's.
#pragma once

#include <cstdint>

#include "platform/framework/control_objects.h"
#include "qvdlg/controls/qv_multi_thumb_slider.h"
#include "qvdlg/controls/value/edit_ctrl.h"
#include "qvdlg/dialogs/channel_weights/color_weight_slider.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {

class CQVColoredGrayDialog : public CQVProcessingDialog {
public:
    CQVColoredGrayDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap,
                         int32_t help_id);

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    int32_t ApplyOperation(BitmapHolder& bitmap) override;

    const Weights& weights() const { return colors_.weights(); }
    int32_t grey_weight(int channel) const { return grey_[channel]; }
    const CQVMultiThumbSlider& color_slider() { return colors_.slider(); }
    const CQVMultiThumbSlider& grey_slider(int channel) const { return grey_sliders_[channel]; }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;

private:
    void OnGreySliderMoved(int channel);
    void OnGreyTextChanged(int channel);
    void OnGreyTextFinished(int channel);
    void ShowInEdit(int channel, int32_t value);
    void MoveGreyThumb(int channel, int32_t value);

    ColorWeightSlider colors_;
    int32_t grey_[3] = {500, 500, 500};
    uint32_t record_flags_ = 0;
    bool slider_live_[3] = {true, true, true};
    bool edit_live_[3] = {true, true, true};
    CQVMultiThumbSlider grey_sliders_[3];
    CQVEditCtrl grey_edits_[3];
    qvp::fw::ButtonObject ok_, cancel_;
};

}  // namespace qvdlg
