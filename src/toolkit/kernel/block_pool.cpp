/*
 * Supplies pixel memory and keeps released large blocks for a while, so that the next image of
 * similar size can skip mapping and first-touch faults. Requests below kLargeBlock go to the C
 * heap, and larger ones are served from a spare or a fresh mapping aligned to 2 MiB. Released
 * mappings enter a small array of spares guarded by mutex_, and leave it when reused, expired,
 * evicted or cleared. The array is unordered: a removed entry is replaced by the last one. Blocks
 * in use are not tracked, so the caller must hand back the same data pointer and capacity.
 */
#include "toolkit/kernel/block_pool.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "qvtoolkit/qvkernel.h"

namespace qvt {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kSmallAlign = 64;

size_t round_up(size_t value, size_t step) { return (value + step - 1) / step * step; }

}  // namespace

BlockPool::~BlockPool() { clear(); }

PixelBlock BlockPool::map_block(size_t bytes)
{
    // Map one huge page more than needed and trim, so the block starts on a 2 MiB boundary
    // and the system can back it with huge pages (far fewer faults on first touch).
    const size_t capacity = round_up(bytes, kHugePage);
    // For 5 MiB the capacity is 6 MiB and 8 MiB are mapped. If the mapping starts 0.5 MiB past a
    // boundary, 1.5 MiB are cut off the head and 0.5 MiB off the tail.
    const size_t mapped = capacity + kHugePage;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return {};
    auto* base = static_cast<uint8_t*>(raw);
    auto* aligned = reinterpret_cast<uint8_t*>(round_up(reinterpret_cast<uintptr_t>(base), kHugePage));
    const size_t head = static_cast<size_t>(aligned - base);
    if (head > 0)
        munmap(base, head);
    const size_t tail = mapped - head - capacity;
    if (tail > 0)
        munmap(aligned + capacity, tail);
#ifdef MADV_HUGEPAGE
    // Only a hint: the block works the same if the system declines it, so the result is ignored.
    madvise(aligned, capacity, MADV_HUGEPAGE);
#endif
    return {aligned, capacity};
}

void BlockPool::unmap_block(PixelBlock block)
{
    if (block.data != nullptr)
        munmap(block.data, block.capacity);
}

PixelBlock BlockPool::acquire(size_t bytes, bool zeroed)
{
    // Even an empty request gets a real block, because a null pointer means failure to the
    // callers.
    if (bytes == 0)
        bytes = 1;
    if (bytes < kLargeBlock) {
        // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes become 128.
        const size_t capacity = round_up(bytes, kSmallAlign);
        void* data = std::aligned_alloc(kSmallAlign, capacity);
        if (data == nullptr)
            return {};
        if (zeroed)
            std::memset(data, 0, capacity);
        return {static_cast<uint8_t*>(data), capacity};
    }
    {
        std::lock_guard lock(mutex_);
        expire_locked(Clock::now());
        // The smallest spare that fits without wasting more than a quarter of it.
        int best = -1;
        for (int i = 0; i < spare_count_; ++i) {
            const size_t capacity = spares_[i].block.capacity;
            // One huge page of slack is allowed on top of the quarter. For 10 MiB, a 14 MiB spare
            // passes (4 wasted, 5.5 allowed) and a 20 MiB one does not (10 wasted, 7 allowed).
            if (capacity >= bytes && capacity - bytes <= capacity / 4 + kHugePage &&
                (best < 0 || capacity < spares_[best].block.capacity))
                best = i;
        }
        if (best >= 0) {
            const PixelBlock block = spares_[best].block;
            spares_[best] = spares_[--spare_count_];
            // A spare still holds the pixels of its last user, so it has to be cleared here,
            // unlike a fresh mapping.
            if (zeroed)
                std::memset(block.data, 0, bytes);
            return block;
        }
    }
    return map_block(bytes);  // fresh mappings read as zero
}

void BlockPool::release(PixelBlock block)
{
    if (block.data == nullptr)
        return;
    if (block.capacity < kLargeBlock) {
        std::free(block.data);
        return;
    }
    PixelBlock evicted;
    {
        std::lock_guard lock(mutex_);
        const Clock::time_point now = Clock::now();
        expire_locked(now);
        if (spare_count_ == kMaxSpareBlocks) {
            // Keep the newest: evict the spare released longest ago.
            int oldest = 0;
            for (int i = 1; i < spare_count_; ++i)
                if (spares_[i].released < spares_[oldest].released)
                    oldest = i;
            evicted = spares_[oldest].block;
            spares_[oldest] = spares_[--spare_count_];
        }
        spares_[spare_count_++] = {block, now};
    }
    // Done after the lock is gone, so other threads do not wait for this munmap.
    unmap_block(evicted);
}

// The caller must hold mutex_, since this changes the array and its count.
void BlockPool::expire_locked(Clock::time_point now)
{
    const auto lifetime = std::chrono::seconds(QV_SPARE_BLOCK_SECONDS);
    for (int i = 0; i < spare_count_;) {
        if (now - spares_[i].released >= lifetime) {
            unmap_block(spares_[i].block);
            // i stays put, because the entry moved into this slot has not been checked yet.
            spares_[i] = spares_[--spare_count_];
        } else {
            ++i;
        }
    }
}

void BlockPool::expire()
{
    std::lock_guard lock(mutex_);
    if (spare_count_ > 0)
        expire_locked(Clock::now());
}

// Unmaps all spares whatever their age; the pool can be used again afterwards.
void BlockPool::clear()
{
    std::lock_guard lock(mutex_);
    for (int i = 0; i < spare_count_; ++i)
        unmap_block(spares_[i].block);
    spare_count_ = 0;
}

int BlockPool::spare_count() const
{
    std::lock_guard lock(mutex_);
    return spare_count_;
}

}  // namespace qvt
