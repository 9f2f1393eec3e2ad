// Window Level dialog (template 13100).
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kWindowLevel[] = {
    {3696, u8"Window Level"},  // title
    {3697, u8"&Range:"},       // 13110
    // range list 13111 (item data 1, 2): the table's range choices, 1 clamps the values
    // outside the window to the end colours, 2 shows them black
    {3698, u8"Full Range"},
    {3699, u8"Window Only"},
    {3700, u8"Colors:"},       // group 13102
    {3701, u8"&End Color"},    // 13105
    {3702, u8"&Start Color"},  // 13103
    {3703, u8"LUT Carve:"},    // group 13107
    {3704, u8"&Mode:"},        // 13112
    {3705, u8"&Factor:"},      // 13108
    // carve-mode list 13113 (item data 0x10, 0x20, 0x30, 0x40)
    {3706, u8"Linear"},
    {3707, u8"Exponential"},
    {3708, u8"Logarithmic"},
    {3709, u8"Sigmoid"},
    {3710, u8"Low Level:"},    // 13115
    {3711, u8"High Level:"},   // 13117
    {3712, u8"Window:"},       // group 13121
    {3713, u8"&Center:"},      // 13125
    {3714, u8"&Width:"},       // 13123
};
}  // namespace

std::span<const StringEntry> WindowLevelStrings() { return kWindowLevel; }

}  // namespace qvdk
