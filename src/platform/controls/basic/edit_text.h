// EditText: the text, limit and selection of a single-line edit, without any window. Indexes
// count characters (code points); the selection runs from the anchor to the caret.
#pragma once
#include "qvplatform/qvp_export.h"

#include <string>
#include <string_view>

QVP_EXPORT_BEGIN
namespace qvp {

class EditText {
public:
    static constexpr size_t kMaxLimit = 0x7FFFFFFE;

    // Replaces the text (cut to the limit; line breaks end it) and puts the caret at 0.
    void SetUtf8(std::string_view utf8);
    std::string Utf8() const;
    const std::u32string& text() const { return text_; }
    size_t length() const { return text_.size(); }

    // The limit in characters (0 = the maximum). A shorter limit leaves longer text alone,
    // as the conventional control does; it applies to what is typed or pasted next.
    void SetLimit(size_t limit) { limit_ = limit == 0 ? kMaxLimit : limit; }
    size_t limit() const { return limit_; }

    size_t anchor() const { return anchor_; }
    size_t caret() const { return caret_; }
    size_t selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    size_t selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }

    // EM_SETSEL semantics: start -1 removes the selection (caret stays), end -1 or past the
    // text means the end; the caret goes to `end`.
    void SetSel(long start, long end);
    void SelectAll() { anchor_ = 0; caret_ = text_.size(); }
    // Moves the caret; `extend` keeps the anchor (Shift), otherwise the selection collapses.
    void MoveCaret(size_t to, bool extend);

    // Replaces the selection with `insert`, cut to what the limit leaves room for. Answers
    // false when something had to be cut (the caller reports EN_MAXTEXT).
    bool ReplaceSelection(std::u32string_view insert);
    // Backspace / Delete: the selection, else one character before / after the caret.
    // Answer whether the text changed.
    bool DeleteBackward();
    bool DeleteForward();

    // Word boundaries for Ctrl+arrows and double clicks.
    size_t PreviousWordStart(size_t from) const;
    size_t NextWordStart(size_t from) const;
    size_t WordEnd(size_t from) const;

private:
    std::u32string text_;
    size_t limit_ = 30000;
    size_t anchor_ = 0;
    size_t caret_ = 0;
};

std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view text);

}  // namespace qvp
QVP_EXPORT_END
