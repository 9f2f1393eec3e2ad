/*
 * Connects the three colour weights with the positions of a two-thumb slider: Setup places the
 * thumbs from the weights, and ThumbsMoved turns moved thumbs back into weights and reports
 * whether they really changed.
 */
#include "qvdlg/dialogs/channel_weights/color_weight_slider.h"

#include <string>

#include "platform/dialog/dialog_manager.h"
#include "qvdlg/dialogs/channel_weights/channel_weight_ids.h"

namespace qvdlg {

using namespace channel_weight_ids;

void ColorWeightSlider::Setup(qvp::HWND dialog)
{
    // The thumbs stand at running sums, red and red + green: weights 333, 333, 334 put them at 333
    // and 666, and blue is the rest up to 1000.
    const double thumbs[2] = {static_cast<double>(weights_[0]), static_cast<double>(weights_[0] + weights_[1])};
    slider_.Setup(0, kWeightTotal, kSliderTickFrequency, 2, thumbs, kChannelColors, kColorSliderStyle, nullptr);
    ShowWeights(dialog);
}

bool ColorWeightSlider::ThumbsMoved(qvp::HWND dialog)
{
    double thumbs[2] = {0, 0};
    if (slider_.ThumbCount() != 2 || slider_.GetValues(thumbs) != 2)
        return false;
    const Weights w = WeightsFromThumbs(RoundThumbValue(thumbs[0]), RoundThumbValue(thumbs[1]));
    if (w == weights_)
        return false;
    weights_ = w;
    ShowWeights(dialog);
    return true;
}

void ColorWeightSlider::ShowWeights(qvp::HWND dialog) const
{
    for (int i = 0; i < 3; ++i)
        qvp::SetDlgItemText(dialog, value_ids_[i], std::to_string(weights_[i]).c_str());
}

}  // namespace qvdlg
