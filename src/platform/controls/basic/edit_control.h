// EditControl: the single-line "Edit" class. Text with a limit, a selection, typing
// (WM_CHAR), Backspace/Delete, arrows/Home/End (Shift extends, Ctrl moves by words),
// mouse caret placement and drag selection, double-click word selection, cut/copy/paste
// through the clipboard, Ctrl+A, read-only, margins, automatic horizontal scrolling
// (ES_AUTOHSCROLL; without it text stops where the window ends), EN_CHANGE / EN_UPDATE /
// EN_SETFOCUS / EN_KILLFOCUS / EN_MAXTEXT, one-level undo and a caret that blinks on a
// timer. Library edits (numeric filters) derive from it or subclass it.
#pragma once

#include <vector>

#include "platform/controls/basic/edit_text.h"
#include "platform/core/window.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class EditControl : public Window {
public:
    static constexpr UINT_PTR kCaretTimer = 0x7E01;
    static constexpr UINT kCaretBlinkMs = 530;

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    const EditText& model() const { return text_; }
    bool caretShown() const { return caretOn_ && focused_; }

protected:
    virtual void OnPaint();
    // Inserts typed or pasted text at the selection, with the style filters and the limit.
    void InsertText(std::u32string_view text);

private:
    DWORD Style() const;
    void Notify(UINT code);
    void Changed();                   // EN_UPDATE, repaint, EN_CHANGE
    void SelectionMoved();            // scroll caret into view, repaint
    void Measure() const;             // fills offsets_ for the current text and font
    int OffsetOf(size_t index) const; // pixels from the text start
    size_t IndexAt(int clientX) const;
    RECT TextRect() const;            // client area minus margins
    int TextTop() const;
    void ScrollCaretIntoView();
    bool FitsWithout(std::u32string_view candidate) const;  // for edits without ES_AUTOHSCROLL
    void SaveUndo();
    void Copy() const;
    void Paste();
    void Cut();
    void ShowCaretNow();
    bool OnKeyDown(int vk);

    EditText text_;
    HFONT font_ = nullptr;
    int leftMargin_ = 1, rightMargin_ = 1;
    int scrollX_ = 0;
    bool focused_ = false;
    bool caretOn_ = false;
    bool dragging_ = false;
    bool modified_ = false;
    std::u32string undoText_;
    size_t undoAnchor_ = 0, undoCaret_ = 0;
    bool canUndo_ = false;
    mutable std::vector<int> offsets_;  // offsets_[i]: pixels before character i
    mutable bool measured_ = false;
};

}  // namespace qvp
QVP_EXPORT_END
