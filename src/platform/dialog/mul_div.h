// MulDiv: number × numerator ÷ denominator through a 64-bit intermediate, rounded half away
// from zero, as the conventional call does; -1 when the denominator is 0 or the result does
// not fit in 32 bits. Dialog-unit conversions use it.
#pragma once

#include <cstdint>
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

constexpr int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0) return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t p = product < 0 ? -product : product;
    const int64_t d = denominator < 0 ? -static_cast<int64_t>(denominator) : denominator;
    const int64_t q = (p + d / 2) / d;
    const int64_t result = negative ? -q : q;
    if (result > INT32_MAX || result < INT32_MIN) return -1;
    return static_cast<int>(result);
}

}  // namespace qvp
QVP_EXPORT_END
