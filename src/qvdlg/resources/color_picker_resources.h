// Resources of the colour picker dialog: template 3300 ("Color Picker Dialog", texts are
// placeholders replaced from the dialog kernel), the context menu 3301 ("Color &Display" and
// "Color &Model") and the view menu 3302, with their control and command IDs.
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

namespace picker {
inline constexpr qvp::UINT kTemplateId = 3300;
inline constexpr qvp::UINT kContextMenuId = 3301, kViewMenuId = 3302;
inline constexpr int kOldSwatch = 3316, kNewSwatch = 3317, kDisplayCombo = 3307, kViewButton = 3308;
inline constexpr int kCaptions[4] = {3304, 3305, 3306, 3310};
inline constexpr int kFields[4] = {3312, 3313, 3314, 3315};
inline constexpr int kNameCaption = 3318, kNameBox = 3309, kViewArea = 3311, kImageList = 3333;
inline constexpr int kHelp = 9;
// View menu 3302: HSB hue, brightness, wheel, RGB, CMYK, CMY, Lab.
inline constexpr int kViewHue = 3319, kViewBrightness = 3320, kViewWheel = 3321, kViewRgb = 3322;
inline constexpr int kViewCmyk = 3323, kViewCmy = 3324, kViewLab = 3325;
// Context menu 3301: display models, then the views.
inline constexpr int kDisplayRgb = 3334, kDisplayHsb = 3335, kDisplayCmy = 3336, kDisplayCmyk = 3337;
inline constexpr int kDisplayLab = 3338, kDisplayHls = 3339;
inline constexpr int kModelHue = 3340, kModelBrightness = 3341, kModelWheel = 3342, kModelRgb = 3343;
inline constexpr int kModelCmyk = 3344, kModelCmy = 3345, kModelLab = 3346;
}  // namespace picker

extern const qvp::DialogTemplate kColorPickerTemplate;
extern const qvp::MenuTemplate kColorPickerMenus[2];

}  // namespace qvdlg
