// Small RAII helpers for drawing code of the controls: select an object for a scope, own
// a created object, and the handle conversion every SelectObject/DeleteObject needs.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

template <class Handle>
inline HGDIOBJ AsGdiObj(Handle h) { return reinterpret_cast<HGDIOBJ>(h); }

// Selects `object` into `dc` and puts the previous one back at the end of the scope.
class ScopedSelect {
public:
    template <class Handle>
    ScopedSelect(HDC dc, Handle object) : dc_(dc), old_(object ? SelectObject(dc, AsGdiObj(object)) : nullptr) {}
    ~ScopedSelect() { if (old_) SelectObject(dc_, old_); }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Owns a pen, brush, bitmap, font or region and deletes it at the end of its life.
template <class Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle h) : h_(h) {}
    ~GdiObject() { reset(); }
    GdiObject(GdiObject&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    GdiObject& operator=(GdiObject&& o) noexcept { if (this != &o) { reset(); h_ = o.h_; o.h_ = nullptr; } return *this; }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    void reset(Handle h = nullptr) { if (h_) DeleteObject(AsGdiObj(h_)); h_ = h; }
    Handle release() { Handle h = h_; h_ = nullptr; return h; }

private:
    Handle h_ = nullptr;
};

// A memory context that deletes itself; `Select` keeps one bitmap selected until the end.
class MemoryDC {
public:
    explicit MemoryDC(HDC reference) : dc_(CreateCompatibleDC(reference)) {}
    ~MemoryDC() { if (dc_) { if (old_) SelectObject(dc_, old_); DeleteDC(dc_); } }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC get() const { return dc_; }
    void Select(HBITMAP bitmap) { HGDIOBJ prev = SelectObject(dc_, AsGdiObj(bitmap)); if (!old_) old_ = prev; }

private:
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

}  // namespace qvp
QVP_EXPORT_END
