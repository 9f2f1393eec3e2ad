#include "platform/controls/basic/edit_text.h"

#include <algorithm>

namespace qvp {
namespace {

bool IsWordChar(char32_t c) { return c > ' ' && c != '\t'; }

}  // namespace

std::u32string Utf8ToUtf32(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t n = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((b & 0x1F) << 6) | (s[i + 1] & 0x3F);
            n = 2;
        } else if ((b >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            n = 3;
        } else if ((b >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            n = 4;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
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

void EditText::SetUtf8(std::string_view utf8)
{
    std::u32string t = Utf8ToUtf32(utf8);
    // A single line: the text ends at the first line break.
    const size_t br = t.find_first_of(U"\r\n");
    if (br != std::u32string::npos) t.resize(br);
    if (t.size() > limit_) t.resize(limit_);
    text_ = std::move(t);
    anchor_ = caret_ = 0;
}

std::string EditText::Utf8() const { return Utf32ToUtf8(text_); }

void EditText::SetSel(long start, long end)
{
    const size_t n = text_.size();
    if (start == -1) {
        anchor_ = caret_;
        return;
    }
    auto clamp = [n](long v) { return (v < 0 || static_cast<size_t>(v) > n) ? n : static_cast<size_t>(v); };
    anchor_ = clamp(start);
    caret_ = clamp(end);
}

void EditText::MoveCaret(size_t to, bool extend)
{
    caret_ = std::min(to, text_.size());
    if (!extend) anchor_ = caret_;
}

bool EditText::ReplaceSelection(std::u32string_view insert)
{
    const size_t s = selStart(), e = selEnd();
    const size_t remaining = text_.size() - (e - s);
    const size_t room = limit_ > remaining ? limit_ - remaining : 0;
    const bool fits = insert.size() <= room;
    const std::u32string_view part = insert.substr(0, std::min(insert.size(), room));
    text_.replace(s, e - s, part);
    anchor_ = caret_ = s + part.size();
    return fits;
}

bool EditText::DeleteBackward()
{
    if (hasSelection()) {
        ReplaceSelection({});
        return true;
    }
    if (caret_ == 0) return false;
    text_.erase(caret_ - 1, 1);
    anchor_ = --caret_;
    return true;
}

bool EditText::DeleteForward()
{
    if (hasSelection()) {
        ReplaceSelection({});
        return true;
    }
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    return true;
}

size_t EditText::PreviousWordStart(size_t from) const
{
    size_t i = std::min(from, text_.size());
    while (i > 0 && !IsWordChar(text_[i - 1])) --i;
    while (i > 0 && IsWordChar(text_[i - 1])) --i;
    return i;
}

size_t EditText::NextWordStart(size_t from) const
{
    size_t i = std::min(from, text_.size());
    while (i < text_.size() && IsWordChar(text_[i])) ++i;
    while (i < text_.size() && !IsWordChar(text_[i])) ++i;
    return i;
}

size_t EditText::WordEnd(size_t from) const
{
    size_t i = std::min(from, text_.size());
    while (i < text_.size() && IsWordChar(text_[i])) ++i;
    return i;
}

}  // namespace qvp
