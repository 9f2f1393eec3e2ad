// The CLIPBOARD selection for text: we own it while our text is the clipboard's and answer
// other clients' requests; reading another client's text converts the selection to
// UTF8_STRING and waits a bounded time for the answer.
#pragma once

#include "platform/backend/x11/x11_xlib.h"
#include "qvplatform/qvp_export.h"

#include <optional>
#include <string>

QVP_EXPORT_BEGIN
namespace qvp::x11 {

class Connection;

class Clipboard {
public:
    static constexpr int kReadTimeoutMs = 1000;

    explicit Clipboard(Connection& connection);
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    void SetText(const std::string& utf8);
    std::optional<std::string> Text();

    // Events for the clipboard's window; true when the event was one of ours.
    bool Handle(const XEvent& e);

private:
    void Answer(const XSelectionRequestEvent& req);

    Connection& conn_;
    XWindow window_ = 0;  // an unmapped window that owns the selection and receives answers
    std::string text_;
    bool owner_ = false;
};

}  // namespace qvp::x11
QVP_EXPORT_END
