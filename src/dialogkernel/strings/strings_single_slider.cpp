// The seven single-slider dialogs: title and the group box around edit box and track bar.
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kSingleSlider[] = {
    {1217, u8"Solarize"},                     // template 12200
    {1218, u8"&Threshold (0 - 255):"},        // group 12203
    {1219, u8"Posterize"},                    // template 10300
    {1220, u8"&Levels (2 - 64):"},            // group 10305
    {1221, u8"Brightness"},                   // template 3100
    {1222, u8"&Brightness (-1000 - 1000):"},  // group 3103
    {1223, u8"Contrast"},                     // template 3700
    {1224, u8"&Contrast (-1000 - 1000):"},    // group 3703
    {1225, u8"Hue"},                          // template 7500
    {1226, u8"&Angle (-180 - 180):"},         // group 7503
    {1227, u8"Saturation"},                   // template 11500
    {1228, u8"&Saturation (-1000 - 1000):"},  // group 11503
    {1298, u8"Histogram Contrast"},           // template 7200
    {1299, u8"&Contrast (-1000 - 1000):"},    // group 7203
};
}  // namespace

std::span<const StringEntry> SingleSliderStrings() { return kSingleSlider; }

}  // namespace qvdk
