/*
 * Shows a kernel bitmap in a scrolling, zooming child window and reports pointer and panning
 * events to its parent. ShowBitmap hands the picture to holder_, and LayoutForBitmap then sets the
 * scroll sizes that painting and hit testing build on. OnPaint composes the picture in a memory
 * bitmap and copies it to the window in one go. Mouse messages either drag the picture or feed the
 * hover tracking, whose timer notices when the pointer has left. The picture's position comes from
 * the zoom and the scroll position of the base class, so OnPaint and ClientToPicture have to use
 * them in the same way.
 */
#include "qvdlg/controls/image_viewer.h"

#include <algorithm>

#include "platform/controls/commctrl.h"
#include "platform/controls/scrollbar/scrollbar_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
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
#include "platform/system/cursor.h"
#include "platform/system/metrics.h"
#include "platform/text/text_draw.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVImageViewer::kClass{"CQVImageViewer", &CQVScrollWnd::kClass,
                                              [] { return std::unique_ptr<fw::Object>(new CQVImageViewer); }};

namespace {

void EnsureClassRegistered()
{
    WNDCLASS existing{};
    // Window classes are registered once per process; a second viewer finds the class and returns
    // here.
    if (GetClassInfo(nullptr, CQVImageViewer::kClassName, &existing))
        return;
    WNDCLASS wc{};
    wc.lpszClassName = CQVImageViewer::kClassName;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
}

// The product is formed in 64 bits and truncated: 333 at a zoom of 50 percent gives 166.
int ScaledEdge(int v, int zoom) { return static_cast<int>(static_cast<int64_t>(v) * zoom / 100); }

}  // namespace

// ---- Creation and settings ---------------------------------------------------------------

CQVImageViewer::CQVImageViewer()
{
    background_ = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    SetRubberBandZoom(true);
    SetSmoothScrolling(true);
}

CQVImageViewer::~CQVImageViewer()
{
    // The viewer never owns its picture's pixels: whoever showed it takes it back.
    holder_.HandBack(nullptr);
    if (background_)
        DeleteObject(background_);
}

bool CQVImageViewer::Create(HWND parent, const RECT& rect, int id, DWORD ex_style)
{
    InitCommonControls();  // the platform's common control classes
    EnsureClassRegistered();
    return CreateEx(ex_style, kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

int CQVImageViewer::OnCreate(const CREATESTRUCT&)
{
    const RECT none{0, 0, 0, 0};
    // The bars are separate child controls, not the window's own scroll bars, so their size and
    // range have to be set by hand. For a child window the menu argument carries the control id.
    // They start with no size and are placed below.
    vbar_ = CreateWindowEx(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, hwnd(),
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(kVScrollId)), nullptr, nullptr);
    hbar_ = CreateWindowEx(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, hwnd(),
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(kHScrollId)), nullptr, nullptr);
    (void)none;
    const HINSTANCE module = LibraryResources();
    open_hand_ = LoadResourceCursor(module, kOpenHandCursor);
    closed_hand_ = LoadResourceCursor(module, kClosedHandCursor);
    PlaceScrollBars();
    // A 1 × 1 extent stands in until LayoutForBitmap sets the real one; the page and line sizes
    // given here are kept by it.
    SetScrollSizes(kMapText, {1, 1}, {100, 100}, {10, 10});
    return 0;
}

// A null handle keeps the current cursor, so one of the two can be replaced alone.
void CQVImageViewer::SetHandCursors(HCURSOR open, HCURSOR closed)
{
    if (open)
        open_hand_ = open;
    if (closed)
        closed_hand_ = closed;
}

void CQVImageViewer::SetScrollBars(bool on)
{
    bars_on_ = on;
    for (HWND bar : {vbar_, hbar_})
        if (bar)
            qvp::ShowWindow(bar, on ? SW_SHOW : SW_HIDE);
    PlaceScrollBars();
}

void CQVImageViewer::SetBackgroundBrush(HBRUSH brush)
{
    LOGBRUSH lb{};
    // An unusable brush leaves the old background in place.
    if (!brush || !GetObject(brush, sizeof lb, &lb))
        return;
    if (background_)
        DeleteObject(background_);
    // The viewer makes its own copy and deletes only that; the brush passed in remains the
    // caller's.
    background_ = CreateBrushIndirect(&lb);
}

// A bit in values counts only when the same bit is set in mask. For example, mask 0x4 with values
// 0 clears viewer_switch and leaves the other two settings as they were.
void CQVImageViewer::SetCombined(uint32_t mask, uint32_t values)
{
    if (mask & 0x2)
        holder_.paint_region_only = (values & 0x2) ? 1 : 0;
    if (mask & 0x4)
        holder_.viewer_switch = (values & 0x4) ? 1 : 0;
    if (mask & 0x1)
        region_bounds_ = (values & 0x1) != 0;
    // The settings can change which rectangle is shown, so a picture already held is laid out
    // again.
    if (holder_.Allocated())
        LayoutForBitmap(true);
}

// Sets up a viewer that is moved by dragging alone: bars, wheel, keyboard and rubber band are off.
// The last call copies the brush, so the caller may delete it afterwards.
void CQVImageViewer::ApplyPreviewSettings(HBRUSH background)
{
    SetScrollBars(false);
    SetPanning(true);
    SetWheel(false);
    SetKeyboardScrolling(false);
    SetPaletteInBackground(true);
    SetAlignment(4);
    SetAnchor(kAnchorCentre);
    SetRubberBandZoom(false);
    SetRepaintOnScroll(true);
    SetCombined(0x7, 0x2 | 0x1);  // region painting on, second switch off, region bounds on
    SetBackgroundBrush(background);
}

RECT CQVImageViewer::ViewRect() const
{
    if (!hwnd())
        return {0, 0, 0, 0};
    RECT r = GetClientRect();
    // Room for both bars is taken off whenever they are on, even if the picture would fit; the
    // lower bound keeps a tiny window from producing an inverted rectangle.
    if (bars_on_) {
        r.right = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
        r.bottom = std::max(r.top, r.bottom - GetSystemMetrics(SM_CYHSCROLL));
    }
    return r;
}

void CQVImageViewer::PlaceScrollBars()
{
    if (!hwnd() || !vbar_ || !hbar_)
        return;
    const RECT c = GetClientRect();
    const int w = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
    // Each bar stops short of the other, which leaves the bottom right corner free.
    MoveWindow(vbar_, c.right - w, 0, w, std::max(0, static_cast<int>(c.bottom) - h), TRUE);
    MoveWindow(hbar_, 0, c.bottom - h, std::max(0, static_cast<int>(c.right) - w), h, TRUE);
}

void CQVImageViewer::UpdateScrollBars()
{
    if (!bars_on_ || !vbar_ || !hbar_)
        return;
    const RECT v = ViewRect();
    const POINT pos = DeviceScrollPosition();
    const SIZE total = device_total();
    for (const bool vertical : {true, false}) {
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
        // The range's maximum is inclusive, hence the minus 1. With a total of 500 and a page of
        // 200 the maximum is 499, and the thumb can reach position 300, where the last page
        // begins.
        si.nMax = std::max(0, static_cast<int>(vertical ? total.cy : total.cx) - 1);
        si.nPage = static_cast<UINT>(vertical ? v.bottom - v.top : v.right - v.left);
        si.nPos = vertical ? pos.y : pos.x;
        ::qvp::SendMessage(vertical ? vbar_ : hbar_, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
    }
}

// ---- Bitmap ------------------------------------------------------------------------------

int CQVImageViewer::ShowBitmap(const QvBitmap* bmp, QvBitmap* old, bool repaint)
{
    // When the holder refuses the bitmap, the layout and the window are left untouched and the
    // result is 0.
    if (!bmp || !holder_.TakeOver(bmp, old))
        return 0;
    LayoutForBitmap(repaint);
    return 1;
}

void CQVImageViewer::ReleaseBitmap(QvBitmap* destination, bool repaint)
{
    holder_.HandBack(destination);
    // The stored region rectangle belonged to the picture just returned and must not outlive it.
    picture_rect_ = {0, 0, 0, 0};
    if (repaint && hwnd())
        RepaintNow();
}

void CQVImageViewer::LayoutForBitmap(bool repaint)
{
    // The region's bounds are fetched before any repaint, since PictureRect hands them to OnPaint.
    if (holder_.Allocated())
        holder_.RegionBounds(nullptr, &picture_rect_);
    // Displayed sizes: view perspectives 5-8 exchange width and height.
    SetScrollSizes(kMapText, {holder_.DisplayedWidth(), holder_.DisplayedHeight()}, page_size(), line_size());
    SetAnchor(kAnchorCentre);
    if (fit_mode())
        Fit(repaint);
    else if (repaint && hwnd())
        RepaintNow();
}

// The part of the picture to show, in unzoomed pixels: the region's bounds when that setting is on
// and a region exists, else the whole picture at its displayed size.
RECT CQVImageViewer::PictureRect() const
{
    if (region_bounds_ && holder_.Allocated() && holder_.HasRegion())
        return picture_rect_;
    return {0, 0, holder_.DisplayedWidth(), holder_.DisplayedHeight()};
}

POINT CQVImageViewer::ClientToPicture(POINT client) const
{
    // The scroll position is where the view's corner lies on the zoomed picture (negative
    // while a small picture is placed by the alignment).
    const POINT s = ScrollPosition();
    // For example, client x 150 with a scroll position of 50 at 200 percent is picture column 100.
    // The sum and product are taken in 64 bits, so large zoomed pictures do not overflow.
    return {static_cast<LONG>((int64_t{client.x} + s.x) * 100 / zoom()),
            static_cast<LONG>((int64_t{client.y} + s.y) * 100 / zoom())};
}

bool CQVImageViewer::PaletteDisplay() const
{
    const HDC screen = GetDC(nullptr);
    // If no screen context is available, 32 bits are assumed and the display counts as one without
    // a palette.
    const int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 32;
    if (screen)
        ReleaseDC(nullptr, screen);
    return bits <= 8;
}

void CQVImageViewer::RepaintNow()
{
    // The normal path also redraws the child scroll bars; on a palette display only the viewer
    // itself is invalidated, without erasing. Both paths paint before they return.
    if (!PaletteDisplay()) {
        RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    } else {
        Invalidate(false);
        UpdateWindow(hwnd());
    }
}

// ---- Painting ----------------------------------------------------------------------------

void CQVImageViewer::EraseBackground(HDC dc, const RECT& client) { FillRect(dc, &client, background_); }

void CQVImageViewer::DrawFrame(HDC dc, const RECT& picture)
{
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    // The frame lies just outside the picture and hides none of it: for a picture from 0 to 100
    // the lines fall on -1 and 100.
    const RECT frame{picture.left - 1, picture.top - 1, picture.right + 1, picture.bottom + 1};
    FrameRect(dc, &frame, black);  // one pixel, no fill
    DeleteObject(black);
}

void CQVImageViewer::DrawPicture(HDC dc, const RECT& picture, const RECT& update)
{
    const RECT source = PictureRect();
    holder_.Paint(dc, &source, nullptr, picture, &update, palette_background_);
}

void CQVImageViewer::OnPaint()
{
    PAINTSTRUCT ps{};
    // Both ways out of this method have to reach EndPaint; otherwise the area stays invalid and
    // paint messages keep coming.
    HDC dc = BeginPaint(hwnd(), &ps);
    const RECT client = GetClientRect();
    if (HasNoBitmap()) {
        // Windows accepts a system colour index plus one in place of a brush handle; there is
        // nothing to delete.
        FillRect(dc, &client, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
        const HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT r = client;
        const std::string placeholder = KernelText(text::kEmptyViewer);
        DrawText(dc, placeholder.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old_font);
        EndPaint(hwnd(), &ps);
        return;
    }
    // The picture rectangle at the zoom, moved by the scroll position.
    const RECT logical = PictureRect();
    const POINT s = ScrollPosition();
    const int z = zoom();
    // For example, a left edge of 100 at 50 percent with a scroll position of 20 is drawn at 30,
    // and a width of 200 then ends at 130.
    RECT picture{ScaledEdge(logical.left, z) - s.x, ScaledEdge(logical.top, z) - s.y, 0, 0};
    // A picture zoomed down to nothing still gets one pixel in each direction.
    picture.right = picture.left + std::max(1, ScaledEdge(logical.right - logical.left, z));
    picture.bottom = picture.top + std::max(1, ScaledEdge(logical.bottom - logical.top, z));

    const int w = client.right - client.left, h = client.bottom - client.top;
    HDC memory = CreateCompatibleDC(dc);
    // The bitmap is made compatible with the window's context, because a fresh memory context
    // holds a monochrome bitmap and would yield another one. The lower bound of 1 covers an empty
    // client area.
    HBITMAP buffer = CreateCompatibleBitmap(dc, std::max(1, w), std::max(1, h));
    const HGDIOBJ old_bitmap = SelectObject(memory, buffer);
    EraseBackground(memory, client);
    // The holder is given the update rectangle, so the buffer need not contain the picture outside
    // it; the copy below is clipped to the same update area by BeginPaint.
    DrawPicture(memory, picture, ps.rcPaint);
    if (holder_.paint_region_only && holder_.HasRegion())
        DrawFrame(memory, picture);

    // The window context gets a palette for the copy: a temporary one on palette displays
    // and for 1-bit bitmaps, else the holder's.
    HPALETTE temporary = nullptr;
    HPALETTE chosen = holder_.DisplayPalette();
    if (GetDeviceCaps(dc, BITSPIXEL) <= 8 || holder_.Record()->bits_per_pixel == 1) {
        // This palette belongs to this call and is deleted below, unlike the holder's, which is
        // only borrowed.
        temporary = qvdsp_create_paint_palette(dc, holder_.Record());
        chosen = temporary;
    }
    HPALETTE old_palette = nullptr;
    if (chosen) {
        // The palette has to be selected and realised before the copy for it to affect the colours
        // on a palette display.
        old_palette = SelectPalette(dc, chosen, palette_background_ ? TRUE : FALSE);
        RealizePalette(dc);
    }
    BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    if (chosen)
        SelectPalette(dc, old_palette, palette_background_ ? TRUE : FALSE);
    // The old palette is back in the context by now; a palette should not be deleted while it is
    // selected. The same order applies to the buffer and its memory context.
    if (temporary)
        DeleteObject(temporary);
    SelectObject(memory, old_bitmap);
    DeleteObject(buffer);
    DeleteDC(memory);
    EndPaint(hwnd(), &ps);
}

// ---- Mouse, hover and focus ----------------------------------------------------------------

void CQVImageViewer::Notify(unsigned code, intptr_t value, void* data)
{
    // Without a parent there is nobody to tell, and the event is dropped.
    const HWND parent = GetParent();
    if (!parent)
        return;
    // The record lives on the stack, and data often points to a caller's local variable.
    // SendMessage returns only after the parent has handled it, so a handler that wants to keep
    // anything has to copy it.
    QVVIEWERNOTIFY n{};
    n.hdr.hwndFrom = hwnd();
    n.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    n.hdr.code = code;
    n.value = value;
    n.data = data;
    ::qvp::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(n.hdr.idFrom), reinterpret_cast<LPARAM>(&n));
}

bool CQVImageViewer::InsidePicture(POINT client) const
{
    const RECT c = GetClientRect();
    if (!PtInRect(&c, client))
        return false;
    const POINT p = ClientToPicture(client);
    // Tested against the whole displayed picture, even when only the region's bounds are being
    // painted.
    const RECT picture{0, 0, holder_.DisplayedWidth(), holder_.DisplayedHeight()};
    return PtInRect(&picture, p) != FALSE;
}

void CQVImageViewer::TrackHover(POINT client, UINT flags)
{
    if (!hover_timer_) {
        // Once the pointer leaves the window no more mouse moves arrive, so a timer is needed to
        // notice it. The flag keeps further moves from restarting the timer.
        SetTimer(hwnd(), kHoverTimer, kHoverMs, nullptr);
        hover_timer_ = true;
    }
    hover_ = InsidePicture(client);
    if (hover_) {
        // The value sent is 2 with the left button down, 3 with the right and 1 with neither; with
        // both down the left one wins.
        const intptr_t buttons = (flags & MK_LBUTTON) ? 2 : (flags & MK_RBUTTON) ? 3 : 1;
        Notify(kPointer, buttons, &client);
    } else {
        Notify(kPointerLeft, 0, nullptr);
    }
}

void CQVImageViewer::OnLButtonDown(UINT flags, POINT pt)
{
    if (HasNoBitmap()) {
        if (GetFocus() != hwnd())
            SetFocus(hwnd());
        return;
    }
    // A fitted picture is not dragged, so in fit mode a press with panning on only reaches the
    // base class.
    if (panning_ && !fit_mode()) {
        dragging_ = true;
        // The capture keeps moves and the button's release coming while the pointer is outside the
        // window.
        SetCapture(hwnd());
        SetCursor(closed_hand_);
        last_drag_ = pt;
        Notify(kPanStart, 0, nullptr);
    } else if (!panning_) {
        Notify(kPointer, 2, &pt);
    }
    CQVScrollWnd::OnLButtonDown(flags, pt);  // focus, and the rubber band when it is on
}

void CQVImageViewer::OnLButtonUp(UINT, POINT)
{
    // A release that ends no drag is ignored, so kPanEnd follows only a press that sent kPanStart.
    if (!dragging_)
        return;
    dragging_ = false;
    ReleaseCapture();
    SetCursor(open_hand_);
    Notify(kPanEnd, 0, nullptr);
}

void CQVImageViewer::OnMouseMove(UINT flags, POINT pt)
{
    if (HasNoBitmap())
        return;
    // If another window has taken the capture, the moves no longer scroll the picture.
    if (dragging_ && GetCapture() == hwnd()) {
        // A move from (100, 80) to (110, 75) gives the offset (10, -5) and scrolls by (-10, 5).
        POINT offset{pt.x - last_drag_.x, pt.y - last_drag_.y};
        ScrollBy(-offset.x, -offset.y);  // the picture follows the pointer
        POINT position = ScrollPosition();
        // The pointer's offset travels as an address in the value and the resulting scroll
        // position in data; both are locals, valid only during the call.
        Notify(kPanned, reinterpret_cast<intptr_t>(&offset), &position);
        last_drag_ = pt;
    }
    TrackHover(pt, flags);
}

bool CQVImageViewer::OnMouseWheel(UINT flags, int delta, POINT screen)
{
    if (!wheel_ || HasNoBitmap())
        return false;
    return CQVScrollWnd::OnMouseWheel(flags, delta, screen);
}

bool CQVImageViewer::OnSetCursor(HWND window, UINT hit, UINT mouse_msg)
{
    // The window test leaves the child scroll bars their own cursor. Returning true ends the
    // processing, so the class's arrow does not replace the hand.
    if (panning_ && !fit_mode() && window == hwnd() && open_hand_) {
        SetCursor(dragging_ ? closed_hand_ : open_hand_);
        return true;
    }
    return CQVScrollWnd::OnSetCursor(window, hit, mouse_msg);
}

void CQVImageViewer::OnTimer(UINT_PTR id)
{
    if (id != kHoverTimer) {
        CQVScrollWnd::OnTimer(id);
        return;
    }
    if (!hover_)
        return;
    const DWORD pos = GetMessagePos();
    // The message position packs two signed 16-bit screen coordinates. The casts preserve the sign
    // for monitors left of or above the primary one, where 0xFFF6 means -10.
    POINT p{static_cast<int16_t>(LOWORD(pos)), static_cast<int16_t>(HIWORD(pos))};
    ScreenToClient(hwnd(), &p);
    if (!InsidePicture(p)) {
        hover_ = false;
        // The timer is stopped along with the hover state; the next mouse move starts it again
        // through TrackHover.
        KillTimer(hwnd(), kHoverTimer);
        hover_timer_ = false;
        Notify(kPointerLeft, 0, nullptr);
    }
}

void CQVImageViewer::OnSetFocus(HWND previous)
{
    // On a palette display, painting realises the palette again after another window may have
    // changed the system colours.
    if (PaletteDisplay())
        RepaintNow();
    CQVScrollWnd::OnSetFocus(previous);
}

void CQVImageViewer::OnKillFocus(HWND next)
{
    // Losing the focus ends the hover state and reports it at once. The timer may keep running,
    // but OnTimer does nothing until a move sets hover_ again.
    if (hover_) {
        hover_ = false;
        Notify(kPointerLeft, 0, nullptr);
    }
    CQVScrollWnd::OnKillFocus(next);
}

void CQVImageViewer::OnSysColorChange()
{
    if (PaletteDisplay())
        RepaintNow();
    CQVScrollWnd::OnSysColorChange();
}

void CQVImageViewer::OnDestroy()
{
    // The timer is stopped while the window handle is still valid, and the flag is cleared so that
    // a later window can start its own.
    if (hover_timer_)
        KillTimer(hwnd(), kHoverTimer);
    hover_timer_ = false;
    CQVScrollWnd::OnDestroy();
}

void CQVImageViewer::OnHScroll(UINT code, UINT pos, HWND bar)
{
    // With panning on the picture moves by dragging, so messages from the scroll bars are ignored
    // here and in OnVScroll.
    if (!panning_)
        CQVScrollWnd::OnHScroll(code, pos, bar);
}

void CQVImageViewer::OnVScroll(UINT code, UINT pos, HWND bar)
{
    if (!panning_)
        CQVScrollWnd::OnVScroll(code, pos, bar);
}

void CQVImageViewer::OnSize(UINT type, int cx, int cy)
{
    // The bars are child windows and do not follow the new size by themselves.
    PlaceScrollBars();
    CQVScrollWnd::OnSize(type, cx, cy);
}

}  // namespace qvdlg
