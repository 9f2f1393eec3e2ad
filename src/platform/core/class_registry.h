// The registry of window classes (internal side of window_class.h).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/window_class.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::detail {

struct WindowClassEntry {
    WNDCLASS wc;          // lpszClassName points into `name`
    std::string name;
    ATOM atom = 0;
    int liveWindows = 0;
    bool unregistered = false;
};

// Names compare without regard to ASCII case, as class names conventionally do.
struct Caseless {
    bool operator()(const std::string& a, const std::string& b) const;
};

class ClassRegistry {
public:
    ATOM Register(const WNDCLASS& wc);
    bool Unregister(const std::string& name);
    std::shared_ptr<WindowClassEntry> Find(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<WindowClassEntry>, Caseless> classes_;
    ATOM nextAtom_ = 0xC000;  // the conventional range of registered class atoms
};

}  // namespace qvp::detail
QVP_EXPORT_END
