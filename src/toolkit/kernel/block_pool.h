// Pixel blocks: small ones from the heap, large ones mapped directly (aligned for huge pages)
// and recycled. A preview copies the host's whole image again and again into a bitmap of the
// same size that was released shortly before; handing that copy the block just released
// spares it the page faults of fresh memory, so the copy costs about one memcpy.
// At most kMaxSpareBlocks are kept; a spare unused for QV_SPARE_BLOCK_SECONDS on the
// monotonic clock is unmapped at the next kernel call, and every spare at exit.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace qvt {

struct PixelBlock {
    uint8_t* data = nullptr;
    size_t capacity = 0;  // bytes reserved; 0 when data is null
};

class BlockPool {
public:
    static constexpr size_t kLargeBlock = size_t{1} << 20;  // mapped and recycled from here up
    static constexpr int kMaxSpareBlocks = 2;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    // `bytes` of storage, zero-filled when asked; data is null when the system has no memory.
    PixelBlock acquire(size_t bytes, bool zeroed);
    void release(PixelBlock block);
    // Unmaps spares unused for longer than the spare lifetime.
    void expire();
    // Unmaps every spare now.
    void clear();
    int spare_count() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Spare {
        PixelBlock block;
        Clock::time_point released;
    };

    static PixelBlock map_block(size_t bytes);
    static void unmap_block(PixelBlock block);
    void expire_locked(Clock::time_point now);

    mutable std::mutex mutex_;
    Spare spares_[kMaxSpareBlocks];
    int spare_count_ = 0;
};

}  // namespace qvt
