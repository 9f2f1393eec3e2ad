#include "platform/gdi/blit_rows.h"


namespace qvp::gdi {

namespace {

// Rows of a transfer never overlap (same-surface transfers read from a copy). A plain loop,
// kept from being turned back into a library call: glibc's large-copy path (rep movsb) runs
// several times slower than vector moves on some AMD processors.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif
void CopyRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int count)
{
    for (int i = 0; i < count; ++i) dst[i] = src[i];
}

}  // namespace

void RopRow(uint32_t* dst, const uint32_t* src, int count, uint32_t table, const Fill* pattern, int x0, int y)
{
    switch (table) {
    case 0xCC: CopyRow(dst, src, count); return;                                                // SRCCOPY
    case 0x66: for (int i = 0; i < count; ++i) dst[i] = (dst[i] ^ src[i]) & 0xFFFFFF; return;   // SRCINVERT
    case 0x88: for (int i = 0; i < count; ++i) dst[i] &= src[i]; return;                        // SRCAND
    case 0xEE: for (int i = 0; i < count; ++i) dst[i] = (dst[i] | src[i]) & 0xFFFFFF; return;   // SRCPAINT
    case 0x33: for (int i = 0; i < count; ++i) dst[i] = ~src[i] & 0xFFFFFF; return;             // NOTSRCCOPY
    case 0x55: for (int i = 0; i < count; ++i) dst[i] = ~dst[i] & 0xFFFFFF; return;             // DSTINVERT
    case 0x00: for (int i = 0; i < count; ++i) dst[i] = 0; return;                              // BLACKNESS
    case 0xFF: for (int i = 0; i < count; ++i) dst[i] = 0xFFFFFF; return;                       // WHITENESS
    case 0xAA: return;                                                                          // destination unchanged
    default: break;
    }
    if (pattern && pattern->kind == Fill::Kind::Solid) {
        const uint32_t p = pattern->color;
        switch (table) {
        case 0xF0: for (int i = 0; i < count; ++i) dst[i] = p; return;                           // PATCOPY
        case 0x5A: for (int i = 0; i < count; ++i) dst[i] = (dst[i] ^ p) & 0xFFFFFF; return;     // PATINVERT
        case 0xC0: for (int i = 0; i < count; ++i) dst[i] = src[i] & p; return;                  // MERGECOPY
        default:
            for (int i = 0; i < count; ++i) dst[i] = ApplyRop3(table, p, src ? src[i] : 0, dst[i]);
            return;
        }
    }
    const bool hasPattern = pattern && pattern->kind == Fill::Kind::Pattern;
    for (int i = 0; i < count; ++i) {
        uint32_t p = 0;
        if (hasPattern && !pattern->at(x0 + i, y, &p)) continue;  // transparent hatch gap
        dst[i] = ApplyRop3(table, p, src ? src[i] : 0, dst[i]);
    }
}

}  // namespace qvp::gdi
