/*
 * Converts text in both directions between UTF-8 and wide strings that hold one code point per
 * character. Both functions build the result front to back and give up with nullopt at the first
 * bad unit, so a caller never gets partial text. They share IsScalarValue, which keeps the
 * accepted range the same in both directions.
 */
#include "dialogkernel/strings/wide_text.h"

#include <cstdint>

namespace qvdk {

namespace {

bool IsScalarValue(uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

std::optional<std::wstring> WideFromUtf8(std::u8string_view text) {
    static_assert(sizeof(wchar_t) == 4, "wide characters hold one code point (Linux)");
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int extra = 0;
        uint32_t c = 0;
        // Smallest code point that needs this sequence length. Without it the overlong pair C0 80
        // would decode to 0 and pass as a second spelling of NUL.
        uint32_t min = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F, min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, min = 0x10000;
        } else {
            return std::nullopt;
        }
        // The remaining size counts the lead byte too, hence <= and not <.
        if (text.size() - i <= static_cast<size_t>(extra)) return std::nullopt;  // truncated
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((cont & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then
            // 0x20AC.
            c = (c << 6) | (cont & 0x3F);
        }
        if (c < min || !IsScalarValue(c)) return std::nullopt;
        out.push_back(static_cast<wchar_t>(c));
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::optional<std::u8string> Utf8FromWide(std::wstring_view text) {
    std::u8string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        const auto c = static_cast<uint32_t>(wc);
        // The check comes first because the four-byte branch below takes everything from 0x10000
        // up.
        if (!IsScalarValue(c)) return std::nullopt;
        if (c < 0x80) {
            out.push_back(static_cast<char8_t>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char8_t>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char8_t>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char8_t>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char8_t>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char8_t>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char8_t>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char8_t>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char8_t>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace qvdk
