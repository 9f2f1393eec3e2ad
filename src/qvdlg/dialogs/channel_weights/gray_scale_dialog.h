// CQVGrayScaleDialog: the GrayScale Effect dialog. The red, green and blue weights (in
// thousandths, adding up to 1000) of a grey-scale conversion, set with one two-thumb slider
// (color_weight_slider.h); a record whose weights are not usable opens with 333, 333, 334.
// The operation is the library's grey scale; OK is the processing base's.
#pragma once

#include <cstdint>

#include "platform/framework/control_objects.h"
#include "qvdlg/dialogs/channel_weights/color_weight_slider.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {

class CQVGrayScaleDialog : public CQVProcessingDialog {
public:
    CQVGrayScaleDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap, int32_t help_id);

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    int32_t ApplyOperation(BitmapHolder& bitmap) override;

    const Weights& weights() const { return colors_.weights(); }
    const CQVMultiThumbSlider& slider() { return colors_.slider(); }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;

private:
    ColorWeightSlider colors_;
    uint32_t record_flags_ = 0;
    qvp::fw::ButtonObject ok_, cancel_;
};

}  // namespace qvdlg
