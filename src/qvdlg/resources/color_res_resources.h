// Template 3500 of the Color Resolution dialog, 304 x 214 dialog units: the Before and After
// preview placeholders (150 x 120) side by side at the top with their labels, then two
// columns of labelled drop-down lists (bits per pixel over dithering, palette over byte
// order), "Open Palette File..." under them, and OK, Cancel and Help stacked at the right.
// Each list carries one placeholder item, which initialisation discards; texts are
// placeholders too, the dialog loads its own.
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

extern const qvp::DialogTemplate kColorResTemplate;

}  // namespace qvdlg
