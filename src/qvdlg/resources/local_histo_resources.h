// Template 8500 of the Local Histo Equalize dialog, 304 x 202 dialog units on the shared
// adjustment frame (adjustment_layout.h): under the previews two columns of labelled value
// combos — width, height, smooth at the left; x and y extension and the colour-space list
// at the right. Control IDs are the dialog's (local_histo_ids.h).
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

extern const qvp::DialogTemplate kLocalHistoTemplate;

}  // namespace qvdlg
