// Channel-weight dialogs: Colored Gray (template 3400), GrayScale (7000) and
// Balance Colors (2700).
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
// Numbers must not repeat those of another block, since the StringTable constructor asserts on a
// duplicate. The ampersand marks the access key, so 401 and 404 are separate entries although both
// read as Red. Numbers 495 to 497 each serve three labels: one replacement for 495 changes the red
// label in all three weight groups.
constexpr StringEntry kChannelWeights[] = {
    {398, u8"Convert to Colored Gray"},  // Colored Gray title
    {399, u8"&Colors Weight:"},          // group 3412
    {400, u8"Gra&y Weight:"},            // group 3417
    {401, u8"Red:"},                     // 3414
    {402, u8"Green:"},                   // 3415
    {403, u8"Blue:"},                    // 3416
    {404, u8"&Red:"},                    // 3418
    {405, u8"&Green:"},                  // 3419
    {406, u8"&Blue:"},                   // 3420
    {457, u8"GrayScale Effect"},         // GrayScale title
    {458, u8"&Colors Weight:"},          // group 7001
    {459, u8"Red:"},                     // 7003
    {460, u8"Green:"},                   // 7005
    {461, u8"Blue:"},                    // 7007
    {491, u8"Balance Colors"},           // Balance Colors title
    {492, u8"&Red Weights:"},            // group 2701
    {493, u8"&Green Weights:"},          // group 2708
    {494, u8"&Blue Weights:"},           // group 2715
    {495, u8"Red:"},                     // 2702, 2709, 2716
    {496, u8"Green:"},                   // 2703, 2710, 2717
    {497, u8"Blue:"},                    // 2704, 2711, 2718
};
}  // namespace

// The array has static storage, so the span and the text views StringTable takes from it stay
// valid.
std::span<const StringEntry> ChannelWeightStrings() { return kChannelWeights; }

}  // namespace qvdk
