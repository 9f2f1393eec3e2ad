// Memory for hostile records: objects placed so that they end exactly where an inaccessible
// page begins (a read or write one byte past them faults), and an address inside that page
// for pointers the library's access check must reject.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/fuzz_support.h"

namespace qvfuzz {

class GuardedArena {
public:
    explicit GuardedArena(size_t bytes)
    {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        usable_ = (bytes + page - 1) / page * page;
        base_ = static_cast<uint8_t*>(mmap(nullptr, usable_ + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        Check(base_ != MAP_FAILED);
        Check(mprotect(base_ + usable_, page, PROT_NONE) == 0);
    }
    GuardedArena(const GuardedArena&) = delete;
    GuardedArena& operator=(const GuardedArena&) = delete;

    // `bytes` (at most the arena's size) ending at the guard page, zeroed.
    void* End(size_t bytes)
    {
        Check(bytes <= usable_);
        uint8_t* p = base_ + usable_ - bytes;
        std::memset(p, 0, bytes);
        return p;
    }
    // An address the access check must refuse.
    void* Rejected() const { return base_ + usable_ + 16; }

private:
    uint8_t* base_ = nullptr;
    size_t usable_ = 0;
};

}  // namespace qvfuzz
