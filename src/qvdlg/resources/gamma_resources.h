// Template 6200 of the Gamma Adjustment dialog, 304 x 208 dialog units on the shared
// adjustment frame (adjustment_layout.h): three rows under the previews, each a channel's
// label, its value-combo placeholder and its calibration swatch (a framed static), and the
// "All Channels" check box beside them. Control IDs are the dialog's (gamma_dialog.h).
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

extern const qvp::DialogTemplate kGammaTemplate;

}  // namespace qvdlg
