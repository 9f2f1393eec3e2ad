// Whether two paths name one file (the same device and inode), so that the demo never
// overwrites its input by another spelling of the same name.
#pragma once

#include <string>
#include <sys/stat.h>

namespace qvdemo {

inline bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa{}, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
        return a == b;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace qvdemo
