/*
 * Runs a drop-down list combo box: a closed field with a button, plus a separate popup window for
 * the list. The items and the selection live in list_ alone; painting and the text messages read
 * them there, and most CB_ messages are passed on as their LB_ counterparts. With the list closed,
 * a choice by the user is reported at once through SelectByUser. With it open, the selection moves
 * silently until CloseUp accepts it or puts the old one back. The window itself keeps the height
 * of the field, and any other height it is given becomes the height for the open list.
 */
#include "platform/controls/combobox/combo_box.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/commctrl.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/metrics.h"
#include "platform/text/text_draw.h"

namespace qvp {

namespace {

constexpr int kEdge = 2;         // the sunken 3-D edge around the combo box
constexpr int kFieldInset = 1;   // between the edge and the selection field's highlight
constexpr int kTextIndent = 2;

}  // namespace

// Only the list object exists from here on; its window is made in WM_CREATE, which is why several
// methods test list_->hwnd() first.
ComboBox::ComboBox() : list_(std::make_unique<ComboListBox>(*this)) {}
ComboBox::~ComboBox() = default;

// ---- Geometry ----

int ComboBox::WantedHeight() const { return field_height_ + 2 * (kEdge + kFieldInset); }

// With a client area 100 wide and a scroll bar width of 16, the button runs from 82 to 98. In a
// very narrow combo its left side stops at the edge.
RECT ComboBox::ButtonRect() const
{
    RECT client;
    GetClientRect(hwnd(), &client);
    int cx = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{std::max(kEdge, client.right - kEdge - cx), kEdge, client.right - kEdge, client.bottom - kEdge};
}

// Takes what the button leaves: with the button starting at 82, the field runs from 3 to 81. The
// maximum keeps the width from going negative.
RECT ComboBox::FieldRect() const
{
    RECT client;
    GetClientRect(hwnd(), &client);
    RECT button = ButtonRect();
    int inset = kEdge + kFieldInset;
    return RECT{inset, inset, std::max(inset, button.left - kFieldInset), client.bottom - inset};
}

// Computes the popup's place in screen coordinates. The height follows the item count, but stays
// between one item and drop_height_: with items of 16 and a border sum of 2, five items want 82,
// so a drop_height_ of 60 gives 60 and one of 200 gives 82. An empty list is sized as if it had
// one item.
RECT ComboBox::DroppedRect() const
{
    RECT combo;
    GetWindowRect(hwnd(), &combo);
    int ih = list_->item_height();
    int border = 2 * GetSystemMetrics(SM_CYBORDER);
    int wanted = std::max(1, list_->count()) * ih + border;
    int height = std::max(ih + border, std::min(drop_height_, wanted));
    int width = std::max<int>(RectWidth(combo), dropped_width_);
    RECT rc{combo.left, combo.bottom, combo.left + width, combo.bottom + height};
    // The list opens upwards only if it would pass the bottom of the screen and fits above the
    // combo; otherwise it stays below, even when it is cut off there.
    if (rc.bottom > GetSystemMetrics(SM_CYSCREEN) && combo.top - height >= 0) {
        rc.top = combo.top - height;
        rc.bottom = combo.top;
    }
    return rc;
}

void ComboBox::MeasureField()
{
    int item = list_->item_height();
    // Depends on the list's item height, so the list must have its window and font before this
    // runs.
    field_height_ = item + 2;
    if (!(style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) return;
    // Owner-drawn: the parent sizes the selection field (itemID -1) like the items.
    MEASUREITEMSTRUCT mis{ODT_COMBOBOX, static_cast<UINT>(id()), static_cast<UINT>(-1), 0,
                          static_cast<UINT>(item), 0};
    if (HWND p = parent()) SendMessage(p, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // An answer of 0 keeps the default set above.
    if (mis.itemHeight > 0) field_height_ = static_cast<int>(mis.itemHeight);
}

void ComboBox::ApplyHeight()
{
    RECT window;
    GetWindowRect(hwnd(), &window);
    if (RectHeight(window) == WantedHeight()) return;
    // SetWindowPos sends WM_SIZE before it returns. The flag tells that handler that the combo is
    // sizing itself, so this height is not taken for a new open height.
    sizing_ = true;
    SetWindowPos(hwnd(), nullptr, 0, 0, RectWidth(window), WantedHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    sizing_ = false;
    Invalidate();
}

// Creates the popup hidden, translating the CBS_ styles that concern items into LBS_ styles. The
// size given here is provisional, since DropDown sets the real one each time it shows the list.
void ComboBox::CreateList(const CREATESTRUCT& cs)
{
    DWORD st = style();
    DWORD list_style = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_COMBOBOX | LBS_NOINTEGRALHEIGHT;
    if (st & CBS_SORT) list_style |= LBS_SORT;
    if (st & CBS_OWNERDRAWFIXED) list_style |= LBS_OWNERDRAWFIXED;
    if (st & CBS_OWNERDRAWVARIABLE) list_style |= LBS_OWNERDRAWVARIABLE;
    if (st & CBS_HASSTRINGS) list_style |= LBS_HASSTRINGS;
    if (st & CBS_DISABLENOSCROLL) list_style |= LBS_DISABLENOSCROLL;
    // Owned by the top-level window, the popup stays above it and is not clipped to the combo's
    // parent.
    HWND owner = GetAncestor(hwnd(), GA_ROOT);
    CreateWindowForObject(list_.get(), WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WC_COMBOLBOX, "", list_style, 0, 0,
                          std::max(cs.cx, 1), std::max(cs.cy, 1), owner, nullptr, nullptr);
}

// ---- Dropping and closing ----

void ComboBox::DropDown()
{
    if (dropped_ || !list_->hwnd()) return;
    NotifyCommand(CBN_DROPDOWN);  // the parent may still fill the list
    // Read after the notification, so a selection the parent makes while filling the list counts
    // as the starting point, both for a cancel and for detecting a change.
    sel_at_drop_ = list_->selection();
    RECT rc = DroppedRect();
    // SWP_NOACTIVATE leaves the focus with the combo, which handles the keys for the open list;
    // losing it would close the list again through WM_KILLFOCUS.
    SetWindowPos(list_->hwnd(), HWND_TOPMOST, rc.left, rc.top, RectWidth(rc), RectHeight(rc),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    list_->EnsureVisible(sel_at_drop_);
    dropped_ = true;
    list_->BeginTracking(button_pressed_);
    // With the capture, the list also gets mouse messages from outside its own window.
    SetCapture(list_->hwnd());
    Invalidate();
}

// Closes the list and reports the outcome. If it opened at item 2 and the arrows went to 4,
// accepting sends CBN_SELENDOK, CBN_CLOSEUP and CBN_SELCHANGE; cancelling selects 2 again and
// sends CBN_SELENDCANCEL and CBN_CLOSEUP. A call while the list is closed does nothing, so
// WM_KILLFOCUS can call it unconditionally.
void ComboBox::CloseUp(bool accept)
{
    if (!dropped_) return;
    dropped_ = false;  // first, so that the capture change below does not come back here
    button_pressed_ = false;
    // The capture may already belong to another window, which must keep it.
    if (GetCapture() == list_->hwnd()) ReleaseCapture();
    ShowWindow(list_->hwnd(), SW_HIDE);
    // Taken before the parent is notified, so whatever its handlers do to the list does not affect
    // the comparison at the end.
    int now = list_->selection();
    if (accept) {
        NotifyCommand(CBN_SELENDOK);
    } else {
        list_->Select(sel_at_drop_, false);
        NotifyCommand(CBN_SELENDCANCEL);
    }
    NotifyCommand(CBN_CLOSEUP);
    Invalidate();
    if (accept && now != sel_at_drop_) NotifyCommand(CBN_SELCHANGE);
}

// Selects and tells the parent at once, for choices made with the list closed. A negative index or
// a refusal by the list ends it without a notification. CB_SETCURSEL does not pass through here,
// so a selection made by the program sends no CBN_SELCHANGE from this class.
void ComboBox::SelectByUser(int index)
{
    if (index < 0 || !list_->Select(index, false)) return;
    Invalidate();
    NotifyCommand(CBN_SELCHANGE);
}

// ---- Painting ----

void ComboBox::DrawField(HDC dc) const
{
    RECT field = FieldRect();
    int sel = list_->selection();
    // While the list is open the field loses its highlight, although the combo still has the
    // focus.
    bool highlight = focused_ && !dropped_;
    if (style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        // With nothing selected, itemID is -1 converted to UINT and the item data is 0, so the
        // parent's drawing code must expect a call without an item.
        DRAWITEMSTRUCT dis{ODT_COMBOBOX, static_cast<UINT>(id()), static_cast<UINT>(sel), ODA_DRAWENTIRE,
                           ODS_COMBOBOXEDIT, hwnd(), dc, field, sel >= 0 ? list_->data(sel) : 0};
        if (highlight) dis.itemState |= ODS_SELECTED | ODS_FOCUS;
        if (!enabled()) dis.itemState |= ODS_DISABLED;
        if (HWND p = parent()) SendMessage(p, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    if (highlight) FillSolidRect(dc, field, GetSysColor(COLOR_HIGHLIGHT));
    if (sel >= 0) {
        ScopedSelect font_sel(dc, font());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(!enabled() ? COLOR_GRAYTEXT : highlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text_rc{field.left + kTextIndent, field.top, field.right, field.bottom};
        const std::string& t = list_->text(sel);
        // DT_NOPREFIX draws an "&" in an item as it is instead of underlining the next character.
        DrawText(dc, t.c_str(), static_cast<int>(t.size()), &text_rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (highlight) DrawFocusRect(dc, &field);
}

void ComboBox::Paint()
{
    BufferedPaint paint(hwnd());
    HDC dc = paint.dc();
    if (!dc) return;
    RECT rc = paint.client();
    // BF_ADJUST shrinks rc to the inside of the edge, so the fill on the next line does not paint
    // over it.
    DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillSolidRect(dc, rc, GetSysColor(enabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    RECT button = ButtonRect();
    UINT state = DFCS_SCROLLCOMBOBOX;
    if (button_pressed_ || dropped_) state |= DFCS_PUSHED;
    if (!enabled()) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &button, DFC_SCROLL, state);
    DrawField(dc);
}

// ---- Input ----

void ComboBox::OnKeyDown(int key, bool alt)
{
    // F4 and Alt+Up or Alt+Down toggle the list. With the extended interface a plain Down opens it
    // too, but once open, Down falls through to normal navigation.
    if ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP)) || (extended_ui_ && !dropped_ && key == VK_DOWN)) {
        if (dropped_) CloseUp(true);
        else DropDown();
        return;
    }
    if (dropped_) {
        // Return and Escape settle the choice. Navigation keys only move the selection in the
        // list, and the parent hears of it when CloseUp accepts. A negative target means the key
        // does not navigate.
        if (key == VK_RETURN) CloseUp(true);
        else if (key == VK_ESCAPE) CloseUp(false);
        else if (int target = list_->NavigationTarget(key); target >= 0) list_->Select(target, false);
        return;
    }
    int target = list_->NavigationTarget(key);
    if (target >= 0) SelectByUser(target);
}

LRESULT ComboBox::ForwardToList(UINT msg, WPARAM wp, LPARAM lp)
{
    // CB_ERR and LB_ERR are both -1, so an error from the list can be returned unchanged.
    LRESULT r = list_->hwnd() ? SendMessage(list_->hwnd(), msg, wp, lp) : CB_ERR;
    // Only a change repaints: an owner-drawn item reads its text while it is painted, and a
    // query that invalidated would paint the combo again for ever.
    switch (msg) {
    case LB_GETCOUNT:
    case LB_GETCURSEL:
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_GETITEMDATA:
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_GETTOPINDEX:
    case LB_GETHORIZONTALEXTENT:
        break;
    default:
        Invalidate();
        break;
    }
    return r;
}

// ---- Messages ----

LRESULT ComboBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCCREATE:
        // The scroll bar styles are meant for the list: the field itself never scrolls.
        SetWindowLongPtr(hwnd(), GWL_STYLE, static_cast<LONG_PTR>(style() & ~(WS_VSCROLL | WS_HSCROLL)));
        return ControlBase::WindowProc(msg, wp, lp);
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
        CreateList(*cs);
        // Returning -1 from WM_CREATE makes the creation of the combo fail.
        if (!list_->hwnd()) return -1;
        MeasureField();
        // The height given at creation includes the open list: 200 with a closed height of 24
        // leaves 176 for the list. MeasureField has to come first because WantedHeight depends on
        // its result.
        drop_height_ = std::max(cs->cy - WantedHeight(), list_->item_height() + 2);
        ApplyHeight();
        return 0;
    }
    case WM_DESTROY:
        // The popup is owned by the top-level window, not by the combo, so it would outlive the
        // combo if it were not destroyed here.
        if (list_->hwnd()) DestroyWindow(list_->hwnd());
        return 0;
    case WM_SIZE:
        if (!sizing_) {
            RECT window;
            GetWindowRect(hwnd(), &window);
            // A height other than the field's is the height of the combo with its list open.
            if (RectHeight(window) != WantedHeight()) {
                // Resizing to 150 with a closed height of 24 stores 126 for the list, and
                // ApplyHeight then brings the window back to 24.
                drop_height_ = std::max<int>(RectHeight(window) - WantedHeight(), list_->item_height() + 2);
                ApplyHeight();
            }
        }
        Invalidate();
        return 0;
    case WM_SETFONT:
        // The list gets the font first, because MeasureField derives the field height from the
        // list's item height. Owner-drawn combos skip the measuring and keep their height.
        if (list_->hwnd()) SendMessage(list_->hwnd(), WM_SETFONT, wp, 0);
        if (!(style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
            MeasureField();
            ApplyHeight();
        }
        return ControlBase::WindowProc(msg, wp, lp);
    case WM_PAINT: Paint(); return 0;
    // While the list is open, DLGC_WANTALLKEYS brings Return and Escape here instead of letting a
    // dialog use them for its default and cancel buttons.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
        focused_ = true;
        Invalidate();
        NotifyCommand(CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus cancels an open list, so its notifications reach the parent before
        // CBN_KILLFOCUS.
        CloseUp(false);
        focused_ = false;
        Invalidate();
        NotifyCommand(CBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN: OnKeyDown(static_cast<int>(wp), false); return 0;
    case WM_SYSKEYDOWN:
        // Other Alt combinations go to the base class, so Alt+F4 does not open the list.
        if (wp == static_cast<WPARAM>(VK_DOWN) || wp == static_cast<WPARAM>(VK_UP)) {
            OnKeyDown(static_cast<int>(wp), true);
            return 0;
        }
        return ControlBase::WindowProc(msg, wp, lp);
    case WM_CHAR: {
        // Only printable ASCII starts a search; control characters such as Return or Backspace are
        // swallowed.
        if (wp < 0x20 || wp > 0x7E) return 0;
        char prefix[2] = {static_cast<char>(wp), 0};
        int found = list_->Find(list_->selection(), prefix, false);
        if (found < 0) return 0;
        if (dropped_) list_->Select(found, false);
        else SelectByUser(found);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != hwnd()) SetFocus(hwnd());
        if (dropped_) {
            CloseUp(false);
        } else {
            // Set before DropDown, which passes it to the list's tracking.
            button_pressed_ = true;
            DropDown();
        }
        return 0;
    case WM_LBUTTONUP:
        button_pressed_ = false;
        Invalidate();
        return 0;
    case WM_MOUSEWHEEL:
        if (!dropped_) {
            int sel = list_->selection();
            SelectByUser(std::clamp(sel + (GET_WHEEL_DELTA_WPARAM(wp) > 0 ? -1 : 1), 0, list_->count() - 1));
        }
        return 0;
    case WM_GETTEXTLENGTH: {
        int sel = list_->selection();
        return sel >= 0 && (style() & (CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != CBS_OWNERDRAWFIXED
                   ? static_cast<LRESULT>(list_->text(sel).size()) : 0;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lp);
        int size = static_cast<int>(wp);
        if (!buffer || size <= 0) return 0;
        int sel = list_->selection();
        std::string t = sel >= 0 ? list_->text(sel) : std::string();
        // The size counts the terminator: with a buffer of 4, "hello" is copied as "hel" plus the
        // zero, and the answer is 3.
        size_t n = std::min(t.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, t.data(), n);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lp);
        // The field has no text of its own, so setting it means selecting a matching item. Null or
        // unmatched text changes nothing and answers CB_ERR, and the parent is not notified.
        int found = text ? list_->Find(-1, text, true) : -1;
        if (found < 0) return CB_ERR;
        list_->Select(found, false);
        Invalidate();
        return TRUE;
    }

    case CB_ADDSTRING: return ForwardToList(LB_ADDSTRING, wp, lp);
    case CB_INSERTSTRING: return ForwardToList(LB_INSERTSTRING, wp, lp);
    case CB_DELETESTRING: return ForwardToList(LB_DELETESTRING, wp, lp);
    case CB_RESETCONTENT: return ForwardToList(LB_RESETCONTENT, wp, lp);
    case CB_GETCOUNT: return ForwardToList(LB_GETCOUNT, wp, lp);
    case CB_GETCURSEL: return ForwardToList(LB_GETCURSEL, wp, lp);
    case CB_SETCURSEL: return ForwardToList(LB_SETCURSEL, wp, lp);
    case CB_GETLBTEXT: return ForwardToList(LB_GETTEXT, wp, lp);
    case CB_GETLBTEXTLEN: return ForwardToList(LB_GETTEXTLEN, wp, lp);
    case CB_GETITEMDATA: return ForwardToList(LB_GETITEMDATA, wp, lp);
    case CB_SETITEMDATA: return ForwardToList(LB_SETITEMDATA, wp, lp);
    case CB_FINDSTRING: return ForwardToList(LB_FINDSTRING, wp, lp);
    case CB_FINDSTRINGEXACT: return ForwardToList(LB_FINDSTRINGEXACT, wp, lp);
    case CB_SELECTSTRING: return ForwardToList(LB_SELECTSTRING, wp, lp);
    case CB_GETTOPINDEX: return ForwardToList(LB_GETTOPINDEX, wp, lp);
    // The list's success value is replaced by CB_OKAY; only the error is passed through.
    case CB_SETTOPINDEX: return ForwardToList(LB_SETTOPINDEX, wp, lp) == LB_ERR ? CB_ERR : CB_OKAY;
    case CB_GETHORIZONTALEXTENT: return ForwardToList(LB_GETHORIZONTALEXTENT, wp, lp);
    case CB_SETHORIZONTALEXTENT: return ForwardToList(LB_SETHORIZONTALEXTENT, wp, lp);
    case CB_INITSTORAGE: return ForwardToList(LB_INITSTORAGE, wp, lp);
    case CB_SHOWDROPDOWN:
        // Closing by message accepts, so a selection moved while the list was open is kept and
        // reported.
        if (wp) DropDown();
        else CloseUp(true);
        return TRUE;
    case CB_GETDROPPEDSTATE: return dropped_ ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* out = reinterpret_cast<RECT*>(lp);
        if (!out) return CB_ERR;
        GetWindowRect(hwnd(), out);
        // Reports the combo plus the full drop_height_, not the height DroppedRect fits to the
        // item count. A combo from 100 to 124 with a drop height of 176 gives a bottom of 300.
        out->bottom += drop_height_;
        return TRUE;
    }
    case CB_SETITEMHEIGHT: {
        int h = static_cast<int>(static_cast<intptr_t>(lp));
        if (h <= 0 || h > 255) return CB_ERR;
        // Index -1 addresses the selection field, whose new height resizes the combo at once;
        // other indexes go to the list.
        if (static_cast<int>(static_cast<intptr_t>(wp)) == -1) {
            field_height_ = h;
            ApplyHeight();
            return CB_OKAY;
        }
        return ForwardToList(LB_SETITEMHEIGHT, wp, lp);
    }
    case CB_GETITEMHEIGHT:
        if (static_cast<int>(static_cast<intptr_t>(wp)) == -1) return field_height_;
        return list_->item_height();
    case CB_SETEXTENDEDUI: extended_ui_ = wp != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return extended_ui_ ? TRUE : FALSE;
    case CB_GETDROPPEDWIDTH: {
        RECT window;
        GetWindowRect(hwnd(), &window);
        // The stored width is a minimum, as in DroppedRect: 80 on a combo 120 wide answers 120,
        // while 200 answers 200.
        return std::max<int>(dropped_width_, RectWidth(window));
    }
    case CB_SETDROPPEDWIDTH:
        dropped_width_ = std::max(0, static_cast<int>(wp));
        return dropped_width_;
    case CB_LIMITTEXT: return TRUE;
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
    case CB_DIR:
        return CB_ERR;  // no edit field in the drop-down list form
    case CB_SETLOCALE:
    case CB_GETLOCALE:
        return 0;
    default:
        return ControlBase::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvp
