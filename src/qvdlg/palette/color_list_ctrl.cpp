/*
 * Shows a scrolling grid of colour cells that can be selected, hovered over and dragged into a new
 * order. colors_ holds the contents; the cell rectangles and the mirror palette are derived from
 * it, so an edit changes colors_, then the mirror, then calls ContentsChanged to lay out, repaint
 * and tell the parent. Cell rectangles are in document coordinates, and the scroll position is
 * applied when painting and hit testing. A press arms a drag, the next move starts it, and the
 * release or a lost capture ends it. The parent follows all this through WM_NOTIFY codes.
 */
#include "qvdlg/palette/color_list_ctrl.h"

#include <algorithm>
#include <new>

#include "platform/controls/commctrl.h"
#include "platform/controls/tooltip/tooltip_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/scroll_bar.h"
#include "platform/core/styles.h"
#include "platform/core/timer.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/sys_color.h"
#include "platform/resources/resource_module.h"
#include "platform/system/cursor.h"
#include "qvdlg/color/color_text.h"
#include "qvdlg/resources/color_list_resources.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVColorListCtrl::kClass{"CQVColorListCtrl", &CQVScrollWnd::kClass,
                                                [] { return std::unique_ptr<fw::Object>(new CQVColorListCtrl); }};

namespace {

// The mirror palette covers only the first 256 colours; later ones are painted without an entry in
// it.
constexpr int kMirrorEntries = 256;

void EnsureClassRegistered()
{
    WNDCLASS existing{};
    // The class is registered by the first control and found here by the later ones.
    if (GetClassInfo(nullptr, CQVColorListCtrl::kClassName, &existing))
        return;
    WNDCLASS wc{};
    // Without this style Windows sends no double-click messages, and OnLButtonDblClk would not
    // run.
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = CQVColorListCtrl::kClassName;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // The system colour's own brush: the class outlives any one control.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    RegisterClass(&wc);
}

// Drops the top byte, which in a COLORREF would select a palette-based kind of colour: 0x020000FF
// becomes 0x000000FF.
COLORREF RgbOf(QVCOLORREF c) { return static_cast<COLORREF>(c & 0x00FFFFFFu); }

// A copy the control owns: standard cursors are shared and stay as they are.
HCURSOR CopyOfCursor(HCURSOR cursor)
{
    const CursorShape* shape = cursor ? GetCursorShape(cursor) : nullptr;
    // Null leaves drag_cursor_ empty, and DragCursor then falls back to the library's own cursor.
    if (!shape)
        return nullptr;
    if (shape->standardId != 0)
        return cursor;
    return CreateCursor(nullptr, shape->hotSpot.x, shape->hotSpot.y, shape->width, shape->height,
                        shape->andPlane.data(), shape->xorPlane.data());
}

bool LowColorScreen()
{
    HDC screen = GetScreenDC();
    return screen && GetDeviceCaps(screen, BITSPIXEL) <= 8;
}

}  // namespace

// ---- Creation ------------------------------------------------------------------------------

CQVColorListCtrl::CQVColorListCtrl()
{
    background_ = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    // LOGPALETTE already contains one entry, hence 255 more. The zero fill makes each entry start
    // out black.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + (kMirrorEntries - 1) * sizeof(PALETTEENTRY), 0);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = kMirrorEntries;
    mirror_ = CreatePalette(lp);
}

CQVColorListCtrl::~CQVColorListCtrl()
{
    // The window goes while this class's overrides still apply, so that OnDestroy can stop the
    // timer and remove the tip, and before the palette it paints with is deleted.
    if (hwnd())
        DestroyWindow();
    if (drag_cursor_)
        DestroyCursor(drag_cursor_);
    if (mirror_)
        DeleteObject(mirror_);
    if (background_)
        DeleteObject(background_);
}

bool CQVColorListCtrl::Create(const RECT& rect, HWND parent, int id, const char* title)
{
    // The tool tip window made in OnCreate needs its class registered by this call.
    InitCommonControls();
    EnsureClassRegistered();
    return CreateEx(WS_EX_STATICEDGE, kClassName, title ? title : "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, rect,
                    parent, id);
}

int CQVColorListCtrl::OnCreate(const CREATESTRUCT&)
{
    // Colours stored before the window existed are dropped, so the list has to be filled after
    // Create.
    colors_.clear();
    selection_.clear();
    SetSmoothScrolling(false);
    // Computes left_offset_, which the tip's area below depends on.
    Layout();
    SetTimer(hwnd(), kTimerId, kTimerMs, nullptr);
    tooltip_ = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd(),
                              nullptr, nullptr, nullptr);
    // The list also works without a tip, which is why the code using tooltip_ tests it first. The
    // tip appears after 10 ms and stays for up to 60000 ms.
    if (tooltip_) {
        ::qvp::SendMessage(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, 10);
        ::qvp::SendMessage(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 60000);
        RECT area = GetClientRect();
        area.left += left_offset_;
        area.right -= left_offset_;
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = hwnd();
        ti.uId = kToolId;
        ti.rect = area;
        // A writable array, since lpszText is not a pointer to const. OnMouseMove replaces the
        // text when a cell is entered.
        char initial[] = "RGB:";
        ti.lpszText = initial;
        ::qvp::SendMessage(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    return 0;
}

void CQVColorListCtrl::OnDestroy()
{
    KillTimer(hwnd(), kTimerId);
    if (tooltip_) {
        ::qvp::DestroyWindow(tooltip_);
        tooltip_ = nullptr;
    }
    CQVScrollWnd::OnDestroy();
}

// ---- Layout --------------------------------------------------------------------------------

void CQVColorListCtrl::Layout()
{
    const RECT client = hwnd() ? GetClientRect() : RECT{0, 0, 0, 0};
    const int width = client.right - client.left;
    // A client narrower than one column still shows one.
    columns_ = std::max(1, width / (kGap + kCellWidth));
    const int count = GetCount();
    // Rounded up for a partly filled last row: 10 colours in 4 columns give 2 + 1 = 3 rows.
    rows_ = count / columns_ + (count % columns_ ? 1 : 0);
    // Half of the width left over, which centres the grid. If the gap were 4 and the cell 16 wide,
    // a client of 90 would hold 4 columns and leave 90 - 12 - 64 = 14, so an offset of 7. A client
    // narrower than one cell gives a negative offset.
    left_offset_ = (width - kGap * (columns_ - 1) - columns_ * kCellWidth) / 2;
    // Grows but does not shrink here, so rectangles can remain beyond the last colour. An index
    // must be checked against GetCount(), not against the size of cells_.
    if (cells_.size() < colors_.size())
        cells_.resize(colors_.size());
    for (int i = 0; i < count; ++i) {
        RECT& r = cells_[static_cast<size_t>(i)];
        // The remainder gives the column and the quotient the row: index 6 in 4 columns is column
        // 2 of row 1.
        r.left = (i % columns_) * (kCellWidth + kGap) + left_offset_;
        r.top = (i / columns_) * (kGap + kCellHeight) + kGap / 2;
        r.right = r.left + kCellWidth;
        r.bottom = r.top + kCellHeight;
    }
    const SIZE total = count ? SIZE{columns_ * (kGap + kCellWidth), rows_ * (kGap + kCellHeight)} : SIZE{0, 0};
    // At least 1, so that a client without height does not produce an empty page.
    const int page = std::max(1, static_cast<int>(client.bottom - client.top));
    SetScrollSizes(kMapText, total, {page, page}, {kGap + kCellWidth, kGap + kCellHeight});
}

void CQVColorListCtrl::OnSize(UINT type, int cx, int cy)
{
    CQVScrollWnd::OnSize(type, cx, cy);
    // The number of columns depends on the width, so a new size moves the cells and not just the
    // scroll range.
    Layout();
}

void CQVColorListCtrl::UpdateScrollBars()
{
    if (!hwnd())
        return;
    const RECT v = ViewRect();
    // SIF_DISABLENOSCROLL greys the bar out when everything fits instead of hiding it. Hiding it
    // would widen the client area and could change the number of columns.
    SCROLLINFO si{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    // nMax is inclusive, hence the 1 taken off: a total of 300 with a page of 100 can scroll to
    // 299 - 100 + 1 = 200.
    si.nMax = std::max(0, static_cast<int>(device_total().cy) - 1);
    si.nPage = static_cast<UINT>(std::max(0, static_cast<int>(v.bottom - v.top)));
    si.nPos = DeviceScrollPosition().y;
    SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
}

RECT CQVColorListCtrl::CellRect(int index) const
{
    // An index outside the list gives an empty rectangle. A valid one gives document coordinates,
    // which the caller must shift by the scroll position to get client ones.
    if (index < 0 || index >= GetCount())
        return {0, 0, 0, 0};
    return cells_[static_cast<size_t>(index)];
}

POINT CQVColorListCtrl::DocumentPoint(POINT client) const
{
    const POINT scroll = DeviceScrollPosition();
    return {client.x + scroll.x, client.y + scroll.y};
}

int CQVColorListCtrl::CellAt(POINT client) const
{
    const POINT p = DocumentPoint(client);
    if (columns_ <= 0)
        return -1;
    // The row and column are found by arithmetic, then checked against the cell itself.
    const int row = (p.y - kGap / 2) / (kGap + kCellHeight);
    const int column = (p.x - left_offset_) / (kGap + kCellWidth);
    // Integer division cuts towards zero, so a point just left of or above the grid would
    // otherwise count as column 0 or row 0. The column test stops a point right of the grid from
    // landing in the next row.
    if (p.y < kGap / 2 || p.x < left_offset_ || column >= columns_)
        return -1;
    const int64_t index = int64_t{row} * columns_ + column;
    if (index < 0 || index >= GetCount())
        return -1;
    // Rejects points in the gaps, which the division assigns to the cell before them.
    return PtInRect(&cells_[static_cast<size_t>(index)], p) ? static_cast<int>(index) : -1;
}

// ---- Contents ------------------------------------------------------------------------------

void CQVColorListCtrl::ContentsChanged()
{
    // Stored indexes may now mean other colours or none, so they are dropped before anything is
    // laid out or painted. The parent is told last and finds the finished state; a caller that
    // wants a selection must set it after this call.
    selection_.clear();
    hover_ = previous_hover_ = -1;
    Layout();
    if (hwnd())
        Invalidate(true);
    Notify(kNotifyContentsChanged);
}

void CQVColorListCtrl::MirrorEntry(int index)
{
    if (!mirror_ || index < 0 || index >= kMirrorEntries)
        return;
    PALETTEENTRY e{0, 0, 0, 0};
    // An index past the end of the list writes black, which clears entries that removed colours
    // leave behind.
    if (index < GetCount()) {
        const QVCOLORREF c = colors_[static_cast<size_t>(index)];
        // Red is in the lowest byte: 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
        e.peRed = static_cast<BYTE>(c & 0xFF);
        e.peGreen = static_cast<BYTE>((c >> 8) & 0xFF);
        e.peBlue = static_cast<BYTE>((c >> 16) & 0xFF);
    }
    SetPaletteEntries(mirror_, static_cast<UINT>(index), 1, &e);
}

void CQVColorListCtrl::MirrorFrom(int index)
{
    // Runs to the last palette entry rather than the last colour, because inserting or removing
    // shifts everything after `index`.
    for (int i = std::max(0, index); i < kMirrorEntries; ++i)
        MirrorEntry(i);
}

int CQVColorListCtrl::SetColors(const QVCOLORREF* colors, int first, int last)
{
    const int count = GetCount();
    // The range is inclusive and may start right at the end of the list, but not leave a hole
    // after it. `last` equal to `first` - 1 is an empty range, the only case in which `colors` may
    // be null.
    if (first < 0 || first > count || last < first - 1 || last >= kMaxColors || (!colors && last >= first))
        return 0;
    try {
        for (int i = first; i <= last; ++i) {
            // colors[0] belongs to index `first`. In a list of 3, the range 2 to 4 overwrites
            // entry 2 and appends entries 3 and 4.
            const QVCOLORREF c = colors[i - first];
            if (i < GetCount())
                colors_[static_cast<size_t>(i)] = c;
            else
                colors_.push_back(c);
        }
    } catch (const std::bad_alloc&) {
        ContentsChanged();
        return 0;
    }
    for (int i = first; i <= std::min(last, kMirrorEntries - 1); ++i)
        MirrorEntry(i);
    ContentsChanged();
    return 1;
}

int CQVColorListCtrl::InsertColor(QVCOLORREF color, int index)
{
    // An index equal to the count appends.
    if (index < 0 || index > GetCount() || GetCount() >= kMaxColors)
        return 0;
    try {
        colors_.insert(colors_.begin() + index, color);
    } catch (const std::bad_alloc&) {
        // A failed allocation leaves colors_ unchanged, so there is nothing to mirror or report.
        return 0;
    }
    MirrorFrom(index);
    ContentsChanged();
    return 1;
}

int CQVColorListCtrl::RemoveColor(int index)
{
    if (index < 0 || index >= GetCount())
        return 0;
    colors_.erase(colors_.begin() + index);
    MirrorFrom(index);
    ContentsChanged();
    return 1;
}

void CQVColorListCtrl::Clear()
{
    colors_.clear();
    MirrorFrom(0);
    ContentsChanged();
}

int CQVColorListCtrl::SetCount(int n)
{
    if (n < 0 || n > kMaxColors)
        return 0;
    const int count = GetCount();
    // An unchanged count succeeds without clearing the selection or notifying the parent.
    if (n == count)
        return 1;
    try {
        colors_.resize(static_cast<size_t>(n), 0x00000000u);  // appended entries are black
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // The smaller count is the first entry affected in either direction: going from 10 to 4 or
    // from 4 to 10 both rewrite from 4.
    MirrorFrom(std::min(n, count));
    ContentsChanged();
    return 1;
}

QVCOLORREF CQVColorListCtrl::GetColor(int index) const
{
    // The 0 returned here is also the value of a black entry, so only the index can tell the two
    // apart.
    if (index < 0 || index >= GetCount())
        return 0;
    return colors_[static_cast<size_t>(index)];
}

int CQVColorListCtrl::FindColor(QVCOLORREF color, int start, int direction) const
{
    const int count = GetCount();
    if (start < 0 || start >= count)
        return -1;
    // "Up" means rising indexes, and `start` itself is tested first. A direction that is neither
    // constant finds nothing. Whole values are compared, so colours differing only in the top byte
    // do not match.
    if (direction == kSearchUp) {
        for (int i = start; i < count; ++i)
            if (colors_[static_cast<size_t>(i)] == color)
                return i;
    } else if (direction == kSearchDown) {
        for (int i = start; i >= 0; --i)
            if (colors_[static_cast<size_t>(i)] == color)
                return i;
    }
    return -1;
}

// ---- Selection -----------------------------------------------------------------------------

bool CQVColorListCtrl::IsSelected(int index) const
{
    return std::find(selection_.begin(), selection_.end(), index) != selection_.end();
}

int CQVColorListCtrl::GetSelection(std::vector<int>& out) const
{
    if (selection_.empty())
        return 0;
    // Appended to whatever `out` already holds, in the order of selection_, which need not be
    // ascending.
    out.insert(out.end(), selection_.begin(), selection_.end());
    return 1;
}

void CQVColorListCtrl::ScrollIntoView(int index)
{
    if (!hwnd() || index < 0 || index >= GetCount())
        return;
    const RECT cell = cells_[static_cast<size_t>(index)];
    const RECT view = ViewRect();
    const int top = DeviceScrollPosition().y, height = view.bottom - view.top;
    // Scrolls by the least amount that shows the cell with half a gap beside it. Were the gap 4, a
    // cell ending at 210 in a view from 0 to 200 would scroll by 210 + 2 + 1 - 200 = 13.
    if (cell.top - kGap / 2 < top)
        ScrollBy(0, cell.top - kGap / 2 - top);
    else if (cell.bottom + kGap / 2 + 1 > top + height)
        ScrollBy(0, cell.bottom + kGap / 2 + 1 - (top + height));
}

int CQVColorListCtrl::Select(int index)
{
    // -1 clears the selection and, unlike selecting a cell, sends no notification.
    if (index == -1) {
        for (int i : selection_)
            InvalidateCell(i);
        selection_.clear();
        return 1;
    }
    if (index < 0 || index >= GetCount())
        return 0;
    // The old cells are marked for repainting while their indexes are still known; otherwise their
    // frames would stay on screen.
    for (int i : selection_)
        InvalidateCell(i);
    selection_.assign(1, index);
    InvalidateCell(index);
    ScrollIntoView(index);
    Notify(kNotifySelectionChanged);
    return 1;
}

int CQVColorListCtrl::SetSelection(const std::vector<int>& indexes)
{
    for (int i : selection_)
        InvalidateCell(i);
    selection_.clear();
    int result = 1;
    for (int index : indexes) {
        // The first bad index ends the loop, but the cells before it stay selected and the parent
        // is still notified. In a list of 10, {2, 2, 99} selects cell 2 once and returns 0.
        if (index < 0 || index >= GetCount()) {
            result = 0;
            break;
        }
        if (!IsSelected(index))
            selection_.push_back(index);
        InvalidateCell(index);
        ScrollIntoView(index);
    }
    Notify(kNotifySelectionChanged);
    return result;
}

int CQVColorListCtrl::SetDragCursor(HCURSOR cursor)
{
    // Accepted only while this list holds the mouse capture. EndDrag destroys the copy, so a
    // cursor has to be set again for the next drag.
    if (!hwnd() || GetCapture() != hwnd())
        return 0;
    if (drag_cursor_)
        DestroyCursor(drag_cursor_);
    drag_cursor_ = CopyOfCursor(cursor);
    return 1;
}

// ---- Notifications and painting ------------------------------------------------------------

void CQVColorListCtrl::Notify(unsigned code) const
{
    const HWND parent = hwnd() ? GetParent() : nullptr;
    if (!parent)
        return;
    // The header may live on the stack because SendMessage returns only after the parent has
    // handled it.
    NMHDR n{hwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    ::qvp::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(n.idFrom), reinterpret_cast<LPARAM>(&n));
}

void CQVColorListCtrl::InvalidateCell(int index) const
{
    if (!hwnd() || index < 0 || index >= GetCount())
        return;
    const POINT scroll = DeviceScrollPosition();
    RECT r = cells_[static_cast<size_t>(index)];
    // The rectangle is moved to client coordinates and widened by one pixel on each side.
    // Unscrolled, 10 to 26 becomes 9 to 27; subtracting scroll.x - 1 is what adds the pixel on the
    // right.
    r.left -= scroll.x + 1;
    r.right -= scroll.x - 1;
    r.top -= scroll.y + 1;
    r.bottom -= scroll.y - 1;
    InvalidateRect(hwnd(), &r, TRUE);
}

void CQVColorListCtrl::PaintCells(HDC dc, const RECT& clip) const
{
    const POINT scroll = DeviceScrollPosition();
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    auto shown = [&](int i) {
        RECT r = cells_[static_cast<size_t>(i)];
        r.left -= scroll.x, r.right -= scroll.x, r.top -= scroll.y, r.bottom -= scroll.y;
        return r;
    };
    // Only the rows that meet the clip are painted.
    const int first_row = std::max(0, static_cast<int>((clip.top + scroll.y - kGap) / (kGap + kCellHeight)));
    const int last_row = std::min(rows_ - 1, static_cast<int>((clip.bottom + scroll.y) / (kGap + kCellHeight)));
    // `end` is exclusive and capped for a short last row: with 10 colours in 4 columns, row 2
    // covers 8 up to 10, not 12.
    const int first = first_row * columns_, end = std::min(GetCount(), (last_row + 1) * columns_);
    for (int i = first; i < end; ++i) {
        const RECT r = shown(i);
        // The cell drawn as a rectangle with the black pen and a solid brush of its colour.
        const RECT inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        FillSolidRect(dc, inside, RgbOf(colors_[static_cast<size_t>(i)]));
        Draw3dRect(dc, r, black, black);
    }
    // The order matters: frames drawn later cover earlier ones, so a cell that is both hovered
    // over and selected shows the selection frame.
    if (hover_ >= 0 && hover_ < GetCount())
        Draw3dRect(dc, shown(hover_), highlight, shadow);
    for (int i : selection_) {
        if (i < 0 || i >= GetCount())
            continue;
        const RECT r = shown(i);
        Draw3dRect(dc, r, white, white);
        Draw3dRect(dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, shadow, highlight);
    }
}

void CQVColorListCtrl::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd(), &ps);
    HPALETTE old_palette = nullptr;
    // The palette matters only on screens of 8 bits or fewer. It must be realized before the cells
    // are drawn, and the old one goes back before EndPaint.
    if (mirror_ && LowColorScreen()) {
        old_palette = SelectPalette(dc, mirror_, FALSE);
        RealizePalette(dc);
    }
    PaintCells(dc, ps.rcPaint);
    if (old_palette)
        SelectPalette(dc, old_palette, FALSE);
    EndPaint(hwnd(), &ps);
}

// ---- Mouse ---------------------------------------------------------------------------------

void CQVColorListCtrl::RelayToTip(UINT msg, WPARAM wp, LPARAM lp)
{
    if (!tooltip_)
        return;
    // `lp` carries client coordinates, but a MSG holds the screen position. The signed macros keep
    // positions left of or above the window negative during a capture.
    POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(hwnd(), &screen);
    MSG m{hwnd(), msg, wp, lp, static_cast<DWORD>(GetMessageTime()), screen};
    ::qvp::SendMessage(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

LRESULT CQVColorListCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // The range ends before the wheel message, so the tip sees moves and button events only.
    if (msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK)
        RelayToTip(msg, wp, lp);
    if (msg == WM_PALETTECHANGED) {
        // Realizing the palette can itself cause this message, so the list's own change is skipped
        // to avoid answering itself endlessly.
        if (reinterpret_cast<HWND>(wp) != hwnd() && mirror_ && LowColorScreen()) {
            HDC dc = GetDC(hwnd());
            HPALETTE old = SelectPalette(dc, mirror_, FALSE);
            RealizePalette(dc);
            SelectPalette(dc, old, FALSE);
            ReleaseDC(hwnd(), dc);
            Invalidate(true);
        }
        return 0;
    }
    return CQVScrollWnd::WindowProc(msg, wp, lp);
}

void CQVColorListCtrl::OnMouseMove(UINT flags, POINT pt)
{
    const int cell = CellAt(pt);
    // Moving into a gap leaves hover_ as it is; OnTimer clears it later.
    if (cell >= 0 && cell != hover_) {
        // hover_ can be -1 here, which InvalidateCell ignores.
        InvalidateCell(hover_);
        InvalidateCell(cell);
        previous_hover_ = hover_;
        hover_ = cell;
        if (tooltip_) {
            // A local string is enough, since the message is sent synchronously.
            std::string text = color::CellTipText(colors_[static_cast<size_t>(cell)]);
            TOOLINFOA ti{};
            ti.cbSize = sizeof ti;
            ti.hwnd = hwnd();
            ti.uId = kToolId;
            ti.lpszText = text.data();
            ::qvp::SendMessage(tooltip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
        }
        Notify(kNotifyHoverChanged);
    }
    if (tooltip_)
        ::qvp::SendMessage(tooltip_, TTM_ACTIVATE, cell >= 0 ? TRUE : FALSE, 0);

    // PressCell sets armed_, so the first move after a press starts the drag, with no minimum
    // distance. If the list has been hidden meanwhile, the drag is called off instead.
    if (armed_ && dragging_allowed_) {
        if (IsWindowVisible()) {
            dragging_ = true;
            SetCursor(DragCursor());
            if (GetCapture() != hwnd())
                SetCapture(hwnd());
            // Sent on each move of the drag, after the capture is taken, so the parent can answer
            // with SetDragCursor, which requires the capture.
            Notify(kNotifyDragMove);
        } else if (GetCapture() == hwnd()) {
            armed_ = false;
            EndDrag();
            if (GetCapture() == hwnd())
                ReleaseCapture();  // pressed, never dragged
        }
    }
    CQVScrollWnd::OnMouseMove(flags, pt);
}

void CQVColorListCtrl::OnTimer(UINT_PTR id)
{
    if (id != kTimerId) {
        CQVScrollWnd::OnTimer(id);
        return;
    }
    // Polling is needed because no mouse move arrives once the pointer has left the window. A
    // selected cell keeps its hover state, and the parent is not told when the hover ends here.
    if (hover_ < 0 || IsSelected(hover_))
        return;
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(hwnd(), &pt);
    if (CellAt(pt) != hover_) {
        InvalidateCell(hover_);
        previous_hover_ = hover_;
        hover_ = -1;
    }
}

void CQVColorListCtrl::PressCell(int cell, UINT flags)
{
    // Turns a press into a selection. Without multiple selection the cell replaces it; Ctrl adds
    // the cell and never removes it; Shift extends from a single selected cell. keep_selection_
    // tells OnLButtonUp not to reorder, and repeated_press_ remembers that a selected cell has
    // already been pressed once.
    armed_ = true;
    if (!multiple_) {
        for (int i : selection_)
            InvalidateCell(i);
        selection_.assign(1, cell);
        keep_selection_ = false;
        repeated_press_ = false;
    } else if (flags & MK_CONTROL) {
        if (!IsSelected(cell))
            selection_.push_back(cell);
        keep_selection_ = true;
        repeated_press_ = false;
    } else if (flags & MK_SHIFT) {
        // Shift needs exactly one selected cell as its anchor; otherwise the selection stays.
        // Indexes are stored from the anchor towards the cell: anchor 5 and cell 2 give 5, 4, 3,
        // 2.
        if (selection_.size() == 1 && selection_.front() != cell) {
            const int anchor = selection_.front();
            const int step = cell > anchor ? 1 : -1;
            selection_.clear();
            for (int i = anchor;; i += step) {
                selection_.push_back(i);
                if (i == cell)
                    break;
            }
            Invalidate(true);
        }
        keep_selection_ = true;
        repeated_press_ = false;
    } else if (IsSelected(cell) && !repeated_press_) {
        // The first press on a selected cell keeps the whole selection for a drag.
        repeated_press_ = true;
        // A single selected cell may still be dragged to a new place. With 2, 3 and 4 selected, a
        // first press on 3 keeps all three, and a second one takes the last branch and leaves only
        // 3.
        keep_selection_ = selection_.size() > 1;
    } else {
        for (int i : selection_)
            InvalidateCell(i);
        selection_.assign(1, cell);
        keep_selection_ = false;
        repeated_press_ = false;
    }
    InvalidateCell(cell);
}

void CQVColorListCtrl::OnLButtonDown(UINT flags, POINT pt)
{
    const int cell = CellAt(pt);
    if (cell >= 0) {
        PressCell(cell, flags);
        // The press takes the mouse: a drag whose first move already leaves the list is
        // still this list's drag, and its release comes here.
        if (dragging_allowed_ && GetCapture() != hwnd())
            SetCapture(hwnd());
        // Sent for each press on a cell, even one that leaves the selection as it was.
        Notify(kNotifySelectionChanged);
    }
    CQVScrollWnd::OnLButtonDown(flags, pt);
}

HCURSOR CQVColorListCtrl::DragCursor() const
{
    return drag_cursor_ ? drag_cursor_ : LoadResourceCursor(LibraryResources(), kColorListDragCursorId);
}

bool CQVColorListCtrl::OnSetCursor(HWND window, UINT hit, UINT mouse_msg)
{
    if (dragging_) {
        SetCursor(DragCursor());
        // Returning true ends the handling here; the default would put the ordinary cursor back
        // during the drag.
        return true;
    }
    return CQVScrollWnd::OnSetCursor(window, hit, mouse_msg);
}

bool CQVColorListCtrl::HandleScrollKey(UINT vk)
{
    if (vk == VK_HOME || vk == VK_END)
        return OnScrollCode(true, vk == VK_HOME ? SB_TOP : SB_BOTTOM, 0), true;
    return CQVScrollWnd::HandleScrollKey(vk);
}

void CQVColorListCtrl::EndDrag()
{
    if (!dragging_)
        return;
    // Cleared before the capture is released, because the release calls OnCaptureChanged, which
    // calls EndDrag again. The inner call then returns at once, and the parent gets a single
    // kNotifyDragEnd.
    dragging_ = false;
    if (drag_cursor_) {
        DestroyCursor(drag_cursor_);
        drag_cursor_ = nullptr;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (GetCapture() == hwnd())
        ReleaseCapture();
    Notify(kNotifyDragEnd);
}

void CQVColorListCtrl::OnCaptureChanged(HWND next)
{
    // Capture passing to another window, or to none, ends the drag. Taking it for this list itself
    // does not.
    if (next != hwnd()) {
        armed_ = false;
        EndDrag();
    }
    CQVScrollWnd::OnCaptureChanged(next);
}

void CQVColorListCtrl::MoveSelectedTo(int target)
{
    const int from = selection_.front();
    const QVCOLORREF c = colors_[static_cast<size_t>(from)];
    colors_.erase(colors_.begin() + from);
    // `target` is the final index, counted after the removal: moving 0 to 2 in A B C D gives B C A
    // D. The insertion uses the room the removal freed, so it needs no allocation.
    colors_.insert(colors_.begin() + target, c);
    // Entries before the smaller index have not moved.
    MirrorFrom(std::min(from, target));
    ContentsChanged();
    // Must follow ContentsChanged, which empties the selection.
    Select(target);
}

void CQVColorListCtrl::OnLButtonUp(UINT flags, POINT pt)
{
    armed_ = false;
    if (hwnd() && GetCapture() == hwnd() && dragging_) {
        // Notifies the parent before the move is made. Its handler may alter the list, so the
        // selection, the cells and the count are looked at only afterwards.
        EndDrag();
        const RECT client = GetClientRect();
        // A drop outside the client area, or one with a kept selection, moves nothing.
        if (reorder_ && !keep_selection_ && !selection_.empty() && PtInRect(&client, pt)) {
            int target = CellAt(pt);
            // A drop below the last cell counts as the last place, while one in a gap between
            // cells is ignored. The count is tested first because the last index is used right
            // after.
            if (target < 0 && GetCount() > 0 && DocumentPoint(pt).y >= cells_[static_cast<size_t>(GetCount() - 1)].bottom)
                target = GetCount() - 1;
            if (target >= 0 && selection_.front() < GetCount())
                MoveSelectedTo(target);
        }
    }
    if (hwnd() && GetCapture() == hwnd())
        ReleaseCapture();  // a press without a drag
    CQVScrollWnd::OnLButtonUp(flags, pt);
}

void CQVColorListCtrl::OnLButtonDblClk(UINT flags, POINT pt)
{
    // Depends on the selection alone, so a double click beside the cells is reported too while
    // something is selected.
    if (!selection_.empty())
        Notify(kNotifyDoubleClick);
    CQVScrollWnd::OnLButtonDblClk(flags, pt);
}

void CQVColorListCtrl::OnRButtonUp(UINT flags, POINT pt)
{
    // Sent wherever the button is released, without changing the selection.
    Notify(kNotifyRightButtonUp);
    CQVScrollWnd::OnRButtonUp(flags, pt);
}

}  // namespace qvdlg
