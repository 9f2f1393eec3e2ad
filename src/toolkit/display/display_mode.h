// The display library's process-wide state: the display-mode switches.
#pragma once

#include <cstdint>

namespace qvt {

uint32_t display_mode();

}  // namespace qvt
