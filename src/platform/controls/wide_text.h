// Conversions between the layer's UTF-8 text and the wide (wchar_t) forms of messages.
// Invalid UTF-8 bytes become U+FFFD; output buffers are always terminated.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

std::string WideToUtf8(const wchar_t* text, size_t max_chars = std::string::npos);
std::wstring Utf8ToWide(std::string_view text);
// Copies at most size - 1 code units and a terminator; nothing when size is 0.
void CopyTruncated(const std::string& text, char* out, size_t size);
void CopyTruncated(const std::wstring& text, wchar_t* out, size_t size);
// Reads a string that should be terminated within `size` code units, stopping there if not.
std::string ReadBounded(const char* text, size_t size);
std::string ReadBoundedWide(const wchar_t* text, size_t size);

}  // namespace qvp
QVP_EXPORT_END
