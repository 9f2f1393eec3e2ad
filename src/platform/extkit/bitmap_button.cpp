/*
 * Draws and runs an owner-drawn push button with a picture, text, an optional drop-down strip and
 * toggle states. Drawing and clicks both arrive through OnChildNotify: WM_DRAWITEM leads to
 * DrawButton, which lays out and paints into a memory bitmap, and BN_CLICKED leads to OnPressed,
 * which notifies the parent and advances the state. Hovering starts with a mouse move and ends by
 * a timer that checks where the cursor is. The setters change the shared state and ask for a
 * repaint, and the drawing steps read it back. The object owns its image list and its tool tip
 * window.
 */
#include "platform/extkit/bitmap_button.h"

#include <algorithm>

#include "platform/controls/commctrl.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/controls/imagelist/image_list.h"
#include "platform/controls/tooltip/tooltip_defs.h"
#include "platform/controls/tooltip/window_tool.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/sys_color.h"
#include "platform/resources/resource_module.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"

namespace qvp::ext {

const fw::RuntimeClass BitmapButton::kClass{"ExtBitmapButton", &fw::ButtonObject::kClass, fw::Factory<BitmapButton>};

BitmapButton::BitmapButton() = default;

BitmapButton::~BitmapButton()
{
    if (images_) ImageList_Destroy(images_);
    // The tip window may already be gone by now, so the handle is checked first.
    if (tooltip_ && IsWindow(tooltip_)) qvp::DestroyWindow(tooltip_);
}

// ---- Style and state ----

void BitmapButton::SetStyleEx(DWORD style)
{
    // The window keeps its size; call SizeToContent as well when the new style needs another
    // width.
    style_ex_ = style;
    Invalidate(false);
}

void BitmapButton::SetStateEx(DWORD state, bool redraw)
{
    // Other bits are dropped, so the stored state holds nothing but these two flags.
    state_ex_ = state & (BBSTATE_CHECKED | BBSTATE_THIRD);
    if (redraw && hwnd()) Invalidate(false);
}

// Steps the state on each press: 0, checked, 0 for a two-state button, and 0, checked, checked
// plus third, 0 for a three-state one. A plain button keeps its state.
void BitmapButton::AdvanceState()
{
    if (!(style_ex_ & (BBS_DROPDOWN | BBS_TOGGLE))) return;
    bool three = (style_ex_ & BBS_TOGGLE) && (style_ex_ & BBS_TOGGLE3STATE);
    if (!(state_ex_ & BBSTATE_CHECKED)) state_ex_ = BBSTATE_CHECKED;
    else if (three && !(state_ex_ & BBSTATE_THIRD)) state_ex_ = BBSTATE_CHECKED | BBSTATE_THIRD;
    else state_ex_ = 0;
}

// With own enabling on, the button can look disabled and skip its press action while its window
// stays enabled.
bool BitmapButton::IsButtonEnabled() const { return own_enable_ ? own_enabled_ : IsWindowEnabled(); }

void BitmapButton::SetOwnEnable(bool use, bool enabled)
{
    own_enable_ = use;
    own_enabled_ = enabled;
    Invalidate(false);
}

void BitmapButton::SetFlat(bool flat)
{
    flat_ = flat;
    Invalidate(false);
}

// ---- Pictures ----

void BitmapButton::SetImageList(HIMAGELIST images)
{
    // The button takes over the list, so the previous one is destroyed here, except when the same
    // list is set again.
    if (images_ && images_ != images) ImageList_Destroy(images_);
    images_ = images;
    Invalidate(false);
}

SIZE BitmapButton::GetImageSize() const
{
    int cx = 0, cy = 0;
    if (images_) ImageList_GetIconSize(images_, &cx, &cy);
    return SIZE{cx, cy};
}

// Builds a list with the whole bitmap as the normal picture and derives the disabled and
// highlighted ones from it. On failure the button keeps the pictures it had.
bool BitmapButton::SetBitmap(HBITMAP bitmap, bool sizeToContent, COLORREF mask)
{
    BITMAP bm{};
    if (!bitmap || GetObject(AsGdiObj(bitmap), sizeof bm, &bm) == 0) return false;
    HIMAGELIST list = ImageList_Create(bm.bmWidth, bm.bmHeight, ILC_COLOR32 | (mask != CLR_NONE ? ILC_MASK : 0), 3, 1);
    int normal = mask != CLR_NONE ? ImageList_AddMasked(list, bitmap, mask) : ImageList_Add(list, bitmap, nullptr);
    // The drawing code relies on this fixed index; a failed add (-1) is caught by the same test.
    if (normal != kNormalImage) {
        ImageList_Destroy(list);
        return false;
    }
    ImageList_AddDisabled(list, list, kNormalImage);
    ImageList_AddHighlighted(list, list, kNormalImage);
    SetImageList(list);
    // Also applies a tip text that was given before the window existed.
    ResetToolTip();
    if (sizeToContent) SizeToContent();
    return true;
}

bool BitmapButton::LoadBitmapResource(UINT id, HINSTANCE module, bool sizeToContent, COLORREF mask)
{
    HBITMAP bitmap = LoadResourceBitmap(module, id);
    if (!bitmap) return false;
    bool ok = SetBitmap(bitmap, sizeToContent, mask);
    // The image list holds its own copy of the pixels, so the bitmap can go whether or not
    // SetBitmap succeeded.
    DeleteObject(AsGdiObj(bitmap));
    return ok;
}

void BitmapButton::SetFaceText(const char* text)
{
    SetWindowText(text ? text : "");
    Invalidate(false);
}

HFONT BitmapButton::FaceFont() const
{
    HFONT font = GetFont();
    // Before a font has been set, measuring and drawing both use the stock GUI font, so the two
    // agree.
    return font ? font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

SIZE BitmapButton::TextExtent(const std::string& text) const
{
    SIZE extent{};
    if (!text.empty()) GetTextExtentPoint(FaceFont(), text, &extent);
    return extent;
}

void BitmapButton::SizeToContent()
{
    if (!hwnd()) return;
    SIZE image = GetImageSize();
    std::string text = GetWindowText();
    SIZE extent = TextExtent(text);
    // The gap counts only between a picture and a text. A 16-pixel picture with 40 pixels of text
    // gives 16 + kGap + 40 + 2 * kFrame, plus the strip if there is one.
    int width = image.cx + (text.empty() ? 0 : (image.cx ? kGap : 0) + extent.cx) + 2 * kFrame + (HasArrowStrip() ? kDropDownStrip : 0);
    int height = std::max<int>(image.cy, extent.cy) + 2 * kFrame;
    SetWindowPos(hwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Tool tip ----

void BitmapButton::SetToolTipText(const char* text)
{
    tip_text_ = text ? text : "";
    ResetToolTip();
}

void BitmapButton::ResetToolTip()
{
    // Without a window the text just stays in tip_text_ until a later call.
    if (!hwnd()) return;
    if (tip_text_.empty()) {
        // An empty text switches the tip off but keeps its window for later use.
        if (tooltip_) qvp::SendMessage(tooltip_, TTM_ACTIVATE, FALSE, 0);
        return;
    }
    // The tip window is created on first need; if that fails, tooltip_ stays null and the next
    // call tries again.
    if (!tooltip_ && !(tooltip_ = CreateToolTipFor(hwnd()))) return;
    SetWindowTool(tooltip_, hwnd(), tip_text_.c_str(), TTF_SUBCLASS);
    qvp::SendMessage(tooltip_, TTM_ACTIVATE, TRUE, 0);
}

// ---- Painting ----

RECT BitmapButton::DropDownStrip(const RECT& item) const
{
    // The strip keeps 2 pixels off the top, right and bottom edges; for an item 100 wide it ends
    // at 98 and starts at 98 - kDropDownStrip.
    return RECT{item.right - kDropDownStrip - 2, item.top + 2, item.right - 2, item.bottom - 2};
}

// Places picture and text side by side as one centred block in the area left of the strip. Each
// output pointer may be null.
void BitmapButton::Layout(const RECT& item, RECT* image, RECT* text, RECT* focus) const
{
    RECT content = item;
    InflateRect(&content, -kFrame, -kFrame);
    if (HasArrowStrip()) content.right = DropDownStrip(item).left;
    SIZE img = GetImageSize();
    std::string t = GetWindowText();
    SIZE extent = TextExtent(t);
    int total = img.cx + (t.empty() ? 0 : (img.cx ? kGap : 0) + extent.cx);
    // Content wider than the area starts at its left edge: the offset is 20 for an area of 100 and
    // a total of 60, and 0 for a total of 120.
    int left = content.left + std::max(0, (RectWidth(content) - total) / 2);
    int cy = (content.top + content.bottom) / 2;
    // Adding the full height to the top keeps odd sizes exact: with cy = 12 and a height of 15,
    // the picture runs from 5 to 20.
    if (image) *image = RECT{left, cy - img.cy / 2, left + img.cx, cy - img.cy / 2 + img.cy};
    int text_left = left + img.cx + (img.cx && !t.empty() ? kGap : 0);
    // Keeps the right edge from falling left of the start when the picture fills the area.
    if (text) *text = RECT{text_left, content.top, std::max<int>(text_left, content.right), content.bottom};
    if (focus) {
        *focus = item;
        InflateRect(focus, -3, -3);
        if (HasArrowStrip()) focus->right = DropDownStrip(item).left - 1;
    }
}

// The answer must go back to RestoreDrawingPalette once drawing is done; null means nothing was
// selected.
HPALETTE BitmapButton::SelectDrawingPalette(HDC dc)
{
    if (!palette_) return nullptr;
    HPALETTE previous = SelectPalette(dc, palette_, TRUE);
    RealizePalette(dc);
    return previous;
}

void BitmapButton::RestoreDrawingPalette(HDC dc, HPALETTE previous)
{
    if (previous) SelectPalette(dc, previous, TRUE);
}

void BitmapButton::DrawFrame(HDC dc, const RECT& item, UINT itemState)
{
    RECT rc = item;
    bool disabled = (itemState & ODS_DISABLED) != 0;
    bool checked = (state_ex_ & BBSTATE_CHECKED) != 0;
    // The third state is drawn pushed in, like a button held down.
    bool pressed = (itemState & ODS_SELECTED) || (state_ex_ & BBSTATE_THIRD);
    // A flat button at rest, or a disabled one, shows no frame at all. Past this test a flat
    // button that is neither checked nor pressed must be enabled and under the mouse.
    if (flat_ && (!hover_ || disabled) && !checked && !pressed) {
        FillSolidRect(dc, rc, GetSysColor(COLOR_BTNFACE));
        return;
    }
    if (flat_ && hover_ && !checked && !pressed) {
        FillSolidRect(dc, rc, GetSysColor(COLOR_BTNFACE));
        DrawEdge(dc, &rc, BDR_RAISEDINNER, BF_RECT);
        return;
    }
    UINT state = DFCS_BUTTONPUSH;
    // Pushed wins over checked when both apply.
    if (pressed) state |= DFCS_PUSHED;
    else if (checked) state |= DFCS_CHECKED;
    if (disabled) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &rc, DFC_BUTTON, state);
}

void BitmapButton::DrawImage(HDC dc, const RECT& image, UINT itemState)
{
    if (!images_) return;
    // Disabled comes before highlighted, so hovering does not light up a disabled button.
    int index = (itemState & ODS_DISABLED) ? kDisabledImage : (flat_ && hover_) ? kHighlightedImage : kNormalImage;
    // A list set by SetImageList may hold fewer pictures; the normal one then serves for the other
    // states.
    if (index >= ImageList_GetImageCount(images_)) index = kNormalImage;
    // Picture and text move by the same single pixel, so the face shifts as a whole when pressed
    // or checked.
    int shift = ((itemState & ODS_SELECTED) || (state_ex_ & BBSTATE_CHECKED)) ? 1 : 0;
    ImageList_Draw(images_, index, dc, image.left + shift, image.top + shift, ILD_TRANSPARENT);
}

void BitmapButton::DrawFaceText(HDC dc, const RECT& text, UINT itemState)
{
    std::string t = GetWindowText();
    if (t.empty()) return;
    ScopedSelect font_sel(dc, FaceFont());
    SetBkMode(dc, TRANSPARENT);
    RECT rc = text;
    if ((itemState & ODS_SELECTED) || (state_ex_ & BBSTATE_CHECKED)) OffsetRect(&rc, 1, 1);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    if (itemState & ODS_DISABLED) {
        // The light copy one pixel down and right must be drawn first; the shadow-coloured text
        // over it gives the engraved look.
        RECT lit = rc;
        OffsetRect(&lit, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(dc, t.c_str(), static_cast<int>(t.size()), &lit, format);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    }
    DrawText(dc, t.c_str(), static_cast<int>(t.size()), &rc, format);
}

void BitmapButton::DrawDropDownArrow(HDC dc, const RECT& strip, UINT itemState)
{
    RECT line{strip.left, strip.top + 1, strip.left + 2, strip.bottom - 1};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
    COLORREF ink = GetSysColor((itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    // Centred in the part of the strip to the right of the two-pixel etched line.
    int cx = (strip.left + 2 + strip.right) / 2, cy = (strip.top + strip.bottom) / 2 - 1;
    for (int i = 0; i < 3; ++i) {
        // The rows are 5, 3 and 1 pixels wide, each one pixel further in on both sides, which
        // makes a triangle pointing down.
        RECT row{cx - 2 + i, cy + i, cx + 3 - i, cy + i + 1};
        FillSolidRect(dc, row, ink);
    }
}

void BitmapButton::DrawFocus(HDC dc, const RECT& focus) { DrawFocusRect(dc, &focus); }

void BitmapButton::DrawButton(DRAWITEMSTRUCT* item)
{
    RECT rc = item->rcItem;
    int w = RectWidth(rc), h = RectHeight(rc);
    if (w <= 0 || h <= 0) return;
    // Everything is composed in memory and copied in one step, so the half-drawn face does not
    // flicker on screen.
    MemoryDC memory(item->hDC);
    GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(item->hDC, w, h));
    if (!memory.get() || !bitmap) return;
    memory.Select(bitmap.get());
    HDC dc = memory.get();
    RECT local{0, 0, w, h};
    // The system's disabled flag is replaced by the button's own answer, which may differ when own
    // enabling is on.
    UINT state = item->itemState & ~ODS_DISABLED;
    if (!IsButtonEnabled()) state |= ODS_DISABLED;
    RECT image, text, focus;
    Layout(local, &image, &text, &focus);
    HPALETTE previous = SelectDrawingPalette(dc);
    DrawFrame(dc, local, state);
    DrawImage(dc, image, state);
    DrawFaceText(dc, text, state);
    if (HasArrowStrip()) DrawDropDownArrow(dc, DropDownStrip(local), state);
    if (state & ODS_FOCUS) DrawFocus(dc, focus);
    // A child window of the button (a swatch, say) sits on the picture.
    if (HWND child = qvp::GetWindow(hwnd(), GW_CHILD)) {
        qvp::SetWindowPos(child, nullptr, image.left + 1, image.top + 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        qvp::InvalidateRect(child, nullptr, FALSE);
    }
    // The drawing used coordinates from 0,0; the copy puts it at the item's real place.
    BitBlt(item->hDC, rc.left, rc.top, w, h, dc, 0, 0, SRCCOPY);
    RestoreDrawingPalette(dc, previous);
}

// ---- Press and messages ----

LRESULT BitmapButton::NotifyParent(UINT code) const
{
    HWND parent = GetParent();
    if (!parent) return 0;
    NMHDR hdr{hwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    return qvp::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(hdr.idFrom), reinterpret_cast<LPARAM>(&hdr));
}

void BitmapButton::OnPressed()
{
    if (style_ex_ & BBS_DROPDOWN) {
        // OnDropDown is the fallback for a parent that answers 0. Both run while the state is
        // still the one from before the press.
        if (NotifyParent(BBN_DROPDOWN) == 0) OnDropDown();
    }
    AdvanceState();
    // Repaints at once, so the new state is on screen before the parent hears of the toggle.
    if (hwnd()) qvp::RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (style_ex_ & BBS_TOGGLE) NotifyParent(BBN_TOGGLE);
}

void BitmapButton::PreSubclassWindow()
{
    // The kit draws the button: it must be owner-drawn.
    SetButtonStyle(BS_OWNERDRAW, false);
}

bool BitmapButton::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg == WM_DRAWITEM) {
        DrawButton(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        *result = TRUE;
        return true;
    }
    // The own enabled state has to be checked here because a window that is still enabled goes on
    // sending clicks.
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED && IsButtonEnabled()) OnPressed();
    return false;  // the parent still hears of the click
}

void BitmapButton::OnMouseMove(UINT flags, POINT pt)
{
    if (!hover_ && IsButtonEnabled()) {
        hover_ = true;
        tracking_ = true;
        // Mouse moves stop arriving once the cursor has left, so a timer has to notice the end of
        // the hover.
        SetTimer(hwnd(), kHoverTimer, kHoverCheckInterval, nullptr);
        if (flat_) Invalidate(false);
    }
    fw::ButtonObject::OnMouseMove(flags, pt);
}

void BitmapButton::CheckHover()
{
    if (!tracking_) return;
    POINT cursor;
    GetCursorPos(&cursor);
    if (WindowFromPoint(cursor) == hwnd()) return;
    // Clearing both flags lets the next mouse move start a new hover with a new timer.
    hover_ = tracking_ = false;
    KillTimer(hwnd(), kHoverTimer);
    if (flat_) Invalidate(false);
}

void BitmapButton::OnTimer(UINT_PTR id)
{
    if (id == kHoverTimer) {
        CheckHover();
        return;
    }
    fw::ButtonObject::OnTimer(id);
}

void BitmapButton::OnDestroy()
{
    KillTimer(hwnd(), kHoverTimer);
    if (tooltip_ && IsWindow(tooltip_)) qvp::DestroyWindow(tooltip_);
    // The null handle keeps the destructor from touching the tip again and lets ResetToolTip
    // create a new one for a new window.
    tooltip_ = nullptr;
    fw::ButtonObject::OnDestroy();
}

}  // namespace qvp::ext
