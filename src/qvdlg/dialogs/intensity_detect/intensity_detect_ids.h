// Template, help identifier, control IDs and string numbers of the Intensity Detect dialog,
// each given once; index 0, 1, 2 of the arrays is red, green, blue.
#pragma once

#include <cstdint>

namespace qvdlg::intensity_detect_ids {

inline constexpr uint32_t kTemplateId = 7800;
inline constexpr int32_t kHelpId = 5;

inline constexpr int kLowTrackBarId = 7801, kLowEditId = 7802, kHighTrackBarId = 7803, kHighEditId = 7804;
inline constexpr int kHighGroupId = 7805, kLowGroupId = 7806;
inline constexpr int kBeforeLabelId = 7807, kAfterLabelId = 7808;
inline constexpr int kColorGroupId = 7809;
inline constexpr int kChannelBoxIds[3] = {7810, 7811, 7812};
inline constexpr int kChannelLabelId = 7813, kInLabelId = 7814, kOutLabelId = 7815;
inline constexpr int kChannelListId = 7816;  // drop-down list: whole intensity or colour channels
inline constexpr int kInPickerId = 7817, kOutPickerId = 7818;

inline constexpr int kTitleString = 1205;
inline constexpr int kLowString = 1206, kHighString = 1207, kChannelString = 1208;
inline constexpr int kInString = 1209, kOutString = 1210;
inline constexpr int kIntensityItemString = 1211, kColorItemString = 1212;
inline constexpr int kColorGroupString = 1213;
inline constexpr int kChannelBoxStrings[3] = {1214, 1215, 1216};

// The channel bits of the record and of the operation, and the list's item data.
inline constexpr int32_t kChannelBits[3] = {0x1, 0x10, 0x100};
inline constexpr int32_t kItemIntensity = 0, kItemColor = 1;

inline constexpr int32_t kMinimum = 0, kMaximum = 255;
inline constexpr int kTextLimit = 4;

inline constexpr uint32_t kDefaultIn = 0x0000FF, kDefaultOut = 0xFF0000;  // red, blue (0x00BBGGRR)

}  // namespace qvdlg::intensity_detect_ids
