/*
 * Runs a single-line text field as a window: messages change a text model holding the characters,
 * anchor and caret, and painting draws that model shifted left by a scroll offset. Edits store an
 * undo copy, change the model and then go through Changed, which drops the cached character
 * offsets, scrolls, repaints and notifies the parent. Pure caret moves from keys and mouse go
 * through SelectionMoved instead. Positions count UTF-32 characters, while text crosses the
 * message interface as UTF-8. Pixel positions come from one lazily built offset table, so whatever
 * alters text or font must clear measured_ before asking for a position.
 */
#include "platform/controls/basic/edit_control.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <optional>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/basic/control_paint.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/beep.h"
#include "platform/system/clipboard.h"
#include "platform/system/cursor.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"

namespace qvp {
namespace {

// The high bit of GetKeyState means the key is down; the low bit is only the toggle state.
bool KeyHeld(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// A password gives one star per character, so indices into the shown string and into the real text
// stay the same.
std::u32string Shown(const std::u32string& text, bool password)
{
    return password ? std::u32string(text.size(), U'*') : text;
}

}  // namespace

// Read from the window each time, so a style changed from outside or by EM_SETREADONLY counts at
// the next use.
DWORD EditControl::Style() const { return static_cast<DWORD>(GetWindowLongPtr(hwnd(), GWL_STYLE)); }

// The code goes in the high word and the control ID in the low one: ID 5 with EN_CHANGE gives
// 0x03000005. SendMessage returns only after the parent has handled it, so the parent's handler
// can read or alter this edit in the middle of the caller.
void EditControl::Notify(UINT code)
{
    HWND self = hwnd();
    SendMessage(GetParent(self), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(self), code), reinterpret_cast<LPARAM>(self));
}

// Called after the model has changed. The offsets are dropped first because ScrollCaretIntoView
// measures the new text. EN_UPDATE goes out before the repaint is requested and EN_CHANGE after
// it.
void EditControl::Changed()
{
    measured_ = false;
    modified_ = true;
    ScrollCaretIntoView();
    Notify(EN_UPDATE);
    InvalidateRect(hwnd(), nullptr, FALSE);
    Notify(EN_CHANGE);
}

// For caret or selection moves that leave the text alone: the offset table stays valid and the
// parent hears nothing.
void EditControl::SelectionMoved()
{
    ScrollCaretIntoView();
    ShowCaretNow();
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void EditControl::ShowCaretNow()
{
    // A moved caret shows at once and the blink starts over.
    if (!focused_) return;
    caretOn_ = true;
    // Setting a timer with the same ID replaces the running one, which restarts the blink period.
    SetTimer(hwnd(), kCaretTimer, kCaretBlinkMs, nullptr);
}

// Fills offsets_ with the x position of each character boundary: n characters give n + 1 entries,
// the first being 0. Does nothing while measured_ holds. Without a DC the entries stay 0, but the
// table still has its full size for lookups.
void EditControl::Measure() const
{
    if (measured_) return;
    const std::u32string shown = Shown(text_.text(), (Style() & ES_PASSWORD) != 0);
    offsets_.assign(shown.size() + 1, 0);
    HDC dc = GetDC(hwnd());
    if (dc) {
        HGDIOBJ old = SelectObject(dc, detail::AsGdiObject(detail::ControlFont(font_)));
        // Prefix extents, so that kerning and character extra match what TextOut draws.
        std::string prefix;
        for (size_t i = 0; i < shown.size(); ++i) {
            prefix += Utf32ToUtf8(shown.substr(i, 1));
            SIZE sz{0, 0};
            GetTextExtentPoint32(dc, prefix.c_str(), static_cast<int>(prefix.size()), &sz);
            offsets_[i + 1] = sz.cx;
        }
        SelectObject(dc, old);
        ReleaseDC(hwnd(), dc);
    }
    measured_ = true;
}

// An index past the end gives the end of the text. The table has at least one entry after Measure,
// even for empty text, so size() - 1 cannot wrap.
int EditControl::OffsetOf(size_t index) const
{
    Measure();
    return offsets_[std::min(index, offsets_.size() - 1)];
}

RECT EditControl::TextRect() const
{
    RECT rc;
    GetClientRect(hwnd(), &rc);
    rc.left += leftMargin_;
    rc.right -= rightMargin_;
    // Margins wider than the window would give a negative width; a 15-pixel client with margins of
    // 10 and 10 becomes an empty rectangle at x = 10.
    if (rc.right < rc.left) rc.right = rc.left;
    return rc;
}

// Centres the line: a client 20 high with a 14-pixel font starts at 3. A font taller than the
// client starts at 0, so its top stays visible.
int EditControl::TextTop() const
{
    TEXTMETRIC tm{};
    GetFontMetrics(detail::ControlFont(font_), &tm);
    RECT rc;
    GetClientRect(hwnd(), &rc);
    return std::max(0, (RectHeight(rc) - static_cast<int>(tm.tmHeight)) / 2);
}

// Turns a client x into a caret index by comparing it with the midpoint of each character. With
// offsets 0, 10, 20, x = 4 gives 0, x = 5 gives 1 and x = 15 gives 2. Points left of the text give
// 0, points right of it the end.
size_t EditControl::IndexAt(int clientX) const
{
    Measure();
    const int x = clientX - TextRect().left + scrollX_;
    // The nearest character boundary.
    for (size_t i = 0; i + 1 < offsets_.size(); ++i) {
        if (x < (offsets_[i] + offsets_[i + 1]) / 2) return i;
    }
    return offsets_.size() - 1;
}

void EditControl::ScrollCaretIntoView()
{
    const RECT tr = TextRect();
    const int width = RectWidth(tr);
    const int caretX = OffsetOf(text_.caret());
    const int total = OffsetOf(text_.length());
    // Without ES_AUTOHSCROLL the text always starts at the left edge; InsertText refuses typed or
    // pasted text that would not fit.
    if (!(Style() & ES_AUTOHSCROLL)) {
        scrollX_ = 0;
        return;
    }
    const int step = std::max(1, width / 4);  // jump a quarter of the width, as classic edits do
    // With width 100, step 25 and text 300 wide, a caret at 150 scrolls to 75 and so shows at 75.
    // The second bound stops at the end of the text: with text and caret at 120 the scroll is 21,
    // and the extra pixel keeps the caret at 99, inside the width.
    if (caretX - scrollX_ > width) scrollX_ = std::min(caretX - width + step, std::max(0, total - width + 1));
    // Moving left past the edge leaves a step of context: caret 60 with scroll 75 gives scroll 35.
    if (caretX < scrollX_) scrollX_ = std::max(0, caretX - step);
    // After a deletion, pulls the text back right so that no needless gap stays behind its end.
    if (scrollX_ > 0 && total - scrollX_ < width) scrollX_ = std::max(0, total - width + 1);
    if (scrollX_ < 0) scrollX_ = 0;
}

// Tells whether the candidate, as it would be shown, is no wider than the text rectangle. It
// measures the string directly since the offset table describes only the current text. Without a
// DC the answer is yes.
bool EditControl::FitsWithout(std::u32string_view candidate) const
{
    HDC dc = GetDC(hwnd());
    if (!dc) return true;
    HGDIOBJ old = SelectObject(dc, detail::AsGdiObject(detail::ControlFont(font_)));
    const std::string s = Utf32ToUtf8(Shown(std::u32string(candidate), (Style() & ES_PASSWORD) != 0));
    SIZE sz{0, 0};
    GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &sz);
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    return sz.cx <= RectWidth(TextRect());
}

// Keeps one level of undo and must run before the model changes. Each call overwrites the previous
// record.
void EditControl::SaveUndo()
{
    undoText_ = text_.text();
    undoAnchor_ = text_.anchor();
    undoCaret_ = text_.caret();
    canUndo_ = true;
}

// Common path for typing, pasting and EM_REPLACESEL. It replaces the selection, so empty input
// deletes it. Read-only is not tested here: Paste and WM_CHAR test it themselves, while
// EM_REPLACESEL lets a program change a read-only edit.
void EditControl::InsertText(std::u32string_view in)
{
    const DWORD style = Style();
    std::u32string text(in);
    // A single-line edit takes only what precedes the first line break: "ab\ncd" inserts "ab".
    const size_t br = text.find_first_of(U"\r\n");
    if (br != std::u32string::npos) text.resize(br);
    for (char32_t& c : text) {
        if (style & ES_UPPERCASE) c = static_cast<char32_t>(std::towupper(static_cast<wint_t>(c)));
        if (style & ES_LOWERCASE) c = static_cast<char32_t>(std::towlower(static_cast<wint_t>(c)));
    }
    // One non-digit refuses the whole input, not just that character. Refusals come before
    // SaveUndo, so they leave both the text and the undo record as they were.
    if ((style & ES_NUMBER) && std::any_of(text.begin(), text.end(), [](char32_t c) { return c < '0' || c > '9'; })) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    if (!(style & ES_AUTOHSCROLL)) {
        // Without automatic scrolling the text may not grow past the window.
        std::u32string candidate = text_.text();
        // Builds the text as it would become: "abcd" with "bc" selected and "X" typed is tested as
        // "aXd".
        candidate.replace(text_.selStart(), text_.selEnd() - text_.selStart(), text);
        if (!FitsWithout(candidate)) {
            MessageBeep(0xFFFFFFFF);
            return;
        }
    }
    SaveUndo();
    const bool fitted = text_.ReplaceSelection(text);
    Changed();
    ShowCaretNow();
    if (!fitted) Notify(EN_MAXTEXT);
}

// A password edit never puts its text on the clipboard.
void EditControl::Copy() const
{
    if (!text_.hasSelection() || (Style() & ES_PASSWORD)) return;
    SetClipboardText(Utf32ToUtf8(text_.text().substr(text_.selStart(), text_.selEnd() - text_.selStart())));
}

void EditControl::Cut()
{
    if ((Style() & ES_READONLY) || !text_.hasSelection()) return;
    Copy();
    SaveUndo();
    text_.ReplaceSelection({});
    Changed();
}

void EditControl::Paste()
{
    if (Style() & ES_READONLY) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    const std::optional<std::string> clip = GetClipboardText();
    if (!clip || clip->empty()) return;
    InsertText(Utf8ToUtf32(*clip));
}

// Returns true when the key was used; false passes it on to the base window. Cases that break have
// moved the caret or selection and end in SelectionMoved, while those that return early have done
// their own updating.
bool EditControl::OnKeyDown(int vk)
{
    const bool shift = KeyHeld(VK_SHIFT), ctrl = KeyHeld(VK_CONTROL);
    const size_t caret = text_.caret();
    switch (vk) {
    case VK_LEFT:
        // Without Shift, an arrow key on a selection only collapses it to the side of the arrow;
        // the caret does not move a further character.
        if (!shift && text_.hasSelection()) {
            text_.MoveCaret(text_.selStart(), false);
        } else {
            text_.MoveCaret(ctrl ? text_.PreviousWordStart(caret) : (caret ? caret - 1 : 0), shift);
        }
        break;
    case VK_RIGHT:
        if (!shift && text_.hasSelection()) {
            text_.MoveCaret(text_.selEnd(), false);
        } else {
            text_.MoveCaret(ctrl ? text_.NextWordStart(caret) : caret + 1, shift);
        }
        break;
    case VK_HOME: text_.MoveCaret(0, shift); break;
    case VK_END: text_.MoveCaret(text_.length(), shift); break;
    case VK_DELETE:
        if (shift) {
            Cut();
            return true;
        }
        if (Style() & ES_READONLY) {
            MessageBeep(0xFFFFFFFF);
            return true;
        }
        SaveUndo();
        if (text_.DeleteForward()) Changed();
        return true;
    case VK_INSERT:
        if (ctrl) Copy();
        if (shift) Paste();
        return true;
    default:
        if (!ctrl) return false;
        switch (vk) {
        case 'A': text_.SelectAll(); break;
        case 'C': Copy(); return true;
        case 'V': Paste(); return true;
        case 'X': Cut(); return true;
        // Sent as a message so that the key and EM_UNDO share one implementation.
        case 'Z': SendMessage(hwnd(), EM_UNDO, 0, 0); return true;
        default: return false;
        }
        break;
    }
    SelectionMoved();
    return true;
}

LRESULT EditControl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    HWND self = hwnd();
    switch (msg) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
        // The limit is set before the initial text goes in. The break then lets the base window
        // handle creation too.
        text_.SetLimit(kEditDefaultLimit);
        text_.SetUtf8(cs && cs->lpszName ? cs->lpszName : "");
        break;
    }
    // Asks the dialog to leave characters and arrow keys to the edit, so arrows move the caret and
    // not the focus.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wp);
        measured_ = false;
        ScrollCaretIntoView();
        if (LOWORD(static_cast<uintptr_t>(lp))) InvalidateRect(self, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
        text_.SetUtf8(lp ? reinterpret_cast<const char*>(lp) : "");
        scrollX_ = 0;
        canUndo_ = false;
        const std::string kept = text_.Utf8();  // the window's own copy, cut like the edit's
        Window::WindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kept.c_str()));
        Changed();
        // Changed sets the flag, so it is cleared afterwards: text set by the program does not
        // count as a user's modification.
        modified_ = false;
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<char*>(lp);
        // The size includes the terminator: "hello" with wp 4 copies "hel" and answers 3. Refusing
        // 0 keeps wp - 1 from wrapping.
        if (!out || wp == 0) return 0;
        const std::string s = text_.Utf8();
        const size_t n = std::min(s.size(), static_cast<size_t>(wp) - 1);
        s.copy(out, n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    // Counts UTF-8 bytes, the unit WM_GETTEXT copies in; EM_LINELENGTH counts characters.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text_.Utf8().size());
    case WM_ENABLE:
        InvalidateRect(self, nullptr, TRUE);
        return 0;
    case WM_SIZE:
        ScrollCaretIntoView();
        break;
    case WM_SETFOCUS:
        // Must precede ShowCaretNow, which does nothing without focus.
        focused_ = true;
        ShowCaretNow();
        InvalidateRect(self, nullptr, FALSE);
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        focused_ = false;
        caretOn_ = false;
        dragging_ = false;
        KillTimer(self, kCaretTimer);
        InvalidateRect(self, nullptr, FALSE);
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_TIMER:
        if (wp == kCaretTimer) {
            caretOn_ = !caretOn_ && focused_;
            InvalidateRect(self, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (OnKeyDown(static_cast<int>(wp))) return 0;
        break;
    case WM_CHAR: {
        const auto ch = static_cast<char32_t>(wp);
        if (ch == 8) {  // Backspace
            if (Style() & ES_READONLY) {
                MessageBeep(0xFFFFFFFF);
                return 0;
            }
            SaveUndo();
            if (text_.DeleteBackward()) Changed();
            ShowCaretNow();
            return 0;
        }
        // Ctrl+C, for example, also arrives here as character 3 after OnKeyDown has handled the
        // key; without this test it would be inserted.
        if (ch < 0x20 || ch == 0x7F) return 0;  // control characters are handled as keys
        if (Style() & ES_READONLY) {
            MessageBeep(0xFFFFFFFF);
            return 0;
        }
        const char32_t one[1] = {ch};
        InsertText(std::u32string_view(one, 1));
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // Focus comes first so that SelectionMoved below can show the caret.
        if (GetFocus() != self) SetFocus(self);
        const size_t at = IndexAt(GET_X_LPARAM(lp));
        text_.MoveCaret(at, (wp & 0x0004) != 0);  // MK_SHIFT extends
        dragging_ = true;
        // Capture keeps the mouse moves coming when the drag leaves the window, so the selection
        // can still grow.
        SetCapture(self);
        SelectionMoved();
        return 0;
    }
    case WM_MOUSEMOVE:
        if (dragging_) {
            text_.MoveCaret(IndexAt(GET_X_LPARAM(lp)), true);
            SelectionMoved();
        }
        return 0;
    case WM_LBUTTONUP:
        if (dragging_) {
            // Cleared before the capture is released, since ReleaseCapture itself sends
            // WM_CAPTURECHANGED.
            dragging_ = false;
            if (GetCapture() == self) ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK: {
        const size_t at = IndexAt(GET_X_LPARAM(lp));
        // The backward search starts one character later so that a double click on a word's first
        // letter finds that word, not the one before it.
        const size_t start = text_.PreviousWordStart(std::min(at + 1, text_.length()));
        text_.SetSel(static_cast<long>(start), static_cast<long>(text_.WordEnd(start)));
        SelectionMoved();
        return 0;
    }
    case WM_CAPTURECHANGED:
        dragging_ = false;
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(static_cast<uintptr_t>(lp)) == HTCLIENT) {
            SetCursor(LoadCursor(nullptr, IDC_IBEAM));
            return TRUE;
        }
        break;
    case WM_CUT: Cut(); return 0;
    case WM_COPY: Copy(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_CLEAR:
        if (!(Style() & ES_READONLY) && text_.hasSelection()) {
            SaveUndo();
            text_.ReplaceSelection({});
            Changed();
        }
        return 0;
    case WM_UNDO:
    // Swaps the current text and selection with the stored ones, so a second undo redoes: after
    // "ab" became "abc", undo gives "ab" and the next one "abc" again. The text is restored before
    // the selection because the stored positions belong to it.
    case EM_UNDO: {
        if (!canUndo_) return FALSE;
        std::u32string redo = text_.text();
        const size_t a = text_.anchor(), c = text_.caret();
        text_.SetUtf8(Utf32ToUtf8(undoText_));
        text_.SetSel(static_cast<long>(undoAnchor_), static_cast<long>(undoCaret_));
        undoText_ = std::move(redo);
        undoAnchor_ = a;
        undoCaret_ = c;
        Changed();
        return TRUE;
    }
    case EM_CANUNDO: return canUndo_;
    case EM_GETSEL: {
        const auto s = static_cast<DWORD>(text_.selStart()), e = static_cast<DWORD>(text_.selEnd());
        if (wp) *reinterpret_cast<DWORD*>(wp) = s;
        if (lp) *reinterpret_cast<DWORD*>(lp) = e;
        // The packed answer has 16 bits per end, so a position of 70000 is reported as 65535; the
        // pointers receive the full values.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min<DWORD>(s, 0xFFFF)), static_cast<WORD>(std::min<DWORD>(e, 0xFFFF))));
    }
    case EM_SETSEL:
        // The cast through a signed type keeps -1 negative. The view does not scroll here;
        // EM_SCROLLCARET does that.
        text_.SetSel(static_cast<long>(static_cast<intptr_t>(wp)), static_cast<long>(lp));
        InvalidateRect(self, nullptr, FALSE);
        return 0;
    case EM_REPLACESEL:
        InsertText(Utf8ToUtf32(lp ? reinterpret_cast<const char*>(lp) : ""));
        return 0;
    case EM_SCROLLCARET:
        SelectionMoved();
        return TRUE;
    case EM_LIMITTEXT:
        text_.SetLimit(static_cast<size_t>(wp));
        return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(text_.limit());
    case EM_SETREADONLY: {
        const DWORD style = Style();
        SetWindowLongPtr(self, GWL_STYLE, static_cast<LONG_PTR>(wp ? (style | ES_READONLY) : (style & ~ES_READONLY)));
        InvalidateRect(self, nullptr, TRUE);
        return TRUE;
    }
    case EM_GETMODIFY: return modified_;
    case EM_SETMODIFY: modified_ = wp != 0; return 0;
    case EM_GETLINECOUNT: return 1;
    case EM_LINELENGTH: return static_cast<LRESULT>(text_.length());
    case EM_GETFIRSTVISIBLELINE: return 0;
    case EM_GETLINE: {
        auto* out = reinterpret_cast<char*>(lp);
        if (!out) return 0;
        size_t room = 0;
        // The size has to be read before the copy overwrites it. No terminator is written, so the
        // caller relies on the returned count.
        std::memcpy(&room, out, sizeof(WORD));  // the buffer's first word holds its size
        room &= 0xFFFF;
        const std::string s = text_.Utf8();
        const size_t n = std::min(s.size(), room);
        s.copy(out, n);
        return static_cast<LRESULT>(n);
    }
    case EM_SETMARGINS: {
        int left = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)));
        int right = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp)));
        if (wp == EC_USEFONTINFO) {
            TEXTMETRIC tm{};
            GetFontMetrics(detail::ControlFont(font_), &tm);
            // An average character width of 7 gives margins of 2; very narrow fonts still get 1.
            left = right = std::max(1, static_cast<int>(tm.tmAveCharWidth) / 3);
            wp = EC_LEFTMARGIN | EC_RIGHTMARGIN;
        }
        if (wp & EC_LEFTMARGIN) leftMargin_ = std::max(0, left);
        if (wp & EC_RIGHTMARGIN) rightMargin_ = std::max(0, right);
        ScrollCaretIntoView();
        InvalidateRect(self, nullptr, TRUE);
        return 0;
    }
    case EM_GETMARGINS: return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(leftMargin_), static_cast<WORD>(rightMargin_)));
    case EM_POSFROMCHAR: {
        // An index equal to the length is valid and means the position after the last character.
        if (wp > text_.length()) return -1;
        const int x = TextRect().left + OffsetOf(wp) - scrollX_;
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(TextTop())));
    }
    case EM_CHARFROMPOS: return static_cast<LRESULT>(IndexAt(GET_X_LPARAM(lp)) & 0xFFFF);
    // Claims the erase as done, because OnPaint fills the whole client area; erasing first would
    // only flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_DESTROY:
        KillTimer(self, kCaretTimer);
        break;
    default: break;
    }
    return Window::WindowProc(msg, wp, lp);
}

void EditControl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    if (!dc) return;
    RECT rc;
    GetClientRect(hwnd(), &rc);
    const DWORD style = Style();
    const bool disabled = !IsWindowEnabled(hwnd());
    const bool readOnly = (style & ES_READONLY) != 0;
    HBRUSH brush = detail::ControlBrush(hwnd(), dc, (disabled || readOnly) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    // Read after ControlBrush, since the parent may have set the text colour in the DC while
    // answering.
    const COLORREF textColor = disabled ? GetSysColor(COLOR_GRAYTEXT) : GetTextColor(dc);
    FillRect(dc, &rc, brush);

    const RECT tr = TextRect();
    HGDIOBJ oldFont = SelectObject(dc, detail::AsGdiObject(detail::ControlFont(font_)));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    const int y = TextTop();
    const int x0 = tr.left - scrollX_;
    const std::string shown = Utf32ToUtf8(Shown(text_.text(), (style & ES_PASSWORD) != 0));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor);
    SetTextAlign(dc, 0);
    ExtTextOut(dc, x0, y, ETO_CLIPPED, &tr, shown.c_str(), static_cast<int>(shown.size()), nullptr);

    const bool showSelection = text_.hasSelection() && (focused_ || (style & ES_NOHIDESEL));
    if (showSelection) {
        RECT sel{x0 + OffsetOf(text_.selStart()), y, x0 + OffsetOf(text_.selEnd()), y + static_cast<int>(tm.tmHeight)};
        IntersectRect(&sel, &sel, &tr);
        FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        // Draws the whole string again from the same origin, clipped to the selection, so the
        // highlighted glyphs land exactly on the ones below.
        ExtTextOut(dc, x0, y, ETO_CLIPPED, &sel, shown.c_str(), static_cast<int>(shown.size()), nullptr);
    }
    if (focused_ && caretOn_) {
        const int cx = x0 + OffsetOf(text_.caret());
        RECT caret{cx, y, cx + 1, y + static_cast<int>(tm.tmHeight)};
        // Tested against the client area, not the text rectangle, so a caret standing just past
        // the text's right edge can still show in the margin. The background was filled in this
        // same pass, so inverting starts from a fresh picture.
        if (caret.left >= rc.left && caret.left < rc.right) InvertRect(dc, &caret);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd(), &ps);
}

}  // namespace qvp
