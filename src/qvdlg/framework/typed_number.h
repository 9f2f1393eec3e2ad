// The number typed into an edit box, as the dialogs with a track bar beside a box read it:
// the text's leading number cut to a whole number towards zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qvdlg {

// Nothing when the text does not start with a number. Far too large numbers stay far out of
// any range instead of overflowing.
std::optional<int64_t> TruncatedNumber(const std::string& text);

}  // namespace qvdlg
