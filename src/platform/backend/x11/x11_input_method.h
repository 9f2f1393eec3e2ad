// Text from key presses through an X input method (compose sequences, dead keys, other
// layouts' characters) as UTF-8, with XLookupString's Latin-1 as the fallback when no input
// method can be opened.
#pragma once

#include "platform/backend/x11/x11_xlib.h"
#include "qvplatform/qvp_export.h"

#include <cstdint>
#include <map>
#include <vector>

QVP_EXPORT_BEGIN
namespace qvp::x11 {

class InputMethod {
public:
    explicit InputMethod(Display* display);
    ~InputMethod();
    InputMethod(const InputMethod&) = delete;
    InputMethod& operator=(const InputMethod&) = delete;

    void AddWindow(XWindow w);
    void RemoveWindow(XWindow w);
    // True when the input method took the event (part of a compose sequence): skip it.
    bool Filter(XEvent& e) { return im_ && XFilterEvent(&e, None); }
    // The characters a key press types and its key symbol.
    std::vector<uint32_t> Lookup(XKeyEvent& k, KeySym* sym);
    // The connection is gone: drop the handles without talking to the server.
    void Forget() { contexts_.clear(); im_ = nullptr; }

private:
    XIM im_ = nullptr;
    std::map<XWindow, XIC> contexts_;
};

}  // namespace qvp::x11
QVP_EXPORT_END
