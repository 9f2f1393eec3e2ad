// Everything the windowing layer offers, in one include.
#pragma once

#include "platform/types.h"

// Windows, messages, input, timers, painting.
#include "platform/core/styles.h"
#include "platform/core/messages.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_api.h"
#include "platform/core/message_api.h"
#include "platform/core/input.h"
#include "platform/core/timer.h"
#include "platform/core/paint.h"
#include "platform/core/scroll_bar.h"

// System facts and services.
#include "platform/system/metrics.h"
#include "platform/system/beep.h"
#include "platform/system/cursor.h"
#include "platform/system/clipboard.h"
#include "platform/system/memory_check.h"
#include "platform/system/global_memory.h"

// Backends.
#include "platform/backend/backend.h"
#include "platform/backend/headless/headless.h"

// Drawing and text (gdi adds its headers here).
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/region.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/gdi/png_io.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"
