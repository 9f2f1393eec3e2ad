// What the fuzz targets share: a failed check that libFuzzer reports as a crash, and one
// in-memory file, reused by every input, that the real file readers open by name.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace qvfuzz {

inline void Check(bool ok)
{
    if (!ok)
        std::abort();
}

class MemoryFile {
public:
    explicit MemoryFile(const char* name) : fd_(memfd_create(name, 0)), path_("/proc/self/fd/" + std::to_string(fd_))
    {
        Check(fd_ >= 0);
    }
    // Replaces the file's contents with `size` bytes of `data`.
    void Put(const uint8_t* data, size_t size) const
    {
        Check(ftruncate(fd_, 0) == 0);
        Check(size == 0 || pwrite(fd_, data, size, 0) == static_cast<ssize_t>(size));
    }
    const std::string& path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

}  // namespace qvfuzz
