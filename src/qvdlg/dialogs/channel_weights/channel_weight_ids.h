// Templates, help identifiers, control IDs and string numbers of the three channel-weight
// dialogs (Balance Colors, GrayScale, Colored Gray), each given once. Arrays run red,
// green, blue.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvdlg::channel_weight_ids {

// Segment and thumb colours of the weight sliders (0x00BBGGRR).
inline constexpr QVCOLORREF kChannelColors[3] = {0x0000FF, 0x00FF00, 0xFF0000};
// Style bits of the sliders: at construction, two-thumb colour weights, one-thumb grey weights.
inline constexpr uint32_t kSliderConstructStyle = 0x2B, kColorSliderStyle = 0x12F, kGreySliderStyle = 0x10D;
inline constexpr int kSliderTickFrequency = 10;

namespace balance {
inline constexpr uint32_t kTemplateId = 2700;
inline constexpr int32_t kHelpId = 80;
inline constexpr int kTitleString = 491;
// Per group (the output channel's weight record): group frame, the three labels, the three
// value combos (input red, green, blue percentage).
inline constexpr int kGroupIds[3] = {2701, 2708, 2715};
inline constexpr int kGroupStrings[3] = {492, 493, 494};
inline constexpr int kLabelIds[3][3] = {{2702, 2703, 2704}, {2709, 2710, 2711}, {2716, 2717, 2718}};
inline constexpr int kLabelStrings[3] = {495, 496, 497};
inline constexpr int kComboIds[3][3] = {{2705, 2706, 2707}, {2712, 2713, 2714}, {2719, 2720, 2721}};
inline constexpr int kBeforeLabelId = 2722, kAfterLabelId = 2723;
inline constexpr int32_t kMinimum = 0, kMaximum = 100;  // percent
}  // namespace balance

namespace gray_scale {
inline constexpr uint32_t kTemplateId = 7000;
inline constexpr int32_t kHelpId = 74;
inline constexpr int kTitleString = 457;
inline constexpr int kGroupId = 7001, kGroupString = 458;
inline constexpr int kSliderId = 7002;
inline constexpr int kLabelIds[3] = {7003, 7005, 7007};
inline constexpr int kLabelStrings[3] = {459, 460, 461};
inline constexpr int kValueIds[3] = {7004, 7006, 7008};  // statics showing the weights
inline constexpr int kBeforeLabelId = 7009, kAfterLabelId = 7010;
}  // namespace gray_scale

namespace colored_gray {
inline constexpr uint32_t kTemplateId = 3400;
inline constexpr int32_t kHelpId = 75;
inline constexpr int kTitleString = 398;
inline constexpr int kColorGroupId = 3412, kColorGroupString = 399;
inline constexpr int kColorSliderId = 3413;
inline constexpr int kColorLabelIds[3] = {3414, 3415, 3416};
inline constexpr int kColorLabelStrings[3] = {401, 402, 403};
inline constexpr int kColorValueIds[3] = {3401, 3402, 3403};  // statics showing the weights
inline constexpr int kGreyGroupId = 3417, kGreyGroupString = 400;
inline constexpr int kGreyLabelIds[3] = {3418, 3419, 3420};
inline constexpr int kGreyLabelStrings[3] = {404, 405, 406};
inline constexpr int kGreySliderIds[3] = {3406, 3408, 3410};
inline constexpr int kGreyEditIds[3] = {3407, 3409, 3411};
inline constexpr int kBeforeLabelId = 3404, kAfterLabelId = 3405;
inline constexpr int32_t kGreyMinimum = -1000, kGreyMaximum = 1000, kGreyDefault = 500;
inline constexpr int kGreyTextLimit = 5;
}  // namespace colored_gray

}  // namespace qvdlg::channel_weight_ids
