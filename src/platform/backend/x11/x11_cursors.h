// X cursors for the layer's cursor shapes: standard shapes from the cursor font, made
// ones (32 × 32 monochrome AND/XOR planes) as pixmap cursors, null as a blank cursor.
#pragma once

#include "platform/backend/x11/x11_xlib.h"
#include "qvplatform/qvp_export.h"

#include <cstdint>
#include <map>
#include <vector>

QVP_EXPORT_BEGIN
namespace qvp {
struct CursorShape;
}

namespace qvp::x11 {

class CursorCache {
public:
    explicit CursorCache(Display* display, XWindow root) : display_(display), root_(root) {}
    ~CursorCache();
    CursorCache(const CursorCache&) = delete;
    CursorCache& operator=(const CursorCache&) = delete;

    // The X cursor for `shape` (null: hidden), made once per distinct shape.
    Cursor For(const CursorShape* shape);
    // Drops every cursor without freeing (the connection is gone).
    void Forget() { standard_.clear(); made_.clear(); blank_ = 0; }

private:
    Cursor Standard(unsigned long id);
    Cursor Made(const CursorShape& shape);

    Display* display_;
    XWindow root_;
    std::map<unsigned long, Cursor> standard_;
    std::map<std::vector<uint8_t>, Cursor> made_;  // keyed by size, hot spot and planes
    Cursor blank_ = 0;
};

}  // namespace qvp::x11
QVP_EXPORT_END
