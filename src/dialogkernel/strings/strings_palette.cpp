// Customize Palette dialog (template 9600): controls, menus, readouts, file filters and
// its message boxes (caption first, text second).
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kPalette[] = {
    {76, u8"Customize Palette"},  // dialog caption
    {77, u8"&Palette:"},          // caption 9651
    // source palette combo box 9644 (item data in brackets)
    {78, u8"Image Palette"},           // (100) the caller's palette
    {79, u8"Spectrum (256 Colors)"},   // (6)
    {80, u8"Gray Scale (256 Colors)"}, // (1)
    {81, u8"Uniform Cube (216 Colors)"},  // (2)
    {82, u8"Cube and Pastels (256 Colors)"},  // (3)
    {83, u8"Hue Shades (253 Colors)"},  // (4)
    {84, u8"Standard (256 Colors)"},    // (5)
    {85, u8"&Replace"},  // 9657
    {86, u8"&Add"},      // 9659
    // insert-position menu 9603: 9667, 9668, 9669
    {87, u8"At the &End"},
    {88, u8"&After the Selection"},
    {89, u8"&Before the Selection"},
    {90, u8"Re&move"},               // 9660
    {91, u8"&Confirm Removal"},      // menu 9611, entry 9676
    {92, u8"&Find Closest"},         // 9662
    {93, u8"S&ort"},                 // 9664
    // sort menu 9610: 9670 ... 9675
    {94, u8"By &HSB"},
    {95, u8"By H&ue"},
    {96, u8"By &Saturation"},
    {97, u8"By &Brightness"},
    {98, u8"By &RGB"},
    {99, u8"Re&verse Order"},
    {100, u8"&View"},      // colour-display button 9653
    {101, u8"&Palette"},   // menu 9613, entry 9677
    {102, u8"&New"},       // 9646
    {103, u8"&Open..."},   // 9643
    {104, u8"Palette Files (*.qvp)|*.qvp|All Files (*.*)|*.*|"},  // Open filter
    {105, u8"&Save"},        // 9661
    {106, u8"Save &As..."},  // 9642
    {107, u8"Palette Files (*.qvp)|*.qvp|All Files (*.*)|*.*|"},  // Save As filter
    // readouts: captions when nothing is selected, then the formats (red, green, blue)
    {108, u8"RGB:"},
    {109, u8"HTML:"},
    {110, u8"Index:"},
    {111, u8"HTML: #%02X%02X%02X"},
    {112, u8"RGB: %d, %d, %d"},
    {113, u8"Index: %d"},
    {114, u8"&Close"},                    // button 1 without OK/Cancel mode
    {115, u8"Apply Palette &When Exit"},  // check box 9666
    {116, u8"Save Palette"},              // caption of a write error
    {117, u8"Open Palette"},              // caption of a read error
    {118, u8"Customize Palette"},
    {119, u8"The palette has been changed and not saved.\nDiscard the changes?"},
    {120, u8"Open Palette"},
    {121, u8"This file is not a palette file."},
    {122, u8"No Selection"},
    {123, u8"Select the colors to work with first."},
    {124, u8"Find Closest"},
    {125, u8"No close color was found in the edited palette."},
    {126, u8"Add"},
    {127, u8"Select the color in the edited palette next to which the new colors go."},
    {128, u8"Add"},
    {129, u8"Select only one color in the edited palette as the insert position."},
    {130, u8"Add"},
    {131, u8"A palette holds at most 256 colors; remove some colors first."},
    {132, u8"Color Already Present"},
    // source index, red, green, blue
    {133, u8"Color %d (RGB: %d, %d, %d) is already in the edited palette.\n"
          u8"Press OK to skip it, or Cancel to stop."},
    {134, u8"Color Already Present"},
    // red, green, blue
    {135, u8"The color RGB: %d, %d, %d is already in the edited palette."},
    {136, u8"Remove"},
    {137, u8"Remove the selected colors from the edited palette?"},
    {138, u8"Find Closest"},
    {139, u8"The edited palette is empty."},
    {140, u8"Find Closest"},
    {141, u8"Select only one color in the source palette."},
    {142, u8"Replace"},
    {143, u8"Select as many colors in the edited palette as in the source palette."},
    {144, u8"Replace"},
    {145, u8"Select only one color in the edited palette to replace."},
};
}  // namespace

std::span<const StringEntry> PaletteStrings() { return kPalette; }

}  // namespace qvdk
