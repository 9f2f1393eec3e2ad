// Recognising records of this kernel and addresses that can be read.
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <mutex>

#include "platform/system/memory_check.h"
#include "toolkit/kernel/pixel_access.h"

namespace qvt {

PixelKind pixel_kind(int32_t bpp, int32_t order)
{
    const bool gray = order == QV_ORDER_GRAY;
    const bool colour = order == QV_ORDER_RGB || order == QV_ORDER_BGR;
    if (!gray && !colour)
        return PixelKind::Invalid;
    switch (bpp) {
    case 1: return gray ? PixelKind::Gray1 : PixelKind::Index1;
    case 2: return gray ? PixelKind::Gray2 : PixelKind::Index2;
    case 4: return gray ? PixelKind::Gray4 : PixelKind::Index4;
    case 8: return gray ? PixelKind::Gray8 : PixelKind::Index8;
    case 12: return gray ? PixelKind::Gray16 : PixelKind::Invalid;
    case 16: return gray ? PixelKind::Gray16 : PixelKind::Rgb565;
    case 24: return colour ? PixelKind::Rgb24 : PixelKind::Invalid;
    case 32: return colour ? PixelKind::Rgb32 : PixelKind::Invalid;
    case 48: return colour ? PixelKind::Rgb48 : PixelKind::Invalid;
    case 64: return colour ? PixelKind::Rgb64 : PixelKind::Invalid;
    default: return PixelKind::Invalid;
    }
}

int32_t storage_bits(PixelKind kind)
{
    switch (kind) {
    case PixelKind::Index1: case PixelKind::Gray1: return 1;
    case PixelKind::Index2: case PixelKind::Gray2: return 2;
    case PixelKind::Index4: case PixelKind::Gray4: return 4;
    case PixelKind::Index8: case PixelKind::Gray8: return 8;
    case PixelKind::Gray16: case PixelKind::Rgb565: return 16;
    case PixelKind::Rgb24: return 24;
    case PixelKind::Rgb32: return 32;
    case PixelKind::Rgb48: return 48;
    case PixelKind::Rgb64: return 64;
    case PixelKind::Invalid: break;
    }
    return 0;
}

uint32_t record_cookie(const QvBitmap& b)
{
    // FNV-1a over the fields a wild write or a hand-built record would get wrong.
    uint32_t h = 2166136261u;
    const auto mix = [&h](uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint8_t>(v >> (8 * i));
            h *= 16777619u;
        }
    };
    mix(b.pixels);
    mix(b.block);
    mix(b.block_size);
    mix(static_cast<uint32_t>(b.width) | uint64_t(static_cast<uint32_t>(b.height)) << 32);
    mix(static_cast<uint32_t>(b.bits_per_pixel) | uint64_t(static_cast<uint32_t>(b.stride)) << 32);
    mix(static_cast<uint32_t>(b.order));
    return h | 1u;  // never 0, the value of an empty record
}

namespace {

// Fallback when process_vm_readv is not permitted: write() into a pipe reports EFAULT for
// an address it cannot read.
bool readable_through_pipe(const void* address, size_t bytes)
{
    static std::mutex mutex;
    static int fds[2] = {-1, -1};
    std::lock_guard lock(mutex);
    if (fds[0] < 0 && pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return true;  // cannot tell: trust the caller
    char sink[256];
    const auto* p = static_cast<const char*>(address);
    while (bytes > 0) {
        const size_t chunk = bytes < sizeof sink ? bytes : sizeof sink;
        const ssize_t written = write(fds[1], p, chunk);
        if (written < 0)
            return errno != EFAULT;
        while (read(fds[0], sink, sizeof sink) > 0) {
        }
        p += written;
        bytes -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

namespace {

// Pages found readable lately, so per-pixel calls on one record cost no system call.
constexpr uintptr_t kPage = 4096;
thread_local uintptr_t recent_pages[4] = {};
thread_local unsigned recent_next = 0;

bool recently_readable(uintptr_t first, uintptr_t last)
{
    bool first_ok = false, last_ok = false;
    for (const uintptr_t page : recent_pages) {
        first_ok |= page == first;
        last_ok |= page == last;
    }
    return first_ok && last_ok;
}

void remember_readable(uintptr_t first, uintptr_t last)
{
    recent_pages[recent_next++ % 4] = first;
    if (last != first)
        recent_pages[recent_next++ % 4] = last;
}

bool probe_readable(const void* address, size_t bytes);

}  // namespace

bool is_readable(const void* address, size_t bytes)
{
    if (address == nullptr)
        return false;
    const auto start = reinterpret_cast<uintptr_t>(address);
    const uintptr_t first = start / kPage + 1, last = (start + (bytes > 0 ? bytes - 1 : 0)) / kPage + 1;
    if (last - first <= 1 && recently_readable(first, last))
        return true;
    if (!probe_readable(address, bytes))
        return false;
    if (last - first <= 1)
        remember_readable(first, last);
    return true;
}

namespace {

bool probe_readable(const void* address, size_t bytes)
{
    // Readability is a property of pages: one byte of every page the range touches is
    // enough, read in batches of up to 256 single-byte pieces per system call.
    constexpr size_t kBatch = 256;
    static std::atomic<bool> use_pipe{false};
    const auto first = reinterpret_cast<uintptr_t>(address);
    const uintptr_t last = first + (bytes > 0 ? bytes - 1 : 0);
    // The first byte, then the start of every further page up to the last byte.
    uintptr_t at = first;
    bool more = true;
    char sink[kBatch];
    while (more) {
        iovec local[kBatch], remote[kBatch];
        size_t n = 0;
        for (; n < kBatch && more; ++n) {
            local[n] = iovec{sink + n, 1};
            remote[n] = iovec{reinterpret_cast<void*>(at), 1};
            const uintptr_t next = (at / kPage + 1) * kPage;
            more = next <= last && next > at;
            at = next;
        }
        if (!use_pipe) {
            const ssize_t got = process_vm_readv(getpid(), local, n, remote, n, 0);
            if (got == static_cast<ssize_t>(n))
                continue;
            if (got >= 0 || errno == EFAULT)
                return false;
            use_pipe = true;  // not permitted here (seccomp, no ptrace rights)
        }
        for (size_t i = 0; i < n; ++i)
            if (!readable_through_pipe(remote[i].iov_base, 1))
                return false;
    }
    return true;
}

}  // namespace

bool is_writable(void* address, size_t bytes)
{
    return address != nullptr && qvp::IsMemoryAccessible(address, bytes, true);
}

int32_t validate_allocated(const QvBitmap* b)
{
    if (b == nullptr || !is_readable(b, sizeof(QvBitmap)))
        return QV_ERR_INV_PARAMETER;
    if (b->size != QV_BITMAP_RECORD_SIZE)
        return QV_ERR_BAD_SIZE;
    if ((b->flags & QV_FLAG_ALLOCATED) == 0 || b->pixels == 0 || b->cookie != record_cookie(*b) ||
        pixel_kind(*b) == PixelKind::Invalid)
        return QV_ERR_NO_BITMAP;
    // The palette storage holds 256 entries: a larger count would send readers past it.
    if (b->palette_count > 256)
        return QV_ERR_NO_BITMAP;
    return QV_SUCCESS;
}

int32_t validate_allocated_kind(const QvBitmap* b, bool (*accepts)(PixelKind))
{
    const int32_t rc = validate_allocated(b);
    if (rc != QV_SUCCESS)
        return rc;
    return accepts(pixel_kind(*b)) ? QV_SUCCESS : QV_ERR_BAD_FORMAT;
}

}  // namespace qvt
