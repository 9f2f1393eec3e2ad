// Everything a program needs to create and drive the standard and common controls by
// message: class names, styles, messages, notifications, records and the image list
// functions. The control classes themselves live in their folders.
#pragma once

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/imagelist/image_list.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/controls/owner_draw.h"
#include "platform/controls/progress/progress_defs.h"
#include "platform/controls/scrollbar/scrollbar_defs.h"
#include "platform/controls/statusbar/statusbar_defs.h"
#include "platform/controls/toolbar/toolbar_defs.h"
#include "platform/controls/tooltip/tooltip_defs.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/controls/updown/updown_defs.h"
