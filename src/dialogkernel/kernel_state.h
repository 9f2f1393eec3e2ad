// The dialog kernel's state, in one place: initialisation, the host's preview callback, the
// texts, the dialog font and the cached model pictures. One thread (the host's) uses it.
#pragma once

#include "dialogkernel/font/dialog_font.h"
#include "dialogkernel/pictures/model_picture_cache.h"
#include "dialogkernel/strings/string_table.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace qvdk {

struct KernelState {
    bool ready = false;
    QvdkPreviewCallback preview_callback = nullptr;
    void* preview_user_data = nullptr;
    StringTable strings;
    DialogFont font;
    ModelPictureCache pictures;

    // Back to the state before initialisation: defaults, no callback, no font object.
    void Reset();
};

// The one instance (never destroyed, so that no font is deleted after the windowing layer
// has gone at exit; qvdk_shutdown() releases what it holds).
KernelState& State();

}  // namespace qvdk
