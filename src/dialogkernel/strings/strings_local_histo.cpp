// Local Histo Equalize dialog (template 8500).
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kLocalHisto[] = {
    {481, u8"Local Histo Equalize"},  // title
    {482, u8"&Width:"},               // 8501
    {483, u8"&Height:"},              // 8502
    {484, u8"&Smooth:"},              // 8503
    {485, u8"&X-Extension:"},         // 8504
    {486, u8"&Y-Extension:"},         // 8505
    {487, u8"&Color Space:"},         // 8506
    // colour-space list 8512 (item data 1 luminance, 2 HSV value, 4 each channel)
    {488, u8"Luminance"},
    {489, u8"Value (HSV)"},
    {490, u8"Red, Green and Blue"},
};
}  // namespace

std::span<const StringEntry> LocalHistoStrings() { return kLocalHisto; }

}  // namespace qvdk
