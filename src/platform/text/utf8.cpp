/*
 * Converts between the callers' strings and the UTF-32 used for layout, where one element is one
 * code point. Malformed UTF-8 does not stop decoding but turns into U+FFFD.
 */
#include "platform/text/utf8.h"

#include <cstring>
#include <cwchar>

namespace qvp::text {

std::u32string DecodeUtf8(std::string_view s)
{
    std::u32string out;
    // Each output character uses up at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte
        // or an invalid lead.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped on an error, so decoding resumes at the next one: a cut-off
            // E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            // Each continuation byte adds six bits: E2 82 AC goes 2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::u32string FromWide(const wchar_t* s, int length)
{
    std::u32string out;
    if (!s) return out;
    // An explicit length counts wchar_t units and keeps embedded NULs.
    size_t n = length < 0 ? std::wcslen(s) : static_cast<size_t>(length);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        char32_t c = static_cast<char32_t>(s[i]);
        // 16-bit wchar_t platforms carry surrogate pairs.
        if constexpr (sizeof(wchar_t) == 2) {
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < n) {
                char32_t lo = static_cast<char32_t>(s[i + 1]);
                if (lo >= 0xDC00 && lo < 0xE000) {
                    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired half is
                    // passed on unchanged.
                    out.push_back(0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00));
                    ++i;
                    continue;
                }
            }
        }
        out.push_back(c);
    }
    return out;
}

// Expects code points up to U+10FFFF. U+00E9, for example, takes the two-byte branch and becomes
// C3 A9.
std::string EncodeUtf8(std::u32string_view s)
{
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else if (c < 0x800) { out.push_back(static_cast<char>(0xC0 | (c >> 6))); out.push_back(static_cast<char>(0x80 | (c & 0x3F))); }
        else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The view does not own its bytes, so s must outlive it.
std::string_view TextView(const char* s, int length)
{
    if (!s) return {};
    return length < 0 ? std::string_view(s) : std::string_view(s, static_cast<size_t>(length));
}

}  // namespace qvp::text
