// Template, help identifier, control IDs and string numbers of the Gamma Adjustment dialog,
// each given once; index 0, 1, 2 of the arrays is red, green, blue.
#pragma once

#include <cstdint>

namespace qvdlg::gamma_ids {

inline constexpr uint32_t kTemplateId = 6200;
inline constexpr int32_t kHelpId = 6;
inline constexpr int kSwatchIds[3] = {6201, 6202, 6203};
inline constexpr int kComboIds[3] = {6204, 6205, 6206};
inline constexpr int kCheckId = 6207;  // "All Channels"
inline constexpr int kLabelIds[3] = {6208, 6209, 6210};
inline constexpr int kBeforeLabelId = 6211, kAfterLabelId = 6212;

inline constexpr int kTitleString = 1229;
inline constexpr int kLabelStrings[3] = {1230, 1231, 1232};
inline constexpr int kCheckString = 1233;

inline constexpr int32_t kMinimum = 10, kMaximum = 500, kDefault = 100;  // gamma x 100

// The record flag that links the channels for good, and this dialog's toolbar option bits.
inline constexpr uint32_t kFlagLinked = 0x10;
inline constexpr uint32_t kFlagLivePreview = 0x20, kFlagSendPreview = 0x40, kFlagSendOriginal = 0x80;

}  // namespace qvdlg::gamma_ids
