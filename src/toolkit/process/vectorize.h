// Hot row loops are compiled twice, for the baseline x86-64 instruction set and for AVX2,
// and the loader picks the clone the processor runs (GCC function multiversioning). The
// loops are written so that the compiler can vectorise them: no calls, no early exits,
// selects instead of branches.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define QV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QV_VECTOR_CLONES
#endif
