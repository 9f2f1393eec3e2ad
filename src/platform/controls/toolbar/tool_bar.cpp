/*
 * Implements the toolbar window: messages change the button list, and the layout step turns it
 * into one rectangle per button, which hit testing, painting and tool tips then read. A change to
 * the number, order, width or visibility of buttons therefore has to be followed by Relayout. A
 * mouse press starts either a click or a Shift-drag under mouse capture, and the release finishes
 * it. The owner hears of clicks through WM_COMMAND and of the rest through WM_NOTIFY, both sent
 * synchronously, and its answers decide whether a drag may move or delete a button.
 */
#include "platform/controls/toolbar/tool_bar.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/gdi_helpers.h"
#include "platform/controls/imagelist/image_list.h"
#include "platform/controls/tooltip/tooltip_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"

namespace qvp {

namespace {

constexpr int kDividerHeight = 2;      // the etched line along the top without CCS_NODIVIDER
constexpr int kImagePad = 7;           // a button is its image plus this in each direction
constexpr int kHotCheckInterval = 100; // ms between checks that the pointer is still over the bar
constexpr COLORREF kMappedGrey = RGB(192, 192, 192);  // toolbar bitmaps' transparent colour

bool IsSeparator(const TBBUTTON& b) { return (b.fsStyle & TBSTYLE_SEP) != 0; }
bool IsHidden(const TBBUTTON& b) { return (b.fsState & TBSTATE_HIDDEN) != 0; }
bool IsEnabled(const TBBUTTON& b) { return (b.fsState & TBSTATE_ENABLED) != 0; }

}  // namespace

ToolBar::ToolBar() = default;

// Destroys just the lists made here. Lists set by TB_SETIMAGELIST and its siblings stay the
// caller's, which is why own_images_ is kept apart from images_.
ToolBar::~ToolBar()
{
    if (own_images_) ImageList_Destroy(own_images_);
    if (generated_disabled_) ImageList_Destroy(generated_disabled_);
}

// ---- Buttons and state ----

int ToolBar::CommandToIndex(int command) const
{
    // The first match wins when two buttons share a command. Separators are passed over, so their
    // idCommand can't shadow a real button; hidden buttons are still found.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].idCommand == command && !IsSeparator(buttons_[i])) return static_cast<int>(i);
    return -1;
}

// Fills in the header and returns the receiver's answer, or 0 without a receiver, which the query
// notifications take as a refusal. hdr must be the first member of its larger structure, as the
// receiver casts the pointer back.
LRESULT ToolBar::SendNotify(NMHDR* hdr, UINT code) const
{
    hdr->hwndFrom = hwnd();
    hdr->idFrom = static_cast<UINT_PTR>(id());
    hdr->code = code;
    HWND target = NotifyWindow();
    return target ? SendMessage(target, WM_NOTIFY, static_cast<WPARAM>(id()), reinterpret_cast<LPARAM>(hdr)) : 0;
}

// The index must be valid. The command travels in the low word of wParam, so 16 bits of it arrive.
void ToolBar::SendClick(int index)
{
    HWND target = NotifyWindow();
    if (!target) return;
    int command = buttons_[static_cast<size_t>(index)].idCommand;
    SendMessage(target, WM_COMMAND, MAKEWPARAM(command, 0), reinterpret_cast<LPARAM>(hwnd()));
}

bool ToolBar::InsertButtons(int index, const TBBUTTON* buttons, int count)
{
    if (!buttons || count <= 0) return false;
    // With 5 buttons, index 99 appends at 5 and a negative index inserts at the front.
    index = std::clamp(index, 0, button_count());
    buttons_.insert(buttons_.begin() + index, buttons, buttons + count);
    // Buttons from this position on have moved, so the old hot index would name a different one.
    if (hot_ >= index) hot_ = -1;
    Relayout();
    return true;
}

bool ToolBar::DeleteButton(int index)
{
    if (index < 0 || index >= button_count()) return false;
    NMTOOLBARA nm{};
    nm.iItem = buttons_[static_cast<size_t>(index)].idCommand;
    nm.tbButton = buttons_[static_cast<size_t>(index)];
    // Sent before the erase, with a copy of the button, so the owner can still release what its
    // dwData refers to.
    SendNotify(&nm.hdr, TBN_DELETINGBUTTON);
    buttons_.erase(buttons_.begin() + index);
    hot_ = -1;
    // Keeps a press on the same button: with button 4 pressed, deleting 2 makes it 3.
    if (pressed_ == index) pressed_ = -1;
    else if (pressed_ > index) --pressed_;
    Relayout();
    return true;
}

// Answers whether the command exists, not whether anything changed, so setting a bit twice is a
// success both times.
BOOL ToolBar::SetStateBit(int command, BYTE bit, bool on)
{
    int index = CommandToIndex(command);
    if (index < 0) return FALSE;
    BYTE& state = buttons_[static_cast<size_t>(index)].fsState;
    BYTE before = state;
    state = on ? static_cast<BYTE>(state | bit) : static_cast<BYTE>(state & ~bit);
    if (state == before) return TRUE;
    // Hiding is the one state that alters the layout; the others need just a repaint.
    if (bit == TBSTATE_HIDDEN) Relayout();
    // A disabled button can't be hot, the rule SetHot applies as well.
    if (bit == TBSTATE_ENABLED && !on && hot_ == index) hot_ = -1;
    Invalidate();
    return TRUE;
}

// Checks `index` and unchecks the rest of its group: the run of adjacent TBSTYLE_GROUP buttons.
void ToolBar::CheckInGroup(int index)
{
    // A separator ends a group even if it carries TBSTYLE_GROUP itself.
    auto grouped = [&](int i) {
        const TBBUTTON& b = buttons_[static_cast<size_t>(i)];
        return !IsSeparator(b) && (b.fsStyle & TBSTYLE_GROUP);
    };
    // The range grows outwards from the button: with 2, 3 and 4 grouped and a separator at 5,
    // index 3 gives 2 to 4.
    int first = index, last = index;
    while (first > 0 && grouped(first - 1)) --first;
    while (last + 1 < button_count() && grouped(last + 1)) ++last;
    // Clears the whole run, the chosen button included, before that one is set again.
    for (int i = first; i <= last; ++i) buttons_[static_cast<size_t>(i)].fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
    buttons_[static_cast<size_t>(index)].fsState |= TBSTATE_CHECKED;
    Invalidate();
}

// Returns the index of the first new picture, or -1. Pictures go to whatever list is current, and
// a list is created if there is none.
int ToolBar::AddBitmap(int count, const TBADDBITMAP* add)
{
    if (!add || add->hInst) return -1;  // the system's standard bitmaps are not provided
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(add->nID);
    if (!images_) {
        // The count sets just the initial capacity of the list.
        own_images_ = ImageList_Create(bitmap_size_.cx, bitmap_size_.cy, ILC_COLOR32 | ILC_MASK, std::max(count, 1), 4);
        images_ = own_images_;
    }
    int first = ImageList_AddMasked(images_, bitmap, kMappedGrey);
    Invalidate();
    return first;
}

// Returns the index of the first new string, which buttons use as iString: adding "Open" and
// "Save" to a pool of two returns 2, and the buttons take 2 and 3.
int ToolBar::AddStrings(const char* strings)
{
    if (!strings) return -1;
    int first = static_cast<int>(strings_.size());
    // A list of strings, each ended by a NUL, the whole by a second NUL.
    for (const char* s = strings; *s; s += std::strlen(s) + 1) strings_.emplace_back(s);
    Relayout();
    return first;
}

// iString is either a number in the string pool or a pointer to text. With three pooled strings, 1
// is the second one, 3 gives no text, and a value above 0xFFFF is read as a pointer. That text
// isn't copied, so it must live as long as the button uses it.
std::string ToolBar::ButtonText(int index) const
{
    intptr_t s = buttons_[static_cast<size_t>(index)].iString;
    if (s >= 0 && s < static_cast<intptr_t>(strings_.size())) return strings_[static_cast<size_t>(s)];
    if (s > 0xFFFF) return reinterpret_cast<const char*>(s);
    return {};
}

// ---- Layout ----

void ToolBar::Relayout()
{
    int text_height = 0, text_width = 0;
    {
        HDC dc = GetDC(hwnd());
        ScopedSelect font_sel(dc, font());
        // Hidden buttons are measured too, so showing one later doesn't change the common button
        // size.
        for (int i = 0; i < button_count(); ++i) {
            std::string t = ButtonText(i);
            if (t.empty()) continue;
            SIZE sz{};
            GetTextExtentPoint32(dc, t.c_str(), static_cast<int>(t.size()), &sz);
            text_width = std::max<int>(text_width, sz.cx);
            text_height = std::max<int>(text_height, sz.cy);
        }
        ReleaseDC(hwnd(), dc);
    }
    // Starts from the current size and is stored back below, so a layout can enlarge buttons but
    // not shrink them; TB_SETBUTTONSIZE is the way to a smaller size.
    SIZE cell = button_size_;
    cell.cx = std::max<LONG>(cell.cx, bitmap_size_.cx + kImagePad);
    cell.cy = std::max<LONG>(cell.cy, bitmap_size_.cy + kImagePad);
    // One text size serves all buttons. Pictures of 16x15 with text at most 40 wide and 13 high
    // need cells of 47x35.
    if (text_height > 0) {
        cell.cy = std::max<LONG>(cell.cy, bitmap_size_.cy + kImagePad + text_height);
        cell.cx = std::max<LONG>(cell.cx, text_width + kImagePad);
    }
    button_size_ = cell;
    int top = kTopMargin + ((style() & CCS_NODIVIDER) ? 0 : kDividerHeight);
    int x = indent_;
    // Hidden buttons keep the empty rectangle assigned here and take no width, so they are neither
    // hit nor drawn.
    rects_.assign(buttons_.size(), RECT{});
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const TBBUTTON& b = buttons_[i];
        if (IsHidden(b)) continue;
        // For a separator iBitmap is a width, not a picture. With 23 pixel cells, no indent and a
        // separator of 10, the rectangles span 0-23, 23-33 and 33-56.
        int w = IsSeparator(b) ? (b.iBitmap > 0 ? b.iBitmap : kDefaultSeparatorWidth) : cell.cx;
        rects_[i] = RECT{x, top, x + w, top + cell.cy};
        x += w;
    }
    // The tool tip holds its own copies of the rectangles, so it is refreshed once they are
    // complete.
    SyncToolTips();
    Invalidate();
}

RECT ToolBar::ButtonRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(rects_.size())) return RECT{};
    return rects_[static_cast<size_t>(index)];
}

// Answers the index for a button and a negative number for anything else, so callers can test the
// sign. Separator 3 gives -3, and a separator at 0 gives -1 because 0 has no negative. A miss on a
// bar of five gives -5.
int ToolBar::HitTest(POINT pt) const
{
    for (int i = 0; i < button_count(); ++i) {
        RECT rc = ButtonRect(i);
        if (!PtInRect(&rc, pt)) continue;
        if (IsSeparator(buttons_[static_cast<size_t>(i)])) return i == 0 ? -1 : -i;
        return i;
    }
    return -std::max(1, button_count());
}

void ToolBar::AutoSize()
{
    DWORD st = style();
    // The owner sets the size itself, as the framework's bar layout does.
    if (st & CCS_NORESIZE) return;
    HWND p = GetParent(hwnd());
    RECT parent_rc{}, self{};
    if (p) GetClientRect(p, &parent_rc);
    GetWindowRect(hwnd(), &self);
    // The rectangle is in screen coordinates and is converted as two points, its top left and
    // bottom right corners.
    if (p) MapWindowPoints(nullptr, p, reinterpret_cast<POINT*>(&self), 2);
    int height = button_size_.cy + 2 * kTopMargin + ((st & CCS_NODIVIDER) ? 0 : kDividerHeight);
    // Position and width stay as they are; just the height follows the buttons.
    if (st & CCS_NOPARENTALIGN) {
        SetWindowPos(hwnd(), nullptr, 0, 0, RectWidth(self), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // CCS_BOTTOM is a value of the two low bits, not a flag, so both are compared. In a parent 400
    // high, a bar of 28 goes to y = 372.
    int y = (st & 0x3) == CCS_BOTTOM ? parent_rc.bottom - height : 0;
    SetWindowPos(hwnd(), nullptr, 0, y, parent_rc.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Image lists ----

HIMAGELIST ToolBar::DisabledList()
{
    // A list supplied by the owner wins. Otherwise a greyed copy of the normal pictures is made on
    // first need and kept for later paints.
    if (disabled_images_) return disabled_images_;
    if (!images_) return nullptr;
    int count = ImageList_GetImageCount(images_);
    // The picture count tells whether the copy is out of date. The messages that set image lists
    // store -1, which no count equals, to force a new copy.
    if (!generated_disabled_ || generated_for_count_ != count) {
        if (generated_disabled_) ImageList_Destroy(generated_disabled_);
        generated_disabled_ = ImageList_DuplicateDisabled(images_);
        generated_for_count_ = count;
    }
    return generated_disabled_;
}

// ---- Tool tips ----

void ToolBar::MakeToolTip()
{
    // Runs at creation and after every style change, so it must do nothing once a tip exists. Both
    // callers follow it with Relayout, which registers the buttons with the tip.
    if (tooltip_ || !(style() & TBSTYLE_TOOLTIPS)) return;
    tooltip_ = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                              GetAncestor(hwnd(), GA_ROOT), nullptr, nullptr, nullptr);
}

void ToolBar::SyncToolTips()
{
    if (!tooltip_) return;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // Asks for tool 0 each time, because every deletion moves the next tool into that place.
    while (SendMessage(tooltip_, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)))
        SendMessage(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    for (int i = 0; i < button_count(); ++i) {
        const TBBUTTON& b = buttons_[static_cast<size_t>(i)];
        if (IsSeparator(b) || IsHidden(b)) continue;
        TOOLINFOA add{};
        add.cbSize = sizeof add;
        add.hwnd = hwnd();
        // Identifies the tool by its command rather than its position, so the parent can tell from
        // the text request which command is meant.
        add.uId = static_cast<uintptr_t>(b.idCommand);
        add.rect = ButtonRect(i);
        // The tip requests the text when it needs it, through a WM_NOTIFY to this window that
        // WindowProc passes to the parent.
        add.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessage(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&add));
    }
}

void ToolBar::RelayToTip(UINT msg, WPARAM wp, LPARAM lp)
{
    if (!tooltip_) return;
    // The mouse message carries client coordinates, while MSG.pt is in screen coordinates.
    POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(hwnd(), &screen);
    MSG m{hwnd(), msg, wp, lp, static_cast<DWORD>(GetMessageTime()), screen};
    SendMessage(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

// ---- Painting ----

void ToolBar::DrawButton(HDC dc, int index) const
{
    // Paints from back to front: checked pattern, edge, picture, text.
    const TBBUTTON& b = buttons_[static_cast<size_t>(index)];
    RECT rc = ButtonRect(index);
    if (IsRectEmpty(&rc)) return;
    bool flat = (style() & TBSTYLE_FLAT) != 0;
    if (IsSeparator(b)) {
        // Flat bars show a groove in the middle, at 27-29 for a separator spanning 23-33; other
        // bars leave a plain gap.
        if (flat) {
            int cx = (rc.left + rc.right) / 2;
            RECT line{cx - 1, rc.top, cx + 1, rc.bottom};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
        }
        return;
    }
    // Disabling the whole bar greys every button without touching their own states.
    bool enabled = IsEnabled(b) && this->enabled();
    bool checked = (b.fsState & TBSTATE_CHECKED) != 0;
    // Sunken either by TB_PRESSBUTTON or while the mouse holds it; the latter is lifted when the
    // pointer slides off.
    bool pressed = (b.fsState & TBSTATE_PRESSED) || (pressed_ == index && pressed_inside_);
    bool hot = hot_ == index && enabled;
    if (checked && !pressed && !hot) {
        // The classic checked face: highlight and face colours in a fine checkerboard.
        COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
        // Leaves a one pixel margin for the edge drawn next.
        for (int y = rc.top + 1; y < rc.bottom - 1; ++y)
            for (int x = rc.left + 1; x < rc.right - 1; ++x) SetPixelV(dc, x, y, ((x + y) & 1) ? light : face);
    }
    RECT frame = rc;
    // Flat buttons get thin edges, and none at all while neither hot, pressed nor checked.
    if (pressed || checked) DrawEdge(dc, &frame, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    else if (hot || !flat) DrawEdge(dc, &frame, flat ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);

    std::string text = ButtonText(index);
    // Picture and text move one pixel right and down with a sunken face.
    int offset = (pressed || checked) ? 1 : 0;
    int x = rc.left + (RectWidth(rc) - bitmap_size_.cx) / 2 + offset;
    // Without text the picture is centred; with text it sits near the top to leave room below.
    int y = text.empty() ? rc.top + (RectHeight(rc) - bitmap_size_.cy) / 2 + offset : rc.top + 3 + offset;
    HIMAGELIST list = images_;
    // The cast is needed because DisabledList may build and store its copy during this const
    // paint.
    if (!enabled) list = const_cast<ToolBar*>(this)->DisabledList();
    else if (hot && hot_images_) list = hot_images_;
    if (list && b.iBitmap >= 0) ImageList_Draw(list, b.iBitmap, dc, x, y, ILD_TRANSPARENT);
    if (!text.empty()) {
        ScopedSelect font_sel(dc, font());
        SetBkMode(dc, TRANSPARENT);
        RECT text_rc{rc.left + offset, y + bitmap_size_.cy + 1, rc.right + offset, rc.bottom};
        auto draw = [&](COLORREF color, int dx) {
            RECT r = text_rc;
            OffsetRect(&r, dx, dx);
            SetTextColor(dc, color);
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_TOP | DT_SINGLELINE);
        };
        if (enabled) {
            draw(GetSysColor(COLOR_BTNTEXT), 0);
        } else {
            // The light copy, one pixel right and down, must be drawn first so that the dark text
            // lies over it and looks engraved.
            draw(GetSysColor(COLOR_BTNHIGHLIGHT), 1);
            draw(GetSysColor(COLOR_BTNSHADOW), 0);
        }
    }
}

void ToolBar::Paint()
{
    BufferedPaint paint(hwnd());
    HDC dc = paint.dc();
    if (!dc) return;
    RECT client = paint.client();
    FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
    if (!(style() & CCS_NODIVIDER)) {
        // Relayout starts the buttons below this same height, so the line and the buttons don't
        // overlap.
        RECT divider{client.left, client.top, client.right, client.top + kDividerHeight};
        DrawEdge(dc, &divider, EDGE_ETCHED, BF_TOP);
    }
    for (int i = 0; i < button_count(); ++i) DrawButton(dc, i);
}

// ---- Mouse ----

void ToolBar::SetHot(int index)
{
    // Disabled buttons don't light up; pointing at one clears the previous hot button.
    if (index >= 0 && !IsEnabled(buttons_[static_cast<size_t>(index)])) index = -1;
    if (index == hot_) return;
    hot_ = index;
    Invalidate();
    // Nothing here handles a message for the pointer leaving the bar, so a timer polls for it
    // while a button is hot.
    if (hot_ >= 0) SetTimer(hwnd(), kHotTimer, kHotCheckInterval, nullptr);
    else KillTimer(hwnd(), kHotTimer);
}

void ToolBar::OnButtonDown(POINT pt, WPARAM keys)
{
    int index = HitTest(pt);
    if (index < 0) return;
    const TBBUTTON& b = buttons_[static_cast<size_t>(index)];
    // Tested before the enabled check, so a disabled button can be dragged as well.
    if ((style() & CCS_ADJUSTABLE) && (keys & MK_SHIFT)) {
        NMTOOLBARA nm{};
        nm.iItem = b.idCommand;
        nm.tbButton = b;
        SendNotify(&nm.hdr, TBN_BEGINDRAG);
        drag_ = index;
        SetCapture(hwnd());
        return;
    }
    if (!IsEnabled(b)) return;
    if (b.fsStyle & TBSTYLE_DROPDOWN) {
        NMTOOLBARA nm{};
        nm.iItem = b.idCommand;
        nm.tbButton = b;
        // The rectangle is in the bar's client coordinates; the parent must convert it to place a
        // menu on the screen.
        nm.rcButton = ButtonRect(index);
        SendNotify(&nm.hdr, TBN_DROPDOWN);
    }
    pressed_ = index;
    pressed_inside_ = true;
    // Capture brings the release here even outside the bar; without it the button could stay
    // pressed.
    SetCapture(hwnd());
    Invalidate();
}

void ToolBar::OnMouseMove(POINT pt)
{
    if (drag_ >= 0) return;
    if (pressed_ >= 0) {
        // Pressing button 2 and sliding onto 3 lifts 2 without pressing 3; sliding back presses 2
        // again.
        bool inside = HitTest(pt) == pressed_;
        if (inside != pressed_inside_) {
            pressed_inside_ = inside;
            Invalidate();
        }
        return;
    }
    if (style() & TBSTYLE_FLAT) {
        int index = HitTest(pt);
        // A negative hit is reduced to -1, the one value that means no hot button.
        SetHot(index >= 0 ? index : -1);
    }
}

void ToolBar::OnButtonUp(POINT pt)
{
    if (drag_ >= 0) {
        int from = drag_;
        // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once,
        // and its handler would otherwise treat this as a cancelled drag.
        drag_ = -1;
        if (GetCapture() == hwnd()) ReleaseCapture();
        RECT client;
        GetClientRect(hwnd(), &client);
        NMTOOLBARA nm{};
        nm.iItem = buttons_[static_cast<size_t>(from)].idCommand;
        nm.tbButton = buttons_[static_cast<size_t>(from)];
        bool changed = false;
        if (!PtInRect(&client, pt)) {
            // The two queries carry a position in iItem, whereas TBN_BEGINDRAG carried the
            // command.
            nm.iItem = from;
            if (SendNotify(&nm.hdr, TBN_QUERYDELETE)) changed = DeleteButton(from);
        } else {
            int target = HitTest(pt);
            // Turns a miss into a position: separator 3 comes back as -3 and becomes 3. A drop
            // past five buttons comes back as -5, becomes 5 and is limited to 4, the last place.
            if (target < 0) target = -target;
            target = std::min(target, button_count() - 1);
            if (target != from) {
                nm.iItem = target;
                if (SendNotify(&nm.hdr, TBN_QUERYINSERT)) {
                    // The copy is needed as the erase destroys the original. The target is the
                    // final index: moving 1 to 3 in A B C D gives A C D B.
                    TBBUTTON moved = buttons_[static_cast<size_t>(from)];
                    buttons_.erase(buttons_.begin() + from);
                    buttons_.insert(buttons_.begin() + target, moved);
                    Relayout();
                    changed = true;
                }
            }
        }
        // The end of the drag is reported even if the move was refused; TBN_TOOLBARCHANGE follows
        // only after a real change.
        nm.iItem = -1;
        SendNotify(&nm.hdr, TBN_ENDDRAG);
        if (changed) {
            NMHDR hdr{};
            SendNotify(&hdr, TBN_TOOLBARCHANGE);
        }
        return;
    }
    if (pressed_ < 0) return;
    int index = pressed_;
    // Reset ahead of ReleaseCapture for the same reason as drag_ above.
    pressed_ = -1;
    if (GetCapture() == hwnd()) ReleaseCapture();
    Invalidate();
    // A click needs the release over the same button, still enabled. The hit test comes first
    // because a match also proves the index is still in range.
    if (HitTest(pt) != index || !IsEnabled(buttons_[static_cast<size_t>(index)])) return;
    TBBUTTON& b = buttons_[static_cast<size_t>(index)];
    // TBSTYLE_CHECKGROUP combines two bits, so both must be present; a plain check button just
    // toggles.
    if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) CheckInGroup(index);
    else if (b.fsStyle & TBSTYLE_CHECK) b.fsState ^= TBSTATE_CHECKED;
    // Comes after the check state has changed, so a command handler that asks for it sees the new
    // value.
    SendClick(index);
}

// ---- Customisation ----

void ToolBar::Customize()
{
    // There is no customisation dialog: the parent is asked what it offers and whether
    // insertion is allowed, as the dialog would, and the bar stays as it is.
    NMHDR hdr{};
    SendNotify(&hdr, TBN_BEGINADJUST);
    char text[128];
    // Stops at the first button the parent declines; the limit ends the loop for a parent that
    // accepts every index.
    for (int i = 0; i < 1024; ++i) {
        NMTOOLBARA nm{};
        nm.iItem = i;
        nm.pszText = text;
        nm.cchText = sizeof text;
        // One buffer serves all requests, so the previous name is wiped first.
        text[0] = 0;
        if (!SendNotify(&nm.hdr, TBN_GETBUTTONINFOA)) break;
    }
    NMTOOLBARA query{};
    query.iItem = 0;
    SendNotify(&query.hdr, TBN_QUERYINSERT);
    SendNotify(&hdr, TBN_ENDADJUST);
}

// ---- Messages ----

LRESULT ToolBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // The signed macros matter because captured mouse positions can be negative, left of or above
    // the bar. For other messages pt has no meaning.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    int command = static_cast<int>(static_cast<intptr_t>(wp));
    switch (msg) {
    case WM_CREATE:
        // The tip must exist before Relayout registers the buttons with it, and AutoSize needs the
        // button size that Relayout settles.
        MakeToolTip();
        Relayout();
        AutoSize();
        return 0;
    case WM_DESTROY:
        if (tooltip_) DestroyWindow(tooltip_);
        tooltip_ = nullptr;
        return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_SIZE: Invalidate(); return 0;
    case WM_SETFONT: {
        // The base class gets the new font first, so that Relayout measures the texts with it.
        LRESULT r = ControlBase::WindowProc(msg, wp, lp);
        Relayout();
        return r;
    }
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and has to count as a press, or
    // that click would be lost.
    case WM_LBUTTONDBLCLK:
        RelayToTip(msg, wp, lp);
        OnButtonDown(pt, wp);
        return 0;
    case WM_MOUSEMOVE:
        RelayToTip(msg, wp, lp);
        OnMouseMove(pt);
        return 0;
    case WM_LBUTTONUP:
        RelayToTip(msg, wp, lp);
        OnButtonUp(pt);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        RelayToTip(msg, wp, lp);
        return ControlBase::WindowProc(msg, wp, lp);
    case WM_CAPTURECHANGED:
        // Another window taking the capture cancels a press or drag with no click sent.
        if (reinterpret_cast<HWND>(lp) != hwnd() && (pressed_ >= 0 || drag_ >= 0)) {
            pressed_ = drag_ = -1;
            Invalidate();
        }
        return 0;
    case WM_TIMER:
        if (wp == kHotTimer) {
            POINT cursor;
            GetCursorPos(&cursor);
            HWND under = WindowFromPoint(cursor);
            if (under != hwnd()) SetHot(-1);
        }
        return 0;
    case WM_NOTIFY: {
        // The tool tip asks its owner for texts: the parent knows them.
        const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
        // Passing on the same structure lets the parent write the text straight into the tip's
        // request.
        if (hdr && hdr->hwndFrom == tooltip_ && NotifyWindow()) return SendMessage(NotifyWindow(), WM_NOTIFY, wp, lp);
        return 0;
    }

    case TB_ENABLEBUTTON: return SetStateBit(command, TBSTATE_ENABLED, LOWORD(static_cast<uintptr_t>(lp)) != 0);
    case TB_CHECKBUTTON: {
        int index = CommandToIndex(command);
        if (index < 0) return FALSE;
        bool on = LOWORD(static_cast<uintptr_t>(lp)) != 0;
        // Checking a grouped button must uncheck its neighbours; unchecking one goes the plain way
        // and may leave the group with none checked.
        if (on && (buttons_[static_cast<size_t>(index)].fsStyle & TBSTYLE_GROUP)) {
            CheckInGroup(index);
            return TRUE;
        }
        return SetStateBit(command, TBSTATE_CHECKED, on);
    }
    case TB_PRESSBUTTON: return SetStateBit(command, TBSTATE_PRESSED, LOWORD(static_cast<uintptr_t>(lp)) != 0);
    case TB_HIDEBUTTON: return SetStateBit(command, TBSTATE_HIDDEN, LOWORD(static_cast<uintptr_t>(lp)) != 0);
    case TB_INDETERMINATE: return SetStateBit(command, TBSTATE_INDETERMINATE, LOWORD(static_cast<uintptr_t>(lp)) != 0);
    case TB_MARKBUTTON: return SetStateBit(command, TBSTATE_MARKED, LOWORD(static_cast<uintptr_t>(lp)) != 0);
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED:
    case TB_ISBUTTONHIDDEN:
    case TB_ISBUTTONINDETERMINATE:
    case TB_ISBUTTONHIGHLIGHTED: {
        int index = CommandToIndex(command);
        // -1 tells an unknown command from a bit that is off.
        if (index < 0) return -1;
        BYTE bit = msg == TB_ISBUTTONENABLED ? TBSTATE_ENABLED : msg == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED
                 : msg == TB_ISBUTTONPRESSED ? TBSTATE_PRESSED : msg == TB_ISBUTTONHIDDEN ? TBSTATE_HIDDEN
                 : msg == TB_ISBUTTONINDETERMINATE ? TBSTATE_INDETERMINATE : TBSTATE_MARKED;
        return (buttons_[static_cast<size_t>(index)].fsState & bit) ? TRUE : FALSE;
    }
    case TB_SETSTATE: {
        int index = CommandToIndex(command);
        if (index < 0) return FALSE;
        buttons_[static_cast<size_t>(index)].fsState = static_cast<BYTE>(LOWORD(static_cast<uintptr_t>(lp)));
        // The whole state byte was replaced, perhaps with the hidden bit, so a repaint alone isn't
        // enough.
        Relayout();
        return TRUE;
    }
    case TB_GETSTATE: {
        int index = CommandToIndex(command);
        return index < 0 ? -1 : buttons_[static_cast<size_t>(index)].fsState;
    }
    case TB_ADDBITMAP: return AddBitmap(static_cast<int>(wp), reinterpret_cast<const TBADDBITMAP*>(lp));
    case TB_ADDBUTTONSA: return InsertButtons(button_count(), reinterpret_cast<const TBBUTTON*>(lp), static_cast<int>(wp));
    case TB_INSERTBUTTONA: return InsertButtons(static_cast<int>(wp), reinterpret_cast<const TBBUTTON*>(lp), 1);
    case TB_DELETEBUTTON: return DeleteButton(static_cast<int>(wp));
    case TB_GETBUTTON: {
        int index = static_cast<int>(wp);
        auto* out = reinterpret_cast<TBBUTTON*>(lp);
        if (!out || index < 0 || index >= button_count()) return FALSE;
        *out = buttons_[static_cast<size_t>(index)];
        return TRUE;
    }
    case TB_BUTTONCOUNT: return button_count();
    case TB_COMMANDTOINDEX: return CommandToIndex(command);
    case TB_CUSTOMIZE: Customize(); return 0;
    case TB_ADDSTRINGA: return wp ? -1 : AddStrings(reinterpret_cast<const char*>(lp));
    case TB_GETITEMRECT: {
        int index = static_cast<int>(wp);
        auto* out = reinterpret_cast<RECT*>(lp);
        if (!out || index < 0 || index >= button_count()) return FALSE;
        *out = ButtonRect(index);
        return TRUE;
    }
    case TB_GETRECT: {
        int index = CommandToIndex(command);
        auto* out = reinterpret_cast<RECT*>(lp);
        if (!out || index < 0) return FALSE;
        *out = ButtonRect(index);
        return TRUE;
    }
    case TB_BUTTONSTRUCTSIZE: return 0;
    case TB_SETBUTTONSIZE:
        // A zero in either half keeps that dimension. Relayout may still raise the size to fit
        // pictures and texts.
        if (LOWORD(static_cast<uintptr_t>(lp))) button_size_.cx = LOWORD(static_cast<uintptr_t>(lp));
        if (HIWORD(static_cast<uintptr_t>(lp))) button_size_.cy = HIWORD(static_cast<uintptr_t>(lp));
        Relayout();
        return TRUE;
    case TB_SETBITMAPSIZE:
        bitmap_size_ = SIZE{LOWORD(static_cast<uintptr_t>(lp)), HIWORD(static_cast<uintptr_t>(lp))};
        // Changing the icon size empties an image list, so it is done just while the bar's own
        // list holds no pictures.
        if (own_images_ && ImageList_GetImageCount(own_images_) == 0) ImageList_SetIconSize(own_images_, bitmap_size_.cx, bitmap_size_.cy);
        Relayout();
        return TRUE;
    case TB_GETBUTTONSIZE: return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(button_size_.cx), static_cast<WORD>(button_size_.cy)));
    case TB_AUTOSIZE: AutoSize(); return 0;
    case TB_GETTOOLTIPS: return reinterpret_cast<LRESULT>(tooltip_);
    case TB_SETTOOLTIPS:
        // SyncToolTips replaces the tools this window already has, and WM_DESTROY destroys it with
        // the bar.
        tooltip_ = reinterpret_cast<HWND>(wp);
        SyncToolTips();
        return 0;
    case TB_SETPARENT: {
        HWND old = NotifyWindow();
        // Redirects the notifications; the window's real parent stays the same.
        notify_ = reinterpret_cast<HWND>(wp);
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_SETROWS: return 0;
    case TB_GETROWS: return 1;
    case TB_SETCMDID: {
        int index = static_cast<int>(wp);
        if (index < 0 || index >= button_count()) return FALSE;
        buttons_[static_cast<size_t>(index)].idCommand = static_cast<int>(lp);
        // The tools are identified by command, so the tip needs the new number.
        SyncToolTips();
        return TRUE;
    }
    case TB_CHANGEBITMAP: {
        int index = CommandToIndex(command);
        if (index < 0) return FALSE;
        buttons_[static_cast<size_t>(index)].iBitmap = static_cast<int>(lp);
        Invalidate();
        return TRUE;
    }
    case TB_GETBITMAP: {
        int index = CommandToIndex(command);
        return index < 0 ? -1 : buttons_[static_cast<size_t>(index)].iBitmap;
    }
    case TB_GETBUTTONTEXTA: {
        int index = CommandToIndex(command);
        if (index < 0) return -1;
        std::string t = ButtonText(index);
        // A null buffer just asks for the length; otherwise the buffer must hold that length plus
        // the closing NUL.
        if (auto* out = reinterpret_cast<char*>(lp)) std::memcpy(out, t.c_str(), t.size() + 1);
        return static_cast<LRESULT>(t.size());
    }
    case TB_GETBUTTONINFOA:
    case TB_SETBUTTONINFOA: {
        auto* info = reinterpret_cast<TBBUTTONINFOA*>(lp);
        if (!info) return -1;
        int index = (info->dwMask & TBIF_BYINDEX) ? command : CommandToIndex(command);
        if (index < 0 || index >= button_count()) return -1;
        TBBUTTON& b = buttons_[static_cast<size_t>(index)];
        if (msg == TB_GETBUTTONINFOA) {
            if (info->dwMask & TBIF_COMMAND) info->idCommand = b.idCommand;
            if (info->dwMask & TBIF_IMAGE) info->iImage = b.iBitmap;
            if (info->dwMask & TBIF_STATE) info->fsState = b.fsState;
            if (info->dwMask & TBIF_STYLE) info->fsStyle = b.fsStyle;
            if (info->dwMask & TBIF_LPARAM) info->lParam = b.dwData;
            if (info->dwMask & TBIF_SIZE) info->cx = static_cast<WORD>(RectWidth(ButtonRect(index)));
            if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0) {
                std::string t = ButtonText(index);
                // Cuts the text to leave room for the NUL: a buffer of 4 receives "Sav" from
                // "Save".
                size_t n = std::min(t.size(), static_cast<size_t>(info->cchText - 1));
                std::memcpy(info->pszText, t.data(), n);
                info->pszText[n] = 0;
            }
            return index;
        }
        if (info->dwMask & TBIF_COMMAND) b.idCommand = info->idCommand;
        if (info->dwMask & TBIF_IMAGE) b.iBitmap = info->iImage;
        if (info->dwMask & TBIF_STATE) b.fsState = info->fsState;
        if (info->dwMask & TBIF_STYLE) b.fsStyle = info->fsStyle;
        if (info->dwMask & TBIF_LPARAM) b.dwData = info->lParam;
        // Comes after the style is stored, so a button turned into a separator by this call takes
        // its width at once. Ordinary buttons share one size and ignore cx.
        if ((info->dwMask & TBIF_SIZE) && IsSeparator(b)) b.iBitmap = info->cx;
        Relayout();
        return TRUE;
    }
    case TB_SETINDENT: indent_ = static_cast<int>(wp); Relayout(); return TRUE;
    case TB_SETIMAGELIST:
    case TB_SETHOTIMAGELIST:
    case TB_SETDISABLEDIMAGELIST: {
        HIMAGELIST& slot = msg == TB_SETIMAGELIST ? images_ : msg == TB_SETHOTIMAGELIST ? hot_images_ : disabled_images_;
        HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lp);
        // The bar takes over the new list's picture size, which Relayout then uses to size the
        // buttons.
        if (msg == TB_SETIMAGELIST && slot) ImageList_GetIconSize(slot, reinterpret_cast<int*>(&bitmap_size_.cx), reinterpret_cast<int*>(&bitmap_size_.cy));
        generated_for_count_ = -1;
        Relayout();
        // The previous list is handed back undestroyed. If it was the bar's own, the destructor
        // still destroys it, so the caller must not.
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST: return reinterpret_cast<LRESULT>(images_);
    case TB_GETHOTIMAGELIST: return reinterpret_cast<LRESULT>(hot_images_);
    case TB_GETDISABLEDIMAGELIST: return reinterpret_cast<LRESULT>(disabled_images_);
    case TB_SETSTYLE:
        // The low word holds the toolbar's styles and the high word the general window styles,
        // which stay unchanged.
        SetWindowLongPtr(hwnd(), GWL_STYLE, static_cast<LONG_PTR>((style() & 0xFFFF0000u) | (static_cast<DWORD>(lp) & 0xFFFFu)));
        MakeToolTip();
        Relayout();
        return 0;
    case TB_GETSTYLE: return static_cast<LRESULT>(style() & 0xFFFFu);
    case TB_HITTEST: return lp ? HitTest(*reinterpret_cast<const POINT*>(lp)) : -1;
    case TB_GETHOTITEM: return hot_;
    case TB_SETHOTITEM: {
        int old = hot_;
        // An index outside the bar clears the hot button.
        SetHot(command >= 0 && command < button_count() ? command : -1);
        return old;
    }
    case TB_MOVEBUTTON: {
        int from = static_cast<int>(wp), to = static_cast<int>(lp);
        if (from < 0 || from >= button_count() || to < 0 || to >= button_count()) return FALSE;
        TBBUTTON moved = buttons_[static_cast<size_t>(from)];
        buttons_.erase(buttons_.begin() + from);
        // As with a drop, the target is the index the button has afterwards.
        buttons_.insert(buttons_.begin() + to, moved);
        Relayout();
        return TRUE;
    }
    case TB_GETMAXSIZE: {
        auto* out = reinterpret_cast<SIZE*>(lp);
        if (!out) return FALSE;
        int right = indent_;
        // Hidden buttons have empty rectangles and add nothing. The width includes the indent,
        // while the height is that of one button without margins or divider.
        for (const RECT& r : rects_) right = std::max<int>(right, r.right);
        *out = SIZE{right, button_size_.cy};
        return TRUE;
    }
    default:
        return ControlBase::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvp
