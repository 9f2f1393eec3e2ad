// The Color Resolution dialog's own reading of a palette file (the layout of
// palette/palette_file_format.h): opened for reading, shared with other readers and
// writers; on a matching signature the count is limited to 256 and that many colours become
// the file palette's entries (red from the lowest byte, then green, then blue, flags 0), the
// palette resized to their number. A short file gives the entries it holds.
//
// Refusals are message boxes with the error icon and caption 1262: text 1263 for a wrong
// signature and for a file that holds no colour (a count of 0 or below, or no entry before
// its end: such a palette could not be converted to), the system's description of a file
// error otherwise. A refused file leaves the palette as it was.
#pragma once

#include <string>

#include "platform/types.h"
#include "qvdlg/dialogs/color_res/palette_object.h"

namespace qvdlg::color_res {

// True when `palette` now holds the file's colours.
bool ReadPaletteFileInto(qvp::HWND owner, const std::string& path, PaletteObject& palette);

}  // namespace qvdlg::color_res
