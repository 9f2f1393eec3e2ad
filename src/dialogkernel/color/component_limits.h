// The component limits of the colour models, by the index the dialogs ask with.
#pragma once

#include <cstdint>

namespace qvdk {

// Hue is in degrees (a full turn), saturation, brightness, lightness and the CMYK inks in
// percent, Lab L in CIE units and a, b in signed bytes. Unknown indexes answer 0.
int32_t ComponentLimit(int32_t index);

}  // namespace qvdk
