// One default dialog text: its number in the string service and its English text (UTF-8).
#pragma once

#include <cstdint>
#include <span>

namespace qvdk {

struct StringEntry {
    int32_t number;
    const char8_t* text;
};

// The default texts, one block per dialog family; each lives in its own strings_*.cpp.
std::span<const StringEntry> SharedStrings();          // 0-14: buttons, labels, toolbar, status
std::span<const StringEntry> ColorPickerStrings();     // 15-21 view names, 24-31 picker
std::span<const StringEntry> PaletteStrings();         // 76-145 Customize Palette
std::span<const StringEntry> ChannelWeightStrings();   // 398-406, 457-461, 491-497
std::span<const StringEntry> LocalHistoStrings();      // 481-490
std::span<const StringEntry> CurveStrings();           // 511-564 Remap Intensity / Hue
std::span<const StringEntry> IntensityDetectStrings(); // 1205-1216
std::span<const StringEntry> SingleSliderStrings();    // 1217-1228, 1298-1299
std::span<const StringEntry> GammaStrings();           // 1229-1233
std::span<const StringEntry> HalftoneStrings();        // 1234-1254
std::span<const StringEntry> ColorResStrings();        // 1255-1297
std::span<const StringEntry> WindowLevelStrings();     // 3696-3714

}  // namespace qvdk
