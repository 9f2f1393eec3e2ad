// Whether a range of bytes may be read or written, from the operating system's own view of
// the process's mappings (/proc/self/maps), never by touching the memory. Used to check the
// records and buffers a host hands in before reading them.
#pragma once

#include <cstddef>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// True when every byte of [p, p + size) lies in mappings that allow reading (and writing
// with `write`). A null pointer is never accessible; size 0 asks about nothing and is true
// for any non-null pointer.
bool IsMemoryAccessible(const void* p, size_t size, bool write);

// The conventional forms: TRUE when the range is NOT accessible.
inline BOOL IsBadReadPtr(const void* p, size_t size) { return IsMemoryAccessible(p, size, false) ? FALSE : TRUE; }
inline BOOL IsBadWritePtr(void* p, size_t size) { return IsMemoryAccessible(p, size, true) ? FALSE : TRUE; }

}  // namespace qvp
QVP_EXPORT_END
