// Hot row loops are compiled twice, for the baseline x86-64 instruction set and for AVX2,
// and the loader picks the clone the processor runs (GCC function multiversioning). The
// loops are written so that the compiler can vectorise them: no calls, no early exits,
// selects instead of branches, channel steps known at compile time (QV_ROW_BODY templates
// inlined into one cloned function per step). Floating-point comparisons are taken as not
// trapping there, which lets the selects become vector blends; nothing here relies on traps.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define QV_VECTOR_CLONES __attribute__((target_clones("avx2", "default"), optimize("no-trapping-math")))
#define QV_ROW_BODY inline __attribute__((always_inline, optimize("no-trapping-math")))
#else
#define QV_VECTOR_CLONES
#define QV_ROW_BODY inline
#endif
