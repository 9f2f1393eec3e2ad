// Colour picker dialog (template 3300) and the view names that both it (menu 3302) and
// the Customize Palette dialog (menu 9613) show.
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kColorPicker[] = {
    // view menus: 3319 / 9678 ... 3325 / 9684
    {15, u8"HSB, &Hue Based"},
    {16, u8"HSB, &Wheel Based"},
    {17, u8"HSB, &Brightness Based"},
    {18, u8"&RGB"},
    {19, u8"C&MY"},
    {20, u8"&CMYK"},
    {21, u8"&Lab"},
    {24, u8"Color Picker"},  // dialog caption
    {25, u8"Name:"},         // caption 3318 of the name box
    // display-model combo box 3307
    {26, u8"RGB"},
    {27, u8"HSB"},
    {28, u8"HLS"},
    {29, u8"CMY"},
    {30, u8"CMYK"},
    {31, u8"Lab"},
};
}  // namespace

std::span<const StringEntry> ColorPickerStrings() { return kColorPicker; }

}  // namespace qvdk
