/*
 * Converts between UTF-8 and wide strings and moves text through caller-supplied buffers with a
 * size limit. Decoding and encoding both replace what they reject with U+FFFD and carry on, so a
 * conversion has no failure result. The wide side treats each wchar_t as one whole code point,
 * without joining surrogate pairs.
 */
#include "platform/controls/wide_text.h"

#include <algorithm>
#include <cstdint>

namespace qvp {

namespace {

void AppendUtf8(std::string& out, uint32_t cp)
{
    // Surrogates and values past U+10FFFF have no UTF-8 form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string WideToUtf8(const wchar_t* text, size_t max_chars)
{
    std::string out;
    if (!text) return out;
    // The limit is tested before the character is read, so an unterminated buffer is not overrun
    // if max_chars is its size.
    for (size_t i = 0; i < max_chars && text[i]; ++i) AppendUtf8(out, static_cast<uint32_t>(text[i]));
    return out;
}

std::wstring Utf8ToWide(std::string_view s)
{
    std::wstring out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length, and 0 marks a byte that cannot start a
        // sequence.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += static_cast<wchar_t>(0xFFFD);
            // Skips only one byte, so decoding picks up again at the next valid lead byte. A text
            // ending in a lone E2 82 yields two U+FFFD.
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

void CopyTruncated(const std::string& text, char* out, size_t size)
{
    if (!out || size == 0) return;
    // With "a" plus a three-byte character and a size of 4, n starts at 3 and moves back to 1, so
    // just "a" is copied.
    size_t n = std::min(text.size(), size - 1);
    // Do not cut a UTF-8 sequence in half.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text.copy(out, n);
    out[n] = 0;
}

void CopyTruncated(const std::wstring& text, wchar_t* out, size_t size)
{
    if (!out || size == 0) return;
    size_t n = std::min(text.size(), size - 1);
    text.copy(out, n);
    out[n] = 0;
}

std::string ReadBounded(const char* text, size_t size)
{
    if (!text) return {};
    size_t n = 0;
    while (n < size && text[n]) ++n;
    return std::string(text, n);
}

std::string ReadBoundedWide(const wchar_t* text, size_t size) { return WideToUtf8(text, size); }

}  // namespace qvp
