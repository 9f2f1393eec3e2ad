// The conventional C++ names of the global memory block API of qvp_globalmem.h.
#pragma once

#include "platform/types.h"
#include "qvplatform/qvp_globalmem.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Flag values match the C API bit for bit, so the wrappers pass them through unchanged.
constexpr UINT GMEM_FIXED = QVP_GMEM_FIXED;
constexpr UINT GMEM_MOVEABLE = QVP_GMEM_MOVEABLE;
constexpr UINT GMEM_ZEROINIT = QVP_GMEM_ZEROINIT;
constexpr UINT GPTR = QVP_GPTR;
constexpr UINT GHND = QVP_GHND;

inline HGLOBAL GlobalAlloc(UINT flags, size_t bytes) { return QvpGlobalAlloc(flags, bytes); }
inline void* GlobalLock(HGLOBAL h) { return QvpGlobalLock(h); }
// TRUE only while locks remain: after two locks of a movable block the first unlock answers 1, the
// second 0. Fixed, unlocked and unknown blocks answer 0 too.
inline BOOL GlobalUnlock(HGLOBAL h) { return QvpGlobalUnlock(h); }
inline size_t GlobalSize(HGLOBAL h) { return QvpGlobalSize(h); }
inline HGLOBAL GlobalHandle(const void* p) { return QvpGlobalHandle(p); }
inline HGLOBAL GlobalFree(HGLOBAL h) { return QvpGlobalFree(h); }

}  // namespace qvp
QVP_EXPORT_END
