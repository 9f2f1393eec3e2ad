// Remap Intensity (template 10900, 511-536) and Remap Hue (template 10800, 537-564)
// dialogs, with their curve-file dialogs and messages.
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kCurves[] = {
    // Remap Intensity
    {511, u8"Remap Intensity"},  // title
    {512, u8"Intensity:"},       // group 10901
    {513, u8"&Channel:"},        // 10904
    {514, u8"Curve &Mode:"},     // 10907
    {515, u8"&Factor:"},         // 10905
    {516, u8"&Reset"},           // 10913
    {517, u8"Reset &All"},       // 10914
    {518, u8"&Load"},            // 10911
    {519, u8"Curve Files (*.qri)|*.qri|All Files (*.*)|*.*|"},  // Load filter
    {520, u8"&Save"},            // 10912
    {521, u8"Curve Files (*.qri)|*.qri|All Files (*.*)|*.*|"},  // Save filter
    // channel list 10903
    {522, u8"RGB"},
    {523, u8"Red"},
    {524, u8"Green"},
    {525, u8"Blue"},
    // mode list 10908
    {526, u8"Curve Points"},
    {527, u8"Line Points"},
    {528, u8"Exponential"},
    {529, u8"Logarithm"},
    {530, u8"Fl&ip:"},              // group 10920
    {531, u8"Flip Both"},           // tool tip 10915
    {532, u8"Flip Vertically"},     // tool tip 10916
    {533, u8"Flip Horizontally"},   // tool tip 10917
    {534, u8"Load Intensity Curves"},  // caption of load messages
    {535, u8"This file is not a valid intensity curve file."},
    {536, u8"Save Intensity Curves"},  // caption of save messages
    // Remap Hue
    {537, u8"Remap Hue"},     // title
    {538, u8"Hue:"},          // group 10802
    {539, u8"&Channel:"},     // 10805
    {540, u8"Curve &Mode:"},  // 10808
    {541, u8"&Factor:"},      // 10806
    {542, u8"&Reset"},        // 10814
    {543, u8"Reset &All"},    // 10815
    {544, u8"&Load"},         // 10812
    {545, u8"Hue Curve Files (*.qrh)|*.qrh|All Files (*.*)|*.*|"},  // Save filter
    {546, u8"&Save"},         // 10813
    {547, u8"Hue Curve Files (*.qrh)|*.qrh|All Files (*.*)|*.*|"},  // Load filter
    // channel list 10804
    {548, u8"Hue"},
    {549, u8"Saturation"},
    {550, u8"Value"},
    // mode list 10809
    {551, u8"Curve Points"},
    {552, u8"Line Points"},
    {553, u8"Exponential"},
    {554, u8"Logarithm"},
    {555, u8"Fl&ip:"},             // group 10819
    {556, u8"Flip Both"},          // tool tip 10816
    {557, u8"Flip Vertically"},    // tool tip 10817
    {558, u8"Flip Horizontally"},  // tool tip 10818
    {559, u8"Mas&k:"},             // group 10820
    {562, u8"Load Hue Curves"},    // caption of load messages
    {563, u8"This file is not a valid hue curve file."},
    {564, u8"Save Hue Curves"},    // caption of save messages
};
}  // namespace

std::span<const StringEntry> CurveStrings() { return kCurves; }

}  // namespace qvdk
