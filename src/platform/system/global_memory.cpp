// Global memory blocks for hosts. Fixed blocks are plain allocations whose handle is the
// address; movable blocks have an opaque handle naming a table entry. Both are found in one
// table, so a bad handle is recognised and never freed or dereferenced.
#include "platform/system/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Block {
    void* data = nullptr;
    size_t size = 0;
    bool movable = false;
    int locks = 0;
};

// Hosts may call from any thread, unlike the window layer: the table is guarded.
struct BlockTable {
    std::mutex mutex;
    std::map<uintptr_t, Block> blocks;  // key: the handle value
    uintptr_t nextMovable = 0;
};

BlockTable& Table()
{
    static BlockTable* table = new BlockTable();  // outlives static destructors that free blocks
    return *table;
}

// Movable handles are odd numbers in the top half of the address space: never an address
// malloc hands out (those are aligned) and never 0.
uintptr_t NextMovableHandle(BlockTable& t)
{
    t.nextMovable += 2;
    return (~uintptr_t{0} / 2 + 1) | 1 | t.nextMovable;
}

constexpr uint32_t kKnownFlags = QVP_GMEM_MOVEABLE | QVP_GMEM_ZEROINIT;

}  // namespace

extern "C" {

QVHGLOBAL QvpGlobalAlloc(uint32_t flags, size_t bytes)
{
    if (flags & ~kKnownFlags) return nullptr;
    // One byte at least, so that every block has its own address.
    void* data = (flags & QVP_GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (!data) return nullptr;
    BlockTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const bool movable = (flags & QVP_GMEM_MOVEABLE) != 0;
    const uintptr_t handle = movable ? NextMovableHandle(t) : reinterpret_cast<uintptr_t>(data);
    t.blocks[handle] = Block{data, bytes, movable, 0};
    return reinterpret_cast<QVHGLOBAL>(handle);
}

void* QvpGlobalLock(QVHGLOBAL block)
{
    BlockTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.blocks.find(reinterpret_cast<uintptr_t>(block));
    if (it == t.blocks.end()) return nullptr;
    Block& b = it->second;
    if (!b.movable) return b.data;
    if (b.size == 0) return nullptr;
    ++b.locks;
    return b.data;
}

int QvpGlobalUnlock(QVHGLOBAL block)
{
    BlockTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.blocks.find(reinterpret_cast<uintptr_t>(block));
    if (it == t.blocks.end() || !it->second.movable || it->second.locks == 0) return 0;
    return --it->second.locks > 0 ? 1 : 0;
}

size_t QvpGlobalSize(QVHGLOBAL block)
{
    BlockTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.blocks.find(reinterpret_cast<uintptr_t>(block));
    return it == t.blocks.end() ? 0 : it->second.size;
}

QVHGLOBAL QvpGlobalHandle(const void* address)
{
    if (!address) return nullptr;
    BlockTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const auto& [handle, b] : t.blocks) {
        if (b.data == address) return reinterpret_cast<QVHGLOBAL>(handle);
    }
    return nullptr;
}

QVHGLOBAL QvpGlobalFree(QVHGLOBAL block)
{
    void* data = nullptr;
    {
        BlockTable& t = Table();
        std::lock_guard<std::mutex> lock(t.mutex);
        auto it = t.blocks.find(reinterpret_cast<uintptr_t>(block));
        if (it == t.blocks.end()) return block;
        data = it->second.data;
        t.blocks.erase(it);
    }
    std::free(data);
    return nullptr;
}

}  // extern "C"
