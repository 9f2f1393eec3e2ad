// Gamma Adjustment dialog (template 6200).
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kGamma[] = {
    {1229, u8"Gamma Adjustment"},           // title
    {1230, u8"Red Channel (10 - 500):"},    // 6208
    {1231, u8"Green Channel (10 - 500):"},  // 6209
    {1232, u8"Blue Channel (10 - 500):"},   // 6210
    {1233, u8"All Channels"},               // check box 6207
};
}  // namespace

std::span<const StringEntry> GammaStrings() { return kGamma; }

}  // namespace qvdk
