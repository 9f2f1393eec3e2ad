/*
 * Reads a text's leading number with strtod, so decimals and exponents count, and cuts it towards
 * zero: "-2.7" gives -2.
 */
#include "qvdlg/framework/typed_number.h"

#include <cmath>
#include <cstdlib>

namespace qvdlg {

std::optional<int64_t> TruncatedNumber(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double d = std::strtod(begin, &end);
    if (end == begin || std::isnan(d))
        return std::nullopt;
    constexpr double kFar = 1e12;
    // Limited before the cast, because converting a double outside int64_t's range is undefined.
    return static_cast<int64_t>(std::trunc(d < -kFar ? -kFar : d > kFar ? kFar : d));
}

}  // namespace qvdlg
