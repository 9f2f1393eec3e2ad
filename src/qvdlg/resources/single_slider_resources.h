// Templates 12200, 10300, 3100, 3700, 7500, 11500 and 7200 of the single-slider dialogs,
// 304 x 194 dialog units, one per member of kSliderMembers: the Before and After preview
// placeholders (150 x 120) side by side at the top with their labels under them, etched
// lines above and below, the group box with the edit box at its left and the track bar
// (horizontal, ticks on top) to its right, and OK, Cancel and Help stacked at the right
// behind a vertical etched line. Texts are placeholders; the dialog loads its own.
#pragma once

#include <span>

#include "platform/resources/resource_types.h"

namespace qvdlg {

// An array of known size, so that the module's template list can be built from it.
extern const qvp::DialogTemplate kSingleSliderTemplates[7];

// The template of `template_id` among them; null for any other ID.
const qvp::DialogTemplate* SingleSliderTemplate(qvp::UINT template_id);

}  // namespace qvdlg
