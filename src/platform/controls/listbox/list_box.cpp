/*
 * Implements a single-selection list box as one window procedure over a vector of items, a
 * selected index and a top index. Messages that change the items, selection or scroll position go
 * through small methods that clamp their input, refresh the scroll bars where needed and
 * invalidate the window; painting happens later, on WM_PAINT. Keyboard, character and mouse input
 * all end in Select, which scrolls the row into view and notifies the parent. Each row has the
 * same height, so hit testing, scrolling and painting are plain arithmetic on item_height_, which
 * must stay positive. Owner-drawn lists hand measuring, drawing and item deletion to the parent
 * window.
 */
#include "platform/controls/listbox/list_box.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/gdi_helpers.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/scroll_bar.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/metrics.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"

namespace qvp {

namespace {

constexpr int kTextIndent = 2;  // pixels between the item's left edge and its text

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive order of the sorted list (ASCII letters fold; other bytes by value).
int CompareFolded(const std::string& a, const char* b)
{
    // The walk stops at the shorter string, so a proper prefix sorts first: "app" against "Apple"
    // gives -1, and "Apple" against "APPLE" gives 0.
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = FoldCase(a[i]), y = FoldCase(b[i]);
        // The unsigned casts make bytes above 0x7F sort after ASCII even where plain char is
        // signed.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    if (i == a.size()) return b[i] ? -1 : 0;
    return 1;
}

bool StartsWithFolded(const std::string& s, const char* prefix)
{
    size_t n = std::strlen(prefix);
    if (n > s.size()) return false;
    for (size_t i = 0; i < n; ++i)
        if (FoldCase(s[i]) != FoldCase(prefix[i])) return false;
    return true;
}

// The signed extraction matters while the mouse is captured: a point left of or above the client
// area has negative coordinates.
POINT PointFromLParam(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

}  // namespace

// ---- Item store ----

bool ListBox::owner_draw() const { return (style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// LBS_HASSTRINGS only makes a difference for owner-drawn lists; any other list holds strings
// regardless. Without strings, the LPARAM of an add or insert is kept as the item's data.
bool ListBox::has_strings() const { return !owner_draw() || (style() & LBS_HASSTRINGS); }

// Answers the final index of the new item, or LB_ERR if index is outside -1..count(). A null text
// becomes an empty string, and -1 appends. Sorting overrides the index, but only when the items
// have strings to compare.
LRESULT ListBox::Insert(int index, LPARAM lp, bool sorted)
{
    Item item;
    if (has_strings()) {
        const char* text = reinterpret_cast<const char*>(lp);
        item.text = text ? text : "";
    } else {
        item.data = static_cast<uintptr_t>(lp);
    }
    if (index < -1 || index > count()) return LB_ERR;
    if (index == -1) index = count();
    if (sorted && has_strings()) {
        // Finds the first item greater than the new text, so equal texts keep their order of
        // arrival: adding "APPLE" to "Apple", "apple", "Pear" gives index 2. The list must already
        // be in this order for the binary search to hold.
        auto it = std::upper_bound(items_.begin(), items_.end(), item.text, [](const std::string& t, const Item& e) {
            return CompareFolded(e.text, t.c_str()) > 0;
        });
        index = static_cast<int>(it - items_.begin());
    }
    items_.insert(items_.begin() + index, std::move(item));
    // Keeps the same item selected after the shift: with item 2 selected, an insert at 2 or before
    // moves the selection to 3. No selection (-1) is never below 0-based indexes, so it stays -1.
    if (sel_ >= index) ++sel_;
    UpdateScrollBars();
    Invalidate();
    return index;
}

// Tells the parent that an owner-drawn item is going away, so that it can release what the item's
// data refers to. It must run while the item is still stored, since it reads data(index).
void ListBox::SendDeleteItem(int index)
{
    if (!owner_draw()) return;
    HWND owner = OwnerWindow();
    if (!owner) return;
    DELETEITEMSTRUCT dis{OwnerDrawType(), static_cast<UINT>(GetDlgCtrlID(OwnerWindowSelf())), static_cast<UINT>(index),
                         OwnerWindowSelf(), data(index)};
    SendMessage(owner, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// Answers the number of items left. Deleting the selected item clears the selection without an
// LBN_SELCHANGE; deleting an earlier one shifts the selection down to follow its item.
LRESULT ListBox::Delete(int index)
{
    if (!valid(index)) return LB_ERR;
    SendDeleteItem(index);
    items_.erase(items_.begin() + index);
    if (sel_ == index) sel_ = -1;
    else if (sel_ > index) --sel_;
    // A shorter list has a smaller last scroll position, and the old top could leave blank rows at
    // the bottom.
    top_ = std::min(top_, MaxTopIndex());
    UpdateScrollBars();
    Invalidate();
    return count();
}

void ListBox::Reset()
{
    // All notices go out before the clear, so each index and data value is still valid when the
    // parent sees it.
    for (int i = 0; i < count(); ++i) SendDeleteItem(i);
    items_.clear();
    sel_ = -1;
    top_ = 0;
    UpdateScrollBars();
    Invalidate();
}

// Circular search that begins after start and tests start itself last: with 5 items and start 3
// the order is 4, 0, 1, 2, 3. A start out of range, such as -1, begins at item 0.
int ListBox::Find(int start, const char* text, bool exact) const
{
    if (!text || items_.empty() || !has_strings()) return static_cast<int>(LB_ERR);
    int n = count();
    int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        const std::string& t = items_[static_cast<size_t>(i)].text;
        if (exact ? CompareFolded(t, text) == 0 : StartsWithFolded(t, text)) return i;
    }
    return static_cast<int>(LB_ERR);
}

// The caller's buffer must hold the text plus its terminating null, which the answered length
// leaves out. For items without strings, the raw data value is copied instead and its size
// answered.
LRESULT ListBox::GetText(int index, char* buffer) const
{
    if (!valid(index) || !buffer) return LB_ERR;
    if (!has_strings()) {
        uintptr_t d = data(index);
        std::memcpy(buffer, &d, sizeof d);
        return sizeof d;
    }
    const std::string& t = text(index);
    std::memcpy(buffer, t.c_str(), t.size() + 1);
    return static_cast<LRESULT>(t.size());
}

// ---- Geometry and scrolling ----

void ListBox::MeasureItems()
{
    if (owner_draw()) {
        HWND owner = OwnerWindow();
        // The current height is offered as the default, and an answer of 0 leaves it in place. One
        // request, for item 0, sets the height of every row, even with LBS_OWNERDRAWVARIABLE.
        MEASUREITEMSTRUCT mis{OwnerDrawType(), static_cast<UINT>(GetDlgCtrlID(OwnerWindowSelf())), 0, 0,
                              static_cast<UINT>(item_height_), 0};
        if (owner) SendMessage(owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        if (mis.itemHeight > 0) item_height_ = static_cast<int>(mis.itemHeight);
        return;
    }
    TEXTMETRIC tm{};
    if (GetFontMetrics(font(), &tm) && tm.tmHeight > 0) item_height_ = tm.tmHeight;
}

// Shrinks the window so that no partial row shows at the bottom. A client height of 100 with
// 16-pixel rows leaves 4 over, so the window loses 4 pixels and its borders keep their size.
void ListBox::ApplyIntegralHeight()
{
    if (style() & LBS_NOINTEGRALHEIGHT) return;
    RECT client, window;
    GetClientRect(hwnd(), &client);
    GetWindowRect(hwnd(), &window);
    int extra = client.bottom % item_height_;
    // A client area lower than one row is left alone, as trimming the remainder would reduce it to
    // nothing.
    if (extra == 0 || client.bottom < item_height_) return;
    SetWindowPos(hwnd(), nullptr, 0, 0, RectWidth(window), RectHeight(window) - extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ListBox::ItemRect(int index) const
{
    RECT client;
    GetClientRect(hwnd(), &client);
    // Rows scrolled off above the top get a negative y, and rows below may lie past the client
    // area; no clipping is done here.
    int y = (index - top_) * item_height_;
    return RECT{0, y, client.right, y + item_height_};
}

// Counts full rows only, but answers at least 1 so that paging and scrolling still move in a very
// low window.
int ListBox::VisibleCount() const
{
    RECT client;
    GetClientRect(hwnd(), &client);
    return std::max(1, client.bottom / item_height_);
}

int ListBox::MaxTopIndex() const { return std::max(0, count() - VisibleCount()); }

// Answers the item nearest to the point, or -1 only for an empty list. Since the row is clamped to
// the list and not to the visible part, a drag past the top or bottom edge yields a hidden item,
// which Select then scrolls into view. outside reports only whether the point left the client
// area.
int ListBox::ItemAt(POINT client_pt, bool* outside) const
{
    RECT client;
    GetClientRect(hwnd(), &client);
    if (outside) *outside = !PtInRect(&client, client_pt);
    if (items_.empty()) return -1;
    int row = client_pt.y < 0 ? -1 : client_pt.y / item_height_;
    int index = top_ + row;
    // Handled apart because integer division rounds towards zero: -5 / 16 is 0, which would name
    // the top row instead of the one above it.
    if (client_pt.y < 0) index = top_ - 1;
    return std::clamp(index, 0, count() - 1);
}

void ListBox::SetTopIndex(int index)
{
    index = std::clamp(index, 0, MaxTopIndex());
    if (index == top_) return;
    top_ = index;
    UpdateScrollBars();
    Invalidate();
}

// Scrolls by the least amount needed. With 4 visible rows and top 0, item 6 gives top 3, so that
// rows 3 to 6 show.
void ListBox::EnsureVisible(int index)
{
    if (!valid(index)) return;
    if (index < top_) SetTopIndex(index);
    else if (index >= top_ + VisibleCount()) SetTopIndex(index - VisibleCount() + 1);
}

void ListBox::SetHorizontalOffset(int offset)
{
    RECT client;
    GetClientRect(hwnd(), &client);
    int max_offset = std::max(0, h_extent_ - client.right);
    offset = std::clamp(offset, 0, max_offset);
    if (offset == h_pos_) return;
    h_pos_ = offset;
    UpdateScrollBars();
    Invalidate();
}

void ListBox::UpdateScrollBars()
{
    // Showing or hiding a bar resizes the client area, which comes back here via WM_SIZE;
    // two rounds settle both bars (the vertical one narrows the room for the horizontal).
    if (updating_bars_ || !hwnd()) return;
    updating_bars_ = true;
    bool keep = (style() & LBS_DISABLENOSCROLL) != 0;
    UINT no_scroll = keep ? SIF_DISABLENOSCROLL : 0;
    for (int round = 0; round < 2; ++round) {
        RECT client;
        GetClientRect(hwnd(), &client);
        if (wants_vscroll_) {
            // With LBS_DISABLENOSCROLL the bar stays and is greyed when everything fits; otherwise
            // it is hidden. The style bit tells whether it shows now, so ShowScrollBar is called
            // only on a change.
            bool need = count() > VisibleCount();
            if (((style() & WS_VSCROLL) != 0) != (need || keep)) ShowScrollBar(hwnd(), SB_VERT, need || keep);
            // The range is in items and the page in visible rows, so the furthest thumb position
            // equals MaxTopIndex(): 10 items with 4 visible give 9 - 4 + 1 = 6.
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | no_scroll, 0, std::max(0, count() - 1),
                          static_cast<UINT>(VisibleCount()), top_, 0};
            SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
        }
        if (wants_hscroll_) {
            bool need = h_extent_ > client.right;
            if (((style() & WS_HSCROLL) != 0) != (need || keep)) ShowScrollBar(hwnd(), SB_HORZ, need || keep);
            // Read again because showing or hiding a bar may just have changed the client area.
            GetClientRect(hwnd(), &client);
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | no_scroll, 0, std::max(0, h_extent_ - 1),
                          static_cast<UINT>(std::max<LONG>(client.right, 0)), h_pos_, 0};
            SetScrollInfo(hwnd(), SB_HORZ, &si, TRUE);
        }
    }
    // The bars may have changed the number of visible rows, and with it the last valid top index.
    top_ = std::min(top_, MaxTopIndex());
    updating_bars_ = false;
}

void ListBox::HandleScroll(int bar, int code, int thumb)
{
    if (bar == SB_VERT) {
        // A page is one row less than what is visible, so one row stays in sight as a reference.
        int page = std::max(1, VisibleCount() - 1);
        switch (code) {
        case SB_LINEUP: SetTopIndex(top_ - 1); break;
        case SB_LINEDOWN: SetTopIndex(top_ + 1); break;
        case SB_PAGEUP: SetTopIndex(top_ - page); break;
        case SB_PAGEDOWN: SetTopIndex(top_ + page); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTopIndex(thumb); break;
        case SB_TOP: SetTopIndex(0); break;
        case SB_BOTTOM: SetTopIndex(MaxTopIndex()); break;
        default: break;
        }
        return;
    }
    RECT client;
    GetClientRect(hwnd(), &client);
    int line = std::max(1, item_height_ / 2);
    switch (code) {
    case SB_LINELEFT: SetHorizontalOffset(h_pos_ - line); break;
    case SB_LINERIGHT: SetHorizontalOffset(h_pos_ + line); break;
    case SB_PAGELEFT: SetHorizontalOffset(h_pos_ - client.right); break;
    case SB_PAGERIGHT: SetHorizontalOffset(h_pos_ + client.right); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetHorizontalOffset(thumb); break;
    case SB_LEFT: SetHorizontalOffset(0); break;
    // Passes more than the largest offset on purpose and relies on SetHorizontalOffset to clamp
    // it.
    case SB_RIGHT: SetHorizontalOffset(h_extent_); break;
    default: break;
    }
}

// ---- Selection ----

bool ListBox::Select(int index, bool notify)
{
    if (!valid(index)) index = -1;
    // Comes before the comparison so that selecting the current item again still scrolls it back
    // into view.
    if (index >= 0) EnsureVisible(index);
    if (index == sel_) return false;
    // Set before the notification, so that a parent asking for LB_GETCURSEL in its handler gets
    // the new item.
    sel_ = index;
    Invalidate();
    if (notify && (style() & LBS_NOTIFY)) NotifyCommand(LBN_SELCHANGE);
    return true;
}

HWND ListBox::OwnerWindow() const { return parent(); }
HWND ListBox::OwnerWindowSelf() const { return hwnd(); }

// ---- Painting ----

void ListBox::FillOwnerDraw(DRAWITEMSTRUCT& dis, HDC dc, int index, const RECT& rc, UINT action) const
{
    dis.CtlType = OwnerDrawType();
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(OwnerWindowSelf()));
    // An index of -1 stands for the focus mark of an empty list; it becomes the largest UINT here,
    // and the item data is then 0.
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    dis.itemState = 0;
    if (index >= 0 && index == sel_) dis.itemState |= ODS_SELECTED;
    if (focused_ && (index == sel_ || (index == -1 && sel_ == -1))) dis.itemState |= ODS_FOCUS;
    if (!enabled()) dis.itemState |= ODS_DISABLED;
    dis.hwndItem = OwnerWindowSelf();
    dis.hDC = dc;
    dis.rcItem = rc;
    dis.itemData = valid(index) ? data(index) : 0;
}

void ListBox::DrawItem(HDC dc, int index, const RECT& rc, UINT action) const
{
    if (owner_draw()) {
        HWND owner = OwnerWindow();
        if (!owner) return;
        DRAWITEMSTRUCT dis{};
        FillOwnerDraw(dis, dc, index, rc, action);
        SendMessage(owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    bool selected = index == sel_;
    COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF fore = GetSysColor(!enabled() ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    // Unselected rows are not filled, which lets the background painted by Paint, possibly with
    // the parent's brush, show through.
    if (selected) FillSolidRect(dc, rc, back);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fore);
    // Shifts the text left by the scroll offset and widens the box to the full extent. With a
    // 100-pixel client, extent 300 and offset 50, it runs from -48 to 250.
    RECT text_rc{rc.left + kTextIndent - h_pos_, rc.top, std::max(rc.right, h_extent_ - h_pos_), rc.bottom};
    const std::string& t = text(index);
    DrawText(dc, t.c_str(), static_cast<int>(t.size()), &text_rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    if (selected && focused_) DrawFocusRect(dc, &rc);
}

void ListBox::Paint()
{
    BufferedPaint paint(hwnd());
    HDC dc = paint.dc();
    if (!dc) return;
    HBRUSH back = GetSysColorBrush(COLOR_WINDOW);
    if (HWND owner = OwnerWindow()) {
        // The parent may set up the device context and answer a brush for the background; a zero
        // answer keeps the system window colour.
        auto answer = SendMessage(owner, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                  reinterpret_cast<LPARAM>(OwnerWindowSelf()));
        if (answer) back = reinterpret_cast<HBRUSH>(answer);
    }
    FillRect(dc, &paint.client(), back);
    ScopedSelect font_sel(dc, font());
    // One row more than the full ones, to cover a partial row at the bottom edge.
    int last = std::min(count(), top_ + VisibleCount() + 1);
    for (int i = top_; i < last; ++i) DrawItem(dc, i, ItemRect(i), ODA_DRAWENTIRE);
    // With focus but no selected row there would be nothing to mark. An empty owner-drawn list
    // asks the parent to draw item -1, and a normal list with items gets a focus frame on its top
    // row.
    if (items_.empty() && focused_ && owner_draw()) DrawItem(dc, -1, ItemRect(0), ODA_FOCUS);
    else if (sel_ < 0 && focused_ && !owner_draw() && !items_.empty()) {
        RECT rc = ItemRect(top_);
        DrawFocusRect(dc, &rc);
    }
}

// ---- Input ----

int ListBox::NavigationTarget(int key) const
{
    int n = count();
    if (n == 0) return -2;
    int cur = sel_;
    int page = std::max(1, VisibleCount() - 1);
    switch (key) {
    case VK_UP:
    case VK_LEFT: return cur < 0 ? 0 : std::max(0, cur - 1);
    case VK_DOWN:
    case VK_RIGHT: return cur < 0 ? 0 : std::min(n - 1, cur + 1);
    case VK_PRIOR: return cur < 0 ? 0 : std::max(0, cur - page);
    case VK_NEXT: return cur < 0 ? 0 : std::min(n - 1, cur + page);
    case VK_HOME: return 0;
    case VK_END: return n - 1;
    default: return -2;
    }
}

void ListBox::OnKeyDown(int key)
{
    int target = NavigationTarget(key);
    if (target >= 0) Select(target, true);
}

void ListBox::OnChar(uint32_t ch)
{
    if (ch < 0x20 || ch > 0x7E) return;  // first-letter search over printable ASCII
    char prefix[2] = {static_cast<char>(ch), 0};
    // Searching from behind the selection makes repeated presses of a letter step through the
    // matching items and wrap round.
    int found = Find(sel_, prefix, false);
    if (found >= 0) Select(found, true);
}

void ListBox::OnButtonDown(POINT pt, bool double_click)
{
    if (GetFocus() != hwnd()) SetFocus(hwnd());
    int index = ItemAt(pt);
    if (double_click) {
        // Reports the double click without selecting anything or starting a drag.
        if (index >= 0 && (style() & LBS_NOTIFY)) NotifyCommand(LBN_DBLCLK);
        return;
    }
    press_sel_ = sel_;
    tracking_ = true;
    // Capture keeps mouse moves coming while the button is held outside the window, which is what
    // lets a drag scroll the list.
    SetCapture(hwnd());
    if (index >= 0) Select(index, true);
}

void ListBox::OnMouseMove(POINT pt)
{
    if (!tracking_) return;
    bool outside = false;
    int index = ItemAt(pt, &outside);
    if (index >= 0) Select(index, true);
}

void ListBox::OnButtonUp()
{
    if (!tracking_) return;
    // Cleared before the release, because ReleaseCapture itself brings a WM_CAPTURECHANGED.
    tracking_ = false;
    if (GetCapture() == hwnd()) ReleaseCapture();
}

void ListBox::OnWheel(int delta)
{
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // Small deltas add up until they make a full notch of 120: three of 50 give 150, so one notch
    // is used and 30 is kept. Division towards zero makes negative deltas work the same way.
    wheel_rest_ += delta;
    int notches = wheel_rest_ / WHEEL_DELTA;
    wheel_rest_ -= notches * WHEEL_DELTA;
    int step = lines == WHEEL_PAGESCROLL ? VisibleCount() : static_cast<int>(lines);
    // A positive delta means the wheel turned away from the user, so the top index goes down.
    SetTopIndex(top_ - notches * step);
}

// ---- Messages ----

LRESULT ListBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // Many messages carry an index in wp; going through a signed type keeps -1 as -1.
    int index = static_cast<int>(static_cast<intptr_t>(wp));
    switch (msg) {
    case WM_CREATE:
        // Remembered at creation because the style bits later follow whether a bar is showing, not
        // whether one was asked for.
        wants_vscroll_ = (style() & WS_VSCROLL) != 0;
        wants_hscroll_ = (style() & WS_HSCROLL) != 0;
        // The height must be known before the window is trimmed to whole rows and the bars are
        // sized from it.
        MeasureItems();
        ApplyIntegralHeight();
        UpdateScrollBars();
        return 0;
    case WM_SETFONT: {
        // The base class goes first, since MeasureItems reads font(). Owner-drawn lists keep the
        // height their parent gave.
        LRESULT r = ControlBase::WindowProc(msg, wp, lp);
        if (!owner_draw()) MeasureItems();
        UpdateScrollBars();
        return r;
    }
    case WM_SIZE:
        top_ = std::min(top_, MaxTopIndex());
        UpdateScrollBars();
        Invalidate();
        return 0;
    case WM_PAINT:
        if (redraw_) Paint();
        else ValidateRect(hwnd(), nullptr);
        return 0;
    case WM_SETREDRAW:
        redraw_ = wp != 0;
        // Shows the changes that were made while painting was off.
        if (redraw_) Invalidate();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        focused_ = true;
        Invalidate();
        if (style() & LBS_NOTIFY) NotifyCommand(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        focused_ = false;
        Invalidate();
        if (style() & LBS_NOTIFY) NotifyCommand(LBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        if (wp == static_cast<WPARAM>(VK_F1)) return ControlBase::WindowProc(msg, wp, lp);  // help
        OnKeyDown(static_cast<int>(wp));
        return 0;
    case WM_CHAR: OnChar(static_cast<uint32_t>(wp)); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(PointFromLParam(lp), false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(PointFromLParam(lp), true); return 0;
    case WM_MOUSEMOVE: OnMouseMove(PointFromLParam(lp)); return 0;
    case WM_LBUTTONUP: OnButtonUp(); return 0;
    // Ends the drag when capture is lost for any reason, so that later moves do not change the
    // selection.
    case WM_CAPTURECHANGED: tracking_ = false; return 0;
    case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wp)); return 0;
    case WM_VSCROLL: HandleScroll(SB_VERT, LOWORD(wp), static_cast<int16_t>(HIWORD(wp))); return 0;
    case WM_HSCROLL: HandleScroll(SB_HORZ, LOWORD(wp), static_cast<int16_t>(HIWORD(wp))); return 0;

    case LB_ADDSTRING: return Insert(-1, lp, (style() & LBS_SORT) != 0);
    // An explicit position is honoured even in a list with LBS_SORT.
    case LB_INSERTSTRING: return Insert(index, lp, false);
    case LB_DELETESTRING: return Delete(index);
    case LB_RESETCONTENT: Reset(); return LB_OKAY;
    case LB_GETCOUNT: return count();
    case LB_SETCURSEL:
        if (index != -1 && !valid(index)) return LB_ERR;
        Select(index, false);
        // Clearing the selection with -1 answers LB_ERR although it succeeded.
        return index == -1 ? LB_ERR : index;
    case LB_GETCURSEL: return sel_ < 0 ? LB_ERR : sel_;
    case LB_GETSEL: return valid(index) ? (index == sel_ ? 1 : 0) : LB_ERR;
    // Requests for multiple selection, count-only contents and directory listings are refused.
    case LB_SETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX:
    case LB_SETCOUNT:
    case LB_DIR:
    case LB_ADDFILE:
        return LB_ERR;
    case LB_GETTEXT: return GetText(index, reinterpret_cast<char*>(lp));
    case LB_GETTEXTLEN:
        if (!valid(index)) return LB_ERR;
        return has_strings() ? static_cast<LRESULT>(text(index).size()) : static_cast<LRESULT>(sizeof(uintptr_t));
    case LB_GETITEMDATA: return valid(index) ? static_cast<LRESULT>(data(index)) : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid(index)) return LB_ERR;
        items_[static_cast<size_t>(index)].data = static_cast<uintptr_t>(lp);
        return LB_OKAY;
    case LB_FINDSTRING: return Find(index, reinterpret_cast<const char*>(lp), false);
    case LB_FINDSTRINGEXACT: return Find(index, reinterpret_cast<const char*>(lp), true);
    case LB_SELECTSTRING: {
        int found = Find(index, reinterpret_cast<const char*>(lp), false);
        if (found >= 0) Select(found, false);
        return found;
    }
    case LB_GETTOPINDEX: return top_;
    case LB_SETTOPINDEX:
        // Index 0 is accepted for an empty list, although no item 0 exists.
        if (!valid(index) && !(index == 0 && items_.empty())) return LB_ERR;
        SetTopIndex(index);
        return LB_OKAY;
    case LB_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lp);
        if (!out || (!valid(index) && !(index == 0 && items_.empty()))) return LB_ERR;
        *out = ItemRect(index);
        return 1;
    }
    case LB_ITEMFROMPOINT: {
        bool outside = true;
        int found = ItemAt(PointFromLParam(lp), &outside);
        RECT rc = ItemRect(found);
        if (found < 0) return MAKELONG(0, 1);
        // ItemAt clamps to the last item, so blank space below it needs this test. With 3 rows of
        // 16 pixels, y = 60 finds item 2, whose rectangle ends at 48, and the high word becomes 1.
        if (!PtInRect(&rc, PointFromLParam(lp))) outside = true;
        return MAKELONG(static_cast<WORD>(found), outside ? 1 : 0);
    }
    case LB_SETITEMHEIGHT: {
        int h = LOWORD(static_cast<uintptr_t>(lp));
        // Refusing 0 protects the divisions by item_height_. The index in wp is ignored, as all
        // rows share one height.
        if (h <= 0 || h > 255) return LB_ERR;
        item_height_ = h;
        top_ = std::min(top_, MaxTopIndex());
        UpdateScrollBars();
        Invalidate();
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT: return item_height_;
    case LB_SETHORIZONTALEXTENT:
        // For this message wp holds a width in pixels, not an item index.
        h_extent_ = std::max(0, index);
        SetHorizontalOffset(h_pos_);  // clamps the offset to the new extent
        UpdateScrollBars();
        Invalidate();
        return 0;
    case LB_GETHORIZONTALEXTENT: return h_extent_;
    case LB_SETCARETINDEX:
        // There is no caret apart from the selection: setting it only scrolls the item into view,
        // and LB_GETCARETINDEX answers the selected item, or 0 if there is none.
        if (!valid(index)) return LB_ERR;
        EnsureVisible(index);
        return LB_OKAY;
    case LB_GETCARETINDEX: return sel_ < 0 ? 0 : sel_;
    case LB_SETANCHORINDEX: return valid(index) ? LB_OKAY : LB_ERR;
    case LB_GETANCHORINDEX: return sel_;
    case LB_INITSTORAGE:
        // wp is the number of further items to make room for; the answer is the total capacity,
        // not the count.
        items_.reserve(items_.size() + wp);
        return static_cast<LRESULT>(items_.capacity());
    case LB_SETLOCALE:
    case LB_GETLOCALE:
        return 0;
    default:
        return ControlBase::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvp
