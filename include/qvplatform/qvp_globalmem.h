/* Global memory blocks: memory the library hands to a host (remapping tables, palette
 * copies, clipboard data), which the host frees with QvpGlobalFree.
 *
 * A fixed block's handle is its address: QvpGlobalLock answers the handle itself. A movable
 * block's handle is opaque; QvpGlobalLock answers its address and counts locks. Every call
 * answers the conventional failure value (null or 0) for a handle that names no live block
 * and never crashes on one. */
#ifndef QVP_GLOBALMEM_H
#define QVP_GLOBALMEM_H

#include <stddef.h>
#include <stdint.h>

#include "qvplatform/qvp_types.h"
#include "qvplatform/qvp_export.h"

#ifdef __cplusplus
extern "C" {
#endif
QVP_EXPORT_BEGIN

#define QVP_GMEM_FIXED    0x0000u
#define QVP_GMEM_MOVEABLE 0x0002u
#define QVP_GMEM_ZEROINIT 0x0040u
#define QVP_GPTR          (QVP_GMEM_FIXED | QVP_GMEM_ZEROINIT)
#define QVP_GHND          (QVP_GMEM_MOVEABLE | QVP_GMEM_ZEROINIT)

/* A block of `bytes` bytes (0 is allowed and gives a block of size 0); null when out of memory
 * or for unknown flag bits. */
QVHGLOBAL QvpGlobalAlloc(uint32_t flags, size_t bytes);
/* The block's address; for a movable block the lock count goes up. Null for a bad handle
 * or a movable block of size 0. */
void* QvpGlobalLock(QVHGLOBAL block);
/* Non-zero while a movable block stays locked; 0 when the count reached zero (or for a
 * fixed block, or a bad handle). */
int QvpGlobalUnlock(QVHGLOBAL block);
/* The size asked for at allocation; 0 for a bad handle. */
size_t QvpGlobalSize(QVHGLOBAL block);
/* The handle of the block that starts at `address` (a locked movable or a fixed block); null if none. */
QVHGLOBAL QvpGlobalHandle(const void* address);
/* Null on success; the handle itself when it names no live block (nothing is freed). */
QVHGLOBAL QvpGlobalFree(QVHGLOBAL block);

QVP_EXPORT_END
#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QVP_GLOBALMEM_H */
