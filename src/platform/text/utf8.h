// UTF-8 and wide strings to code points; malformed bytes become U+FFFD.
#pragma once
#include "qvplatform/qvp_export.h"

#include <string>
#include <string_view>

QVP_EXPORT_BEGIN
namespace qvp::text {

std::u32string DecodeUtf8(std::string_view s);
std::u32string FromWide(const wchar_t* s, int length);   // length -1: up to NUL
std::string EncodeUtf8(std::u32string_view s);
// A narrow call's text and byte length (-1: up to NUL) as a view; empty for null text.
std::string_view TextView(const char* s, int length);

}  // namespace qvp::text
QVP_EXPORT_END
