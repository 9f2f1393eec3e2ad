// Shared by the X11 test programs: failed checks counted and reported on stderr, and the
// picture comparisons the runs end with.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "qvtoolkit/qvkernel.h"

namespace x11test {

inline int g_failures = 0;

inline void Check(bool ok, const std::string& what)
{
    if (!ok) {
        ++g_failures;
        std::fprintf(stderr, "x11 test: FAILED: %s\n", what.c_str());
    }
}

// The sum of every pixel's red, green and blue.
inline uint64_t Sum(const QvBitmap& b)
{
    uint64_t s = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            QVCOLORREF c = 0;
            qvk_get_pixel(&b, y, x, &c, nullptr);
            s += (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
        }
    return s;
}

// How many pixels differ between two pictures of one size.
inline int DifferingPixels(const QvBitmap& a, const QvBitmap& b)
{
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            QVCOLORREF p = 0, q = 0;
            qvk_get_pixel(&a, y, x, &p, nullptr);
            qvk_get_pixel(&b, y, x, &q, nullptr);
            n += p != q;
        }
    return n;
}

// The end of a run on a host's bitmap: `expected`, a copy of the original given to the
// operation called directly (`operation_rc` its code), must equal the host's; frees both.
inline void CheckHostHoldsResult(const std::string& name, int32_t operation_rc, QvBitmap& host, QvBitmap& expected)
{
    Check(operation_rc == QV_SUCCESS, name + ": the operation itself runs");
    Check(host.width == expected.width && host.height == expected.height &&
              host.bits_per_pixel == expected.bits_per_pixel && DifferingPixels(host, expected) == 0,
          name + ": the host's bitmap holds the operation's result");
    qvk_free_bitmap(&host);
    qvk_free_bitmap(&expected);
}

}  // namespace x11test
