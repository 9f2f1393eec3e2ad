// Template, help identifier, control IDs and string numbers of the Local Histo Equalize
// dialog, each given once.
#pragma once

#include <cstdint>

namespace qvdlg::local_histo_ids {

inline constexpr uint32_t kTemplateId = 8500;
inline constexpr int32_t kHelpId = 79;

inline constexpr int kWidthLabelId = 8501, kHeightLabelId = 8502, kSmoothLabelId = 8503;
inline constexpr int kXExtLabelId = 8504, kYExtLabelId = 8505, kColorSpaceLabelId = 8506;
inline constexpr int kWidthId = 8507, kHeightId = 8508, kSmoothId = 8509;  // value combos
inline constexpr int kXExtId = 8510, kYExtId = 8511;                         // value combos
inline constexpr int kColorSpaceId = 8512;                                   // drop-down list
inline constexpr int kBeforeLabelId = 8513, kAfterLabelId = 8514;

inline constexpr int kTitleString = 481;
inline constexpr int kWidthString = 482, kHeightString = 483, kSmoothString = 484;
inline constexpr int kXExtString = 485, kYExtString = 486, kColorSpaceString = 487;

// The colour-space list: item texts and the item data each stands for (the local-histogram
// operation's colour spaces 1 luminance, 2 HSV value, 4 each channel).
inline constexpr int kColorSpaceItemStrings[3] = {488, 489, 490};
inline constexpr int32_t kColorSpaces[3] = {1, 2, 4};

inline constexpr int32_t kSmoothMaximum = 9;  // the operation's strongest smoothing

}  // namespace qvdlg::local_histo_ids
