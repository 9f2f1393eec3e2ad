// The handle table of windows (internal): handles are generation-tagged slot numbers, so a
// handle of a destroyed window never names a later one, and every lookup of a stale handle
// answers null. The table owns the window records.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/window_record.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class WindowTable {
public:
    WindowTable();
    ~WindowTable();

    // A new record with a fresh handle.
    detail::WindowRecord* Add();
    // The live record of a handle; null for null, stale, foreign or destroyed handles.
    detail::WindowRecord* Find(HWND hwnd) const;
    // Like Find, but also answers records whose WM_NCDESTROY ran and which wait to be freed.
    detail::WindowRecord* FindAny(HWND hwnd) const;
    // Frees the record when it is destroyed and no handler of it runs any more.
    void ReleaseIfDone(detail::WindowRecord* record);
    // Connects or disconnects a behaviour object (sets Window::hwnd_).
    static void Attach(Window* object, HWND hwnd);
    // Every live window, in slot order.
    std::vector<HWND> All() const;

private:
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<detail::WindowRecord> record;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// Keeps a record alive (and countable as busy) while one of its handlers runs.
class BusyGuard {
public:
    explicit BusyGuard(detail::WindowRecord* r);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    detail::WindowRecord* r_;
};

}  // namespace qvp
QVP_EXPORT_END
