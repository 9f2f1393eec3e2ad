// The Window Level dialog's template, controls, strings and messages, named once.
#pragma once

#include <cstdint>

namespace qvdlg::wl_ids {

inline constexpr unsigned kTemplateId = 13100;
inline constexpr unsigned kToolbarResourceId = 13101;
inline constexpr int32_t kHelpId = 121;

// Controls.
inline constexpr int kStartColorGroup = 13102, kStartColorLabel = 13103, kStartColorButton = 13104;
inline constexpr int kEndColorLabel = 13105, kEndColorButton = 13106;
inline constexpr int kCarveGroup = 13107, kFactorLabel = 13108, kFactorCombo = 13109;
inline constexpr int kRangeLabel = 13110, kRangeList = 13111, kModeLabel = 13112, kModeList = 13113;
inline constexpr int kLevelSlider = 13114, kLowLabel = 13115, kLowReadout = 13116, kHighLabel = 13117,
                     kHighReadout = 13118;
inline constexpr int kViewer = 13119;  // the placeholder, and the viewer created over it
inline constexpr int kWindowGroup = 13121, kWidthLabel = 13123, kCentreLabel = 13125, kCentreBox = 13126,
                     kWidthBox = 13127;
inline constexpr unsigned kCmdActualSize = 13120, kCmdFit = 13122;
inline constexpr int kToolbarId = 26000, kStatusBarId = 26001;
inline constexpr unsigned kStatePaneId = 13128, kProgressPaneId = 13130;

// Strings of the dialog kernel.
inline constexpr int kTitle = 3696, kRangeText = 3697, kRangeFirst = 3698, kColorsGroupText = 3700,
                     kEndColorText = 3701, kStartColorText = 3702, kCarveGroupText = 3703, kModeText = 3704,
                     kFactorText = 3705, kModeFirst = 3706, kLowText = 3710, kHighText = 3711,
                     kWindowGroupText = 3712, kCentreText = 3713, kWidthText = 3714;

// The reprocessing request the dialog posts to itself (WM_USER + 2).
inline constexpr unsigned kReprocessMessage = 0x0400 + 2;

// Level slider style: segments, whole numbers, ordered thumbs, number entry, ticks; 0x400
// for a signed image, whose first segment starts at the minimum.
inline constexpr uint32_t kSliderStyle = 0x12D, kSliderSigned = 0x400, kSliderConstructionStyle = 43;

}  // namespace qvdlg::wl_ids
