/*
 * Hands out window handles and resolves them back to records through a slot vector, a free list
 * and a generation number per slot. Add fills a slot, FindAny and Find check a handle against it,
 * and ReleaseIfDone empties it once the record is destroyed and its busy count is zero. BusyGuard
 * raises that count while a handler runs and retries the release when it ends, so a window can be
 * destroyed inside its own handler.
 */
#include "platform/core/window_table.h"

#include "platform/core/core_state.h"

namespace qvp {

namespace {

// Handle value = generation << 20 | (slot + 16): never 0, 1, -1 or -2 (the HWND_* markers).
constexpr uintptr_t kSlotBits = 20;
constexpr uintptr_t kSlotMask = (uintptr_t{1} << kSlotBits) - 1;
constexpr uintptr_t kSlotBase = 16;

HWND MakeHandle(uint32_t slot, uint32_t generation)
{
    // Slot 5 in generation 3 gives 0x300015; slot 0 in generation 1 gives 0x100010.
    return reinterpret_cast<HWND>((static_cast<uintptr_t>(generation) << kSlotBits) | (slot + kSlotBase));
}

}  // namespace

WindowTable::WindowTable() = default;

WindowTable::~WindowTable()
{
    // Objects still alive at exit are released without messages: the program is ending.
    for (auto& s : slots_) {
        if (s.record && s.record->object) Attach(s.record->object, nullptr);
    }
}

detail::WindowRecord* WindowTable::Add()
{
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        // A larger slot number would spill into the generation bits, so a full table answers null.
        if (slot + kSlotBase > kSlotMask) return nullptr;
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.record = std::make_unique<detail::WindowRecord>();
    s.record->hwnd = MakeHandle(slot, s.generation);
    return s.record.get();
}

detail::WindowRecord* WindowTable::FindAny(HWND hwnd) const
{
    const auto v = reinterpret_cast<uintptr_t>(hwnd);
    const uintptr_t low = v & kSlotMask;
    if (low < kSlotBase) return nullptr;
    const uintptr_t slot = low - kSlotBase;
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    if (!s.record || (v >> kSlotBits) != s.generation) return nullptr;
    return s.record.get();
}

detail::WindowRecord* WindowTable::Find(HWND hwnd) const
{
    detail::WindowRecord* r = FindAny(hwnd);
    return r && !r->destroyed ? r : nullptr;
}

void WindowTable::ReleaseIfDone(detail::WindowRecord* record)
{
    if (!record || !record->destroyed || record->busy > 0) return;
    const uintptr_t slot = (reinterpret_cast<uintptr_t>(record->hwnd) & kSlotMask) - kSlotBase;
    Slot& s = slots_[slot];
    // The slot is emptied, its generation advanced and its number freed before OnFinalMessage
    // runs, so the old handle already finds nothing and a window created from there may take the
    // slot.
    std::unique_ptr<detail::WindowRecord> dying = std::move(s.record);
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    free_.push_back(static_cast<uint32_t>(slot));
    Window* object = dying->object;
    if (object) {
        Attach(object, nullptr);
        object->OnFinalMessage();
    }
    // A factory-made object goes with the record; a caller-owned one stays with its owner.
}

void WindowTable::Attach(Window* object, HWND hwnd)
{
    if (object) object->hwnd_ = hwnd;
}

std::vector<HWND> WindowTable::All() const
{
    std::vector<HWND> out;
    for (const auto& s : slots_) {
        if (s.record && !s.record->destroyed) out.push_back(s.record->hwnd);
    }
    return out;
}

BusyGuard::BusyGuard(detail::WindowRecord* r) : r_(r)
{
    if (r_) ++r_->busy;
}

BusyGuard::~BusyGuard()
{
    if (!r_) return;
    --r_->busy;
    Core().windows.ReleaseIfDone(r_);
}

}  // namespace qvp
