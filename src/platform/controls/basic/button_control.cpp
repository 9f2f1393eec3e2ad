/*
 * Implements every button type in one window class, with the type read from the style bits
 * whenever it matters. Check value, pressed look and focus share the bits of state_, while
 * tracking_ and spaceDown_ tell whether a mouse or Space press is in progress. A press that ends
 * while still pushed leads to Click, which updates the check and then notifies the parent.
 * Painting picks a routine by type and draws from state_, so changes to the state only need to
 * invalidate the window.
 */
#include "platform/controls/basic/button_control.h"

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/basic/control_paint.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"

namespace qvp {
namespace {

constexpr int kCheckBoxSize = 13;  // the classic 13 × 13 box
constexpr int kCheckTextGap = 4;

bool IsAutoRadio(HWND h)
{
    // The type is a number within the masked bits, not a set of flags, so it is compared as a
    // whole.
    return (static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

}  // namespace

DWORD ButtonControl::Type() const { return static_cast<DWORD>(GetWindowLongPtr(hwnd(), GWL_STYLE)) & BS_TYPEMASK; }

// Owner-draw buttons are not included: MoveDefaultLook would overwrite their type, and with it the
// owner drawing.
bool ButtonControl::IsPushType() const
{
    const DWORD t = Type();
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON;
}

void ButtonControl::SetPushed(bool pushed)
{
    const int next = pushed ? (state_ | BST_PUSHED) : (state_ & ~BST_PUSHED);
    // SetPushed is called on each mouse move of a press; without this test each of them would
    // repaint.
    if (next == state_) return;
    state_ = next;
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void ButtonControl::SetCheck(int check)
{
    const DWORD t = Type();
    if (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_GROUPBOX || t == BS_OWNERDRAW) return;
    const bool threeState = t == BS_3STATE || t == BS_AUTO3STATE;
    // Two-state types keep only the lowest bit, so BST_INDETERMINATE (2) leaves them unchecked.
    const int bits = check & (threeState ? 3 : 1);
    if ((state_ & 3) == bits) return;
    state_ = (state_ & ~3) | bits;
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void ButtonControl::MoveDefaultLook(bool focused)
{
    // In a dialog, the focused push button looks like the default one; the dialog's default
    // button gets the look back when the focus leaves for something else.
    if (!IsPushType()) return;
    HWND self = hwnd();
    HWND parent = GetParent(self);
    constexpr UINT kGetDefId = WM_USER + 0;  // DM_GETDEFID
    constexpr WORD kHasDefId = 0x534B;       // DC_HASDEFID
    const auto def = static_cast<uintptr_t>(SendMessage(parent, kGetDefId, 0, 0));
    // The high word marks a real answer. A parent that is no dialog does not give it, and the low
    // word then means nothing as an ID.
    if (HIWORD(def) != kHasDefId) return;
    HWND defButton = GetDlgItem(parent, LOWORD(def));
    if (focused) {
        // Only the look moves, the dialog's default ID stays. With default D and focus going from
        // A to B, A turns plain and D gets the look back, then D turns plain and B takes it.
        if (defButton && defButton != self) SendMessage(defButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (Type() != BS_DEFPUSHBUTTON) SendMessage(self, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else if (defButton != self) {
        SendMessage(self, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (defButton) SendMessage(defButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

void ButtonControl::Click()
{
    HWND self = hwnd();
    switch (Type()) {
    case BS_AUTOCHECKBOX: SetCheck((state_ & 1) ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles unchecked 0, checked 1, indeterminate 2 and back to 0.
    case BS_AUTO3STATE: SetCheck(((state_ & 3) + 1) % 3); break;
    case BS_AUTORADIOBUTTON: {
        // Uncheck the other auto radio buttons of the group, then check this one.
        HWND parent = GetParent(self);
        HWND first = self;
        // Walks back to the sibling with WS_GROUP, which starts the group, or to the first sibling
        // if none has it.
        while (!(GetWindowLongPtr(first, GWL_STYLE) & WS_GROUP)) {
            HWND prev = GetWindow(first, GW_HWNDPREV);
            if (!prev) break;
            first = prev;
        }
        for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
            // The next WS_GROUP starts another group. The first button is exempt, as it normally
            // carries the style itself.
            if (c != first && (GetWindowLongPtr(c, GWL_STYLE) & WS_GROUP)) break;
            // BM_SETCHECK changes the mark without a notification, so the parent hears of one
            // click only, from the chosen button.
            if (c != self && IsAutoRadio(c)) SendMessage(c, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        (void)parent;
        SetCheck(BST_CHECKED);
        break;
    }
    default: break;
    }
    // Sent after the check has changed, so a handler that asks with BM_GETCHECK gets the new
    // value. Types without automatic checking come straight here and leave the mark to the parent.
    SendMessage(GetParent(self), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(self), BN_CLICKED), reinterpret_cast<LPARAM>(self));
}

LRESULT ButtonControl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    HWND self = hwnd();
    switch (msg) {
    case WM_GETDLGCODE:
        switch (Type()) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wp);
        // The low word of lp is the caller's redraw flag.
        if (LOWORD(static_cast<uintptr_t>(lp))) InvalidateRect(self, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
        const LRESULT r = Window::WindowProc(msg, wp, lp);
        InvalidateRect(self, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        // Disabling in the middle of a press must end it, or the button would keep the capture and
        // its pushed look.
        if (!wp) SendMessage(self, WM_CANCELMODE, 0, 0);
        InvalidateRect(self, nullptr, TRUE);
        return 0;
    case WM_CANCELMODE:
        // A disabled (or interrupted) button lets go of a press in progress.
        spaceDown_ = false;
        if (tracking_) {
            // Cleared before the capture is released, so the WM_CAPTURECHANGED that follows finds
            // nothing left to do.
            tracking_ = false;
            if (GetCapture() == self) ReleaseCapture();
        }
        SetPushed(false);
        return 0;
    case WM_NCHITTEST:
        // Lets mouse hits pass through the box to the controls it surrounds.
        if (Type() == BS_GROUPBOX) return HTTRANSPARENT;
        break;
    case WM_HELP:
        if (Type() == BS_GROUPBOX && lp) {
            // A group box lies over its controls: help goes to the control under the pointer.
            auto info = *reinterpret_cast<const HELPINFO*>(lp);
            // Takes the first visible sibling, in Z order, that contains the point. The parent
            // gets a changed copy of the structure, so the sender's stays as it was. With no match
            // the message takes the default way.
            for (HWND c = GetWindow(GetParent(self), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                RECT r{};
                if (c == self || !IsWindowVisible(c) || !GetWindowRect(c, &r) || !PtInRect(&r, info.MousePos)) continue;
                info.hItemHandle = c;
                info.iCtrlId = GetDlgCtrlID(c);
                return SendMessage(GetParent(self), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            }
        }
        break;
    case BM_GETCHECK: return state_ & 3;
    case BM_SETCHECK: SetCheck(static_cast<int>(wp)); return 0;
    case BM_GETSTATE: return state_;
    case BM_SETSTATE: SetPushed(wp != 0); return 0;
    case BM_SETSTYLE: {
        const DWORD style = static_cast<DWORD>(GetWindowLongPtr(self, GWL_STYLE));
        // Replaces the type bits alone; WS_GROUP, BS_LEFTTEXT and the other styles survive.
        const DWORD next = (style & ~BS_TYPEMASK) | (static_cast<DWORD>(wp) & BS_TYPEMASK);
        if (next != style) {
            SetWindowLongPtr(self, GWL_STYLE, static_cast<LONG_PTR>(next));
            if (LOWORD(static_cast<uintptr_t>(lp))) InvalidateRect(self, nullptr, TRUE);
        }
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(self) && Type() != BS_GROUPBOX) Click();
        return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second press of a quick pair arrives as a double click.
    // Treating it as a press makes both clicks count.
    case WM_LBUTTONDBLCLK:
        if (Type() == BS_GROUPBOX) return 0;
        if (GetFocus() != self) SetFocus(self);
        SetCapture(self);
        tracking_ = true;
        SetPushed(true);
        return 0;
    case WM_MOUSEMOVE:
        if (tracking_) {
            RECT rc;
            GetClientRect(self, &rc);
            // Leaving the button lifts it and coming back presses it again. The press itself goes
            // on until the mouse button is released.
            SetPushed(PtInRect(&rc, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!tracking_) return 0;
        // Read before SetPushed clears the bit: a release outside the button has already lost it
        // and does not click.
        const bool clicked = (state_ & BST_PUSHED) != 0;
        tracking_ = false;
        SetPushed(false);
        if (GetCapture() == self) ReleaseCapture();
        // Last, when the press is fully wound up, since the parent's handler may do anything, such
        // as running another dialog.
        if (clicked) Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Capture taken by another window cancels the press without a click. After a normal
        // release tracking_ is already false.
        if (tracking_) {
            tracking_ = false;
            SetPushed(false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_SPACE && Type() != BS_GROUPBOX) {
            // Key repeat comes through here again without effect, as the state is already pushed.
            spaceDown_ = true;
            SetPushed(true);
            return 0;
        }
        break;
    case WM_KEYUP:
        // Space pressed in another window and released here is no click, because spaceDown_ was
        // never set.
        if (wp == VK_SPACE && spaceDown_) {
            spaceDown_ = false;
            const bool clicked = (state_ & BST_PUSHED) != 0;
            SetPushed(false);
            if (clicked) Click();
            return 0;
        }
        break;
    case WM_CHAR:
        if (wp == ' ') return 0;  // Space acts on key down/up, not as a character
        break;
    case WM_SETFOCUS:
        state_ |= BST_FOCUS;
        // The look moves by way of BM_SETSTYLE, which comes back to this procedure and changes the
        // type.
        MoveDefaultLook(true);
        InvalidateRect(self, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        state_ &= ~BST_FOCUS;
        MoveDefaultLook(false);
        // The key-up will go to the window that gets the focus, so a held Space is dropped here
        // without a click. The bit is cleared directly, as the repaint follows anyway.
        if (spaceDown_) {
            spaceDown_ = false;
            state_ &= ~BST_PUSHED;
        }
        InvalidateRect(self, nullptr, FALSE);
        return 0;
    // Reports the background as done; the check and group painters fill it themselves, which
    // avoids a flash.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
        OnPaint();
        return 0;
    default: break;
    }
    return Window::WindowProc(msg, wp, lp);
}

void ButtonControl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    if (!dc) return;
    RECT rc;
    GetClientRect(hwnd(), &rc);
    const bool disabled = !IsWindowEnabled(hwnd());
    HGDIOBJ oldFont = SelectObject(dc, detail::AsGdiObject(detail::ControlFont(font_)));
    switch (Type()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: PaintCheck(dc, rc, disabled, false); break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: PaintCheck(dc, rc, disabled, true); break;
    case BS_GROUPBOX: PaintGroup(dc, rc, disabled); break;
    case BS_OWNERDRAW: PaintOwnerDraw(dc, rc, disabled); break;
    default: PaintPush(dc, rc, disabled); break;
    }
    // The control's font must not stay selected in the dc when it is given back.
    SelectObject(dc, oldFont);
    EndPaint(hwnd(), &ps);
}

void ButtonControl::PaintPush(HDC dc, RECT rc, bool disabled)
{
    // The returned brush is not used, since the face is drawn in system colours.
    detail::ControlBrush(hwnd(), dc, WM_CTLCOLORBTN);
    const bool pushed = (state_ & BST_PUSHED) != 0;
    if (Type() == BS_DEFPUSHBUTTON) {
        // The default button's extra black frame.
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        // The face, the label and the focus rectangle are then placed inside the black frame.
        InflateRect(&rc, -1, -1);
    }
    if (pushed && Type() == BS_DEFPUSHBUTTON) {
        // A pressed default button shows a flat shadow frame, the classic look.
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
        RECT inner = rc;
        InflateRect(&inner, -1, -1);
        FillRect(dc, &inner, GetSysColorBrush(COLOR_3DFACE));
    } else {
        DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? UINT{DFCS_PUSHED} : 0u) | (disabled ? UINT{DFCS_INACTIVE} : 0u));
    }
    RECT text = rc;
    // The label moves with the pressed face; the focus rectangle stays where it is.
    if (pushed) OffsetRect(&text, 1, 1);
    const std::string label = GetWindowTextString(hwnd());
    detail::DrawControlText(dc, label.c_str(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, disabled,
                            GetSysColor(COLOR_BTNTEXT));
    if (state_ & BST_FOCUS) {
        RECT focus = rc;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void ButtonControl::PaintCheck(HDC dc, RECT rc, bool disabled, bool radio)
{
    HBRUSH brush = detail::ControlBrush(hwnd(), dc, WM_CTLCOLORSTATIC);
    // Read after the WM_CTLCOLORSTATIC step, so that a text colour set on the dc there is used for
    // the label.
    const COLORREF textColor = GetTextColor(dc);
    FillRect(dc, &rc, brush);
    const bool leftText = (GetWindowLongPtr(hwnd(), GWL_STYLE) & BS_LEFTTEXT) != 0;
    RECT box;
    // Centres the box: in a row 21 pixels high, (21 - 13) / 2 leaves 4 above and 4 below.
    box.top = rc.top + (RectHeight(rc) - kCheckBoxSize) / 2;
    box.bottom = box.top + kCheckBoxSize;
    box.left = leftText ? rc.right - kCheckBoxSize : rc.left;
    box.right = box.left + kCheckBoxSize;
    UINT state = radio ? DFCS_BUTTONRADIO : ((state_ & 3) == BST_INDETERMINATE ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK);
    // Either check bit sets the mark, so the indeterminate state is drawn as a checked three-state
    // box.
    if (state_ & 3) state |= DFCS_CHECKED;
    if (state_ & BST_PUSHED) state |= DFCS_PUSHED;
    if (disabled) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);

    RECT text = rc;
    if (leftText) {
        text.right = box.left - kCheckTextGap;
    } else {
        text.left = box.right + kCheckTextGap;
    }
    const std::string label = GetWindowTextString(hwnd());
    detail::DrawControlText(dc, label.c_str(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, disabled, textColor);
    if ((state_ & BST_FOCUS) && !label.empty()) {
        RECT measure = text;
        DrawText(dc, label.c_str(), -1, &measure, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        // The label is centred vertically, so the rectangle is too: in 21 pixels a 13-pixel text
        // starts at 4, the frame at 3 with a height of 15. The bottom is filled in afterwards
        // because it depends on the top.
        RECT focus{text.left - 1, text.top + (RectHeight(text) - RectHeight(measure)) / 2 - 1,
                   text.left + RectWidth(measure) + 1, 0};
        focus.bottom = focus.top + RectHeight(measure) + 2;
        DrawFocusRect(dc, &focus);
    }
}

void ButtonControl::PaintGroup(HDC dc, RECT rc, bool disabled)
{
    HBRUSH brush = detail::ControlBrush(hwnd(), dc, WM_CTLCOLORSTATIC);
    const COLORREF textColor = GetTextColor(dc);
    FillRect(dc, &rc, brush);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    RECT frame = rc;
    // Half a text line down, so the frame's upper edge runs through the middle of the caption.
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::string label = GetWindowTextString(hwnd());
    if (label.empty()) return;
    RECT text{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
    RECT measure = text;
    DrawText(dc, label.c_str(), -1, &measure, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    RECT gap{text.left - 2, text.top, text.left + RectWidth(measure) + 2, text.bottom};
    // Wipes the etched line behind the caption, with 2 pixels to spare on each side. It must come
    // after the frame and before the text.
    FillRect(dc, &gap, brush);
    detail::DrawControlText(dc, label.c_str(), text, DT_LEFT | DT_SINGLELINE, disabled, textColor);
}

void ButtonControl::PaintOwnerDraw(HDC dc, RECT rc, bool disabled)
{
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_BUTTON;
    di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd()));
    di.itemAction = ODA_DRAWENTIRE;
    if (state_ & BST_PUSHED) di.itemState |= ODS_SELECTED;
    if (state_ & BST_FOCUS) di.itemState |= ODS_FOCUS;
    if (disabled) di.itemState |= ODS_DISABLED;
    di.hwndItem = hwnd();
    di.hDC = dc;
    di.rcItem = rc;
    // SendMessage returns only when the parent has drawn, so the local structure and the dc stay
    // valid for it.
    SendMessage(GetParent(hwnd()), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

}  // namespace qvp
