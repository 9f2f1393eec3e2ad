// Templates of the channel-weight dialogs on the shared adjustment frame
// (adjustment_layout.h), control IDs from channel_weight_ids.h:
//   2700 Balance Colors, 304 x 210: three group frames side by side ("Red Weights",
//        "Green Weights", "Blue Weights"), each with the red, green and blue labels and
//        value-combo placeholders;
//   7000 GrayScale, 304 x 200: the "Colors Weight" group with the two-thumb slider and the
//        three weights (label and value) under it;
//   3400 Colored Gray, 304 x 262: the same colour-weight group, and the "Gray Weight" group
//        with one row per channel: label, one-thumb slider, edit box.
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

extern const qvp::DialogTemplate kBalanceColorsTemplate;
extern const qvp::DialogTemplate kGrayScaleTemplate;
extern const qvp::DialogTemplate kColoredGrayTemplate;

}  // namespace qvdlg
