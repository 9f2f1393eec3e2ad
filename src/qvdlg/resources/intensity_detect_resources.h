// Template 7800 of the Intensity Detect dialog on the shared adjustment frame
// (adjustment_layout.h): the Low and High group boxes side by side, each an edit box and a
// track bar; the channel list under them; and the "Color:" group with the Red, Green and
// Blue check boxes and the In and Out colour picker buttons. Control IDs are the dialog's
// (intensity_detect_ids.h).
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

extern const qvp::DialogTemplate kIntensityDetectTemplate;

}  // namespace qvdlg
