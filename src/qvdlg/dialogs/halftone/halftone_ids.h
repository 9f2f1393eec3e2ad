// Template, menu, help identifier, control IDs and string numbers of the Halftone dialog,
// each given once.
#pragma once

#include <cstdint>

namespace qvdlg::halftone_ids {

inline constexpr uint32_t kTemplateId = 7100;
inline constexpr uint32_t kMenuId = 7122;  // the insertion side: Before, After
inline constexpr int32_t kHelpId = 15;

inline constexpr int kBeforeCommand = 7101, kAfterCommand = 7103;
inline constexpr int kAngleTrackBarId = 7102, kAngleEditId = 7104, kTypeListId = 7105;
inline constexpr int kAngleGroupId = 7106, kTypeLabelId = 7107;
inline constexpr int kBeforeLabelId = 7108, kAfterLabelId = 7109;
inline constexpr int kDimensionLabelId = 7110, kDimensionComboId = 7111;
inline constexpr int kAddId = 7112, kRemoveId = 7113, kAvailableListId = 7114, kSelectedListId = 7115;
inline constexpr int kRemoveAllId = 7116, kAddAllId = 7117, kAvailableLabelId = 7118;
inline constexpr int kViewerPlaceholderId = 7119, kSelectedLabelId = 7120, kSplitButtonId = 7121;
inline constexpr int kHintId = 7123;
inline constexpr int kListTopId = 7124, kListBottomId = 7125;  // separators around the list area
inline constexpr int kAvailableViewerId = 27002;  // the viewer made over the placeholder 7119

inline constexpr int kTitleString = 1234;
inline constexpr int kAngleString = 1235, kTypeString = 1236, kDimensionString = 1237;
inline constexpr int kTypeItemStrings[8] = {1238, 1239, 1240, 1241, 1242, 1243, 1244, 1245};
inline constexpr int kAvailableString = 1246, kSelectedString = 1247;
inline constexpr int kAddString = 1248, kAddAllString = 1249, kRemoveString = 1250, kRemoveAllString = 1251;
inline constexpr int kBeforeItemString = 1252, kAfterItemString = 1253;
inline constexpr int kHintString = 1254;

inline constexpr int32_t kShortFormTypes = 7;  // 0 .. 6; list mode adds 7, the patterns
inline constexpr int32_t kPatternType = 7;
inline constexpr int32_t kAngleMinimum = -36000, kAngleMaximum = 36000, kAngleScale = 100;
inline constexpr int kAngleTextLimit = 5;
inline constexpr int32_t kDimensionMinimum = 2, kDimensionMaximum = 100;

// The patterns the operation needs for a dimension: one per number of lit cells.
constexpr int32_t PatternsNeeded(int32_t dimension) { return dimension * dimension + 1; }

}  // namespace qvdlg::halftone_ids
