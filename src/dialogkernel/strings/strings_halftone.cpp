// Halftone dialog (template 7100).
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kHalftone[] = {
    {1234, u8"Half Tone"},    // title
    {1235, u8"&Angle:"},      // group 7106
    {1236, u8"&Type:"},       // 7107
    {1237, u8"&Dimension:"},  // 7110
    // type list 7105, item data = the halftone operation's types 0 ... 7 (7 only with an
    // image set)
    {1238, u8"Fine Dot Screen"},
    {1239, u8"Coarse Dot Screen"},
    {1240, u8"Square Dots"},
    {1241, u8"Round Dots"},
    {1242, u8"Elliptical Dots"},
    {1243, u8"Random"},
    {1244, u8"Lines"},
    {1245, u8"Patterns from List"},
    {1246, u8"Available List:"},  // 7118
    {1247, u8"Selected List:"},   // 7120
    {1248, u8"&Add >>"},          // 7112
    {1249, u8"A&dd All"},         // 7117
    {1250, u8"<< Remove"},        // 7113
    {1251, u8"Re&move All"},      // 7116
    {1252, u8"&Before"},          // menu 7122, entry 7101
    {1253, u8"&After"},           // menu 7122, entry 7103
    // hint 7123, with dimension x dimension + 1
    {1254, u8"Hint: the Selected List must hold at least %d items to show a preview."},
};
}  // namespace

std::span<const StringEntry> HalftoneStrings() { return kHalftone; }

}  // namespace qvdk
