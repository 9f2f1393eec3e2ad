// The colour-weight part that GrayScale and Colored Gray share: a two-thumb slider over
// 0 .. 1000 whose thumbs sit at red and red + green, its segments red, green and blue, and
// three statics showing the weights in "%d" form. The weights follow the thumbs: the two
// thumb values, rounded (weight_rules.h), give red, green and blue.
#pragma once

#include "platform/types.h"
#include "qvdlg/controls/qv_multi_thumb_slider.h"
#include "qvdlg/dialogs/channel_weights/weight_rules.h"

namespace qvdlg {

class ColorWeightSlider {
public:
    explicit ColorWeightSlider(const int (&value_ids)[3]) : value_ids_(value_ids) {}

    CQVMultiThumbSlider& slider() { return slider_; }
    const Weights& weights() const { return weights_; }
    void set_weights(const Weights& w) { weights_ = w; }

    // The slider's set-up for the weights, and the statics of `dialog` showing them.
    void Setup(qvp::HWND dialog);
    // The thumbs moved: the weights from their rounded values, shown in the statics. True
    // when a weight changed.
    bool ThumbsMoved(qvp::HWND dialog);

private:
    void ShowWeights(qvp::HWND dialog) const;

    const int (&value_ids_)[3];
    CQVMultiThumbSlider slider_;
    Weights weights_ = kDefaultWeights;
};

}  // namespace qvdlg
