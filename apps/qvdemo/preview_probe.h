// The host's preview callback for one dialog run: registered with the dialog kernel while
// the object lives, it counts the previews the dialog sends and lets the dialog go on.
#pragma once

#include "qvdlgkernel/qvdlgkernel.h"

namespace qvdemo {

class PreviewProbe {
public:
    PreviewProbe() { qvdk_set_preview_callback(&PreviewProbe::Receive, this); }
    ~PreviewProbe() { qvdk_clear_preview_callback(); }
    PreviewProbe(const PreviewProbe&) = delete;
    PreviewProbe& operator=(const PreviewProbe&) = delete;

    int calls() const { return calls_; }
    int last_width() const { return last_width_; }

private:
    static int32_t Receive(QvdkPreviewRecord* record, void* user)
    {
        auto* self = static_cast<PreviewProbe*>(user);
        ++self->calls_;
        if (record && record->bitmap && record->bitmap->bitmap)
            self->last_width_ = record->bitmap->bitmap->width;
        return 1;  // go on
    }
    int calls_ = 0;
    int last_width_ = 0;
};

}  // namespace qvdemo
