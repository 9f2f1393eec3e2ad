// Texts every dialog shares: the standard buttons, the preview labels, the processing
// toolbar's tool tips, the empty viewer and the status pane.
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kShared[] = {
    {0, u8"OK"},      // button 1
    {1, u8"Cancel"},  // button 2
    {2, u8"&Help"},   // button 9
    {3, u8"Before"},  // label under the Before viewer
    {4, u8"After"},   // label under the After viewer
    // toolbar tool tips (buttons 26200, 26201, 26202, 26203, 26212; command 26204)
    {5, u8"Actual Size (F6)"},
    {6, u8"Fit to Window (F6)"},
    {7, u8"Live Preview"},
    {8, u8"Send Preview to Application"},
    {9, u8"Send Original to Application"},
    {10, u8"Send Processed Image to Application"},
    {11, u8"No Image"},  // image viewer without a bitmap
    // status pane 21211: copying the host bitmap, running the operation, idle.
    // The pane is sized to text 13, so it must stay the longest of the three.
    {12, u8"Copying image..."},
    {13, u8"Processing image..."},
    {14, u8"Ready"},
};
}  // namespace

std::span<const StringEntry> SharedStrings() { return kShared; }

}  // namespace qvdk
