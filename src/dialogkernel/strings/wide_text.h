// UTF-8 <-> wide (wchar_t) conversion for the kernel's C boundary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qvdk {

// Decodes UTF-8 into wide characters; nullopt for malformed input (overlong forms,
// surrogates, truncated sequences, code points above U+10FFFF).
std::optional<std::wstring> WideFromUtf8(std::u8string_view text);
// Encodes wide characters as UTF-8; nullopt when a character is not a Unicode scalar value.
std::optional<std::u8string> Utf8FromWide(std::wstring_view text);

}  // namespace qvdk
