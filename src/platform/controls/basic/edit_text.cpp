/*
 * Holds the text model behind a single-line edit, free of any window. Positions are code point
 * indexes into text_, from 0 to its length. Both delete functions remove a selection through
 * ReplaceSelection with empty text, and each edit leaves anchor and caret equal. The word
 * functions only compute an index and move nothing.
 */
#include "platform/controls/basic/edit_text.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace qvp {
namespace {

// Punctuation counts as part of a word: "a,b c" holds the two words "a,b" and "c".
bool IsWordChar(char32_t c) { return c > ' ' && c != '\t'; }

}  // namespace

// The text layer's codec: invalid sequences become U+FFFD one byte at a time.
std::u32string Utf8ToUtf32(std::string_view s) { return text::DecodeUtf8(s); }

std::string Utf32ToUtf8(std::u32string_view text) { return text::EncodeUtf8(text); }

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
    // With 5 characters, (0, -1) gives anchor 0 and caret 5, while (4, 2) keeps the caret in front
    // of the anchor.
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
    // The text can already be longer than the limit, so the comparison keeps the unsigned
    // subtraction from wrapping. With limit 10, 8 characters and 3 of them selected, 5 remain and
    // room is 5; inserting 7 keeps 5 and answers false.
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

// In "ab cd", 5 leads to 3, and 3 leads to 0.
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
