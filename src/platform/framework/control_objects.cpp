/*
 * Wraps the static, button and edit controls in typed methods that mostly send one control message
 * to the bound window. The control holds all the state: nothing is cached here, so a getter shows
 * changes made by the user or by other code too. The Create methods add WS_CHILD and pass the
 * matching window class to CreateEx.
 */
#include "platform/framework/control_objects.h"

#include "platform/controls/basic/control_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"

namespace qvp::fw {

const RuntimeClass StaticObject::kClass{"StaticObject", &WindowObject::kClass, Factory<StaticObject>};
const RuntimeClass ButtonObject::kClass{"ButtonObject", &WindowObject::kClass, Factory<ButtonObject>};
const RuntimeClass EditObject::kClass{"EditObject", &WindowObject::kClass, Factory<EditObject>};

bool StaticObject::Create(const char* text, DWORD style, const RECT& rect, HWND parent, int id)
{
    return CreateEx(0, kStaticClass, text, style | WS_CHILD, rect, parent, id);
}

bool ButtonObject::Create(const char* text, DWORD style, const RECT& rect, HWND parent, int id)
{
    return CreateEx(0, kButtonClass, text, style | WS_CHILD, rect, parent, id);
}

int ButtonObject::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void ButtonObject::SetCheck(int check) const { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
int ButtonObject::GetState() const { return static_cast<int>(SendMessage(BM_GETSTATE)); }
void ButtonObject::SetState(bool pushed) const { SendMessage(BM_SETSTATE, pushed); }
DWORD ButtonObject::GetButtonStyle() const
{
    // The mask drops window style bits and button flags, so WS_CHILD | BS_AUTOCHECKBOX answers
    // just BS_AUTOCHECKBOX.
    return static_cast<DWORD>(GetWindowLongPtr(hwnd(), GWL_STYLE)) & BS_TYPEMASK;
}
void ButtonObject::SetButtonStyle(DWORD style, bool redraw) const { SendMessage(BM_SETSTYLE, style, redraw); }
void ButtonObject::Click() const { SendMessage(BM_CLICK); }

bool EditObject::Create(DWORD style, const RECT& rect, HWND parent, int id, DWORD exStyle)
{
    return CreateEx(exStyle, kEditClass, "", style | WS_CHILD, rect, parent, id);
}

void EditObject::SetSel(int start, int end, bool noScroll) const
{
    // EM_SETSEL does not scroll by itself, hence the separate EM_SCROLLCARET. By the message's
    // standard meaning, 0 and -1 select all the text.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void EditObject::GetSel(int& start, int& end) const
{
    DWORD s = 0, e = 0;
    // The positions come back through the pointers because the packed return value has only 16
    // bits for each. Both start at 0, so an unanswered message yields an empty selection at the
    // start.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

// TRUE makes the replacement undoable, so Undo can take it back.
void EditObject::ReplaceSel(const char* text) const { SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }
void EditObject::SetLimitText(UINT limit) const { SendMessage(EM_LIMITTEXT, limit); }
UINT EditObject::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
void EditObject::SetMargins(int left, int right) const
{
    // Both flags are set, so one message changes both margins: left travels in the low word and
    // right in the high word. Margins 4 and 6 are sent as 0x00060004.
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(left), static_cast<WORD>(right))));
}
void EditObject::SetReadOnly(bool readOnly) const { SendMessage(EM_SETREADONLY, readOnly); }
int EditObject::CharFromPos(POINT p) const
{
    // The low word is the character index and the high word, dropped here, is the line; the result
    // therefore lies between 0 and 65535.
    return static_cast<int>(LOWORD(static_cast<uintptr_t>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(p.x, p.y)))));
}
POINT EditObject::PosFromChar(int index) const
{
    const LRESULT r = SendMessage(EM_POSFROMCHAR, static_cast<WPARAM>(index));
    if (r == -1) return POINT{-1, -1};
    // Going through int16_t keeps the sign: a low word of 0xFFF6 becomes -10, the position of a
    // character scrolled out on the left.
    return POINT{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(r))), static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(r)))};
}
void EditObject::Cut() const { SendMessage(WM_CUT); }
void EditObject::Copy() const { SendMessage(WM_COPY); }
void EditObject::Paste() const { SendMessage(WM_PASTE); }
void EditObject::Clear() const { SendMessage(WM_CLEAR); }
bool EditObject::Undo() const { return SendMessage(EM_UNDO) != 0; }

}  // namespace qvp::fw
