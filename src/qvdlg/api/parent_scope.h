// The host's parent window wrapped in a framework window object for the duration of one
// export call: the handle's permanent object when it has one, else a temporary object
// attached now and detached after the modal run. The window itself is never destroyed.
// A null parent gives a null object (the framework's default owner rules apply).
#pragma once

#include <optional>

#include "platform/framework/window_object.h"

namespace qvdlg::api {

class ParentScope {
public:
    explicit ParentScope(QVHWND parent)
    {
        if (parent)
            window_.emplace(parent);
    }
    qvp::fw::WindowObject* get() const { return window_ ? window_->get() : nullptr; }
    void Detach() { window_.reset(); }

private:
    std::optional<qvp::fw::TemporaryWindow> window_;
};

}  // namespace qvdlg::api
