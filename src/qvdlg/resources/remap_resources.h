// Templates 10900 (Remap Intensity, 304 x 286 dialog units) and 10800 (Remap Hue, 304 x 318)
// from the members of remap_members.h: the Before and After preview placeholders (150 x 120)
// side by side at the top with their labels, then the curve group with the editor's bordered
// placeholder (128 x 117) at the left, the channel list, mode list and factor to its right
// with the flip group (three picture buttons), the X and Y readouts and Reset, Reset All,
// Load and Save under them; Remap Hue adds the mask group with its slider's placeholder
// across the bottom. OK, Cancel and Help stand at the right behind a vertical etched line.
// Texts are placeholders; the dialog loads its own.
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

extern const qvp::DialogTemplate kRemapTemplates[2];

// The template of `template_id` (10900 or 10800); null for any other ID.
const qvp::DialogTemplate* RemapTemplate(qvp::UINT template_id);

}  // namespace qvdlg
