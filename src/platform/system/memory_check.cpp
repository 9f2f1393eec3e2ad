// The memory-access check reads the kernel's list of this process's mappings, so it never
// touches the bytes it asks about (a probe read could fault, or hit a guard page).
#include "platform/system/memory_check.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace qvp {

namespace {

struct Mapping {
    uintptr_t start = 0, end = 0;
    bool read = false, write = false;
};

bool NextMapping(std::FILE* maps, Mapping* out)
{
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        uintmax_t start = 0, end = 0;
        char perms[5] = {};
        if (std::sscanf(line, "%jx-%jx %4s", &start, &end, perms) != 3) continue;
        out->start = static_cast<uintptr_t>(start);
        out->end = static_cast<uintptr_t>(end);
        out->read = perms[0] == 'r';
        out->write = perms[1] == 'w';
        return true;
    }
    return false;
}

}  // namespace

bool IsMemoryAccessible(const void* p, size_t size, bool write)
{
    if (!p) return false;
    if (size == 0) return true;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(p);
    if (begin + size < begin) return false;  // wraps around the address space
    const uintptr_t end = begin + size;
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps) return false;  // no view of the mappings: do not claim access
    // The file lists mappings in address order: walk the range through adjacent ones.
    uintptr_t cursor = begin;
    Mapping m;
    while (cursor < end && NextMapping(maps, &m)) {
        if (m.end <= cursor) continue;
        if (m.start > cursor || !m.read || (write && !m.write)) break;
        cursor = m.end;
    }
    std::fclose(maps);
    return cursor >= end;
}

}  // namespace qvp
