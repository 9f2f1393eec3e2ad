// The memory-access check asks the kernel about this process's mappings, so it never touches
// the bytes it asks about (a probe read could fault, or hit a guard page). It asks for the
// one mapping that covers an address (the PROCMAP_QUERY request on /proc/self/maps, a few
// microseconds); where the kernel does not know that request it reads the whole list.
#include "platform/system/memory_check.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <mutex>

namespace qvp {

namespace {

// The query of linux/fs.h (kernel 6.11 and later), declared here for older system headers.
struct MappingQuery {
    uint64_t size;
    uint64_t query_flags;
    uint64_t query_addr;
    uint64_t vma_start;
    uint64_t vma_end;
    uint64_t vma_flags;
    uint64_t vma_page_size;
    uint64_t vma_offset;
    uint64_t inode;
    uint32_t dev_major;
    uint32_t dev_minor;
    uint32_t vma_name_size;
    uint32_t build_id_size;
    uint64_t vma_name_addr;
    uint64_t build_id_addr;
};
static_assert(sizeof(MappingQuery) == 104);
constexpr unsigned long kMappingQueryRequest = _IOWR('f', 17, MappingQuery);
constexpr uint64_t kMappingReadable = 0x01, kMappingWritable = 0x02;

// /proc/self/maps kept open for the queries, reopened in a forked child (whose own file it
// must be). Whether the kernel knows the query is found once, by asking about this object.
class MapsQuery {
public:
    // The mapping covering `address`: 1 found, 0 none (or a refused address), -1 the query
    // is not available.
    int Covering(uintptr_t address, MappingQuery* out)
    {
        const int fd = Descriptor();
        if (fd < 0) return -1;
        return Ask(fd, address, out) ? 1 : 0;
    }

private:
    static bool Ask(int fd, uintptr_t address, MappingQuery* out)
    {
        *out = MappingQuery{};
        out->size = sizeof *out;
        out->query_addr = address;
        return ioctl(fd, kMappingQueryRequest, out) == 0;
    }

    int Descriptor()
    {
        if (unsupported_.load(std::memory_order_relaxed)) return -1;
        const pid_t pid = getpid();
        std::lock_guard lock(mutex_);
        if (fd_ >= 0 && pid_ == pid) return fd_;
        if (fd_ >= 0) close(fd_);
        fd_ = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
        pid_ = pid;
        MappingQuery probe;
        if (fd_ >= 0 && !Ask(fd_, reinterpret_cast<uintptr_t>(this), &probe)) {
            close(fd_);
            fd_ = -1;
            unsupported_.store(true, std::memory_order_relaxed);
        }
        return fd_;
    }

    std::mutex mutex_;
    std::atomic<bool> unsupported_{false};
    int fd_ = -1;
    pid_t pid_ = 0;
};

MapsQuery& Query()
{
    static MapsQuery* query = new MapsQuery;  // used until exit, never destroyed
    return *query;
}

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

// The whole list, for kernels without the query.
bool AccessibleByList(uintptr_t begin, uintptr_t end, bool write)
{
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

}  // namespace

bool IsMemoryAccessible(const void* p, size_t size, bool write)
{
    if (!p) return false;
    if (size == 0) return true;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(p);
    if (begin + size < begin) return false;  // wraps around the address space
    const uintptr_t end = begin + size;
    // Walk the range through adjacent mappings, usually one.
    const uint64_t wanted = kMappingReadable | (write ? kMappingWritable : 0);
    uintptr_t cursor = begin;
    while (cursor < end) {
        MappingQuery q;
        const int found = Query().Covering(cursor, &q);
        if (found < 0) return AccessibleByList(begin, end, write);
        if (found == 0 || q.vma_start > cursor || q.vma_end <= cursor || (q.vma_flags & wanted) != wanted) return false;
        cursor = static_cast<uintptr_t>(q.vma_end);
    }
    return true;
}

}  // namespace qvp
