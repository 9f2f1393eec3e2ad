/*
 * Keeps a list of tools, each a rectangle in an owner window or a whole window, and shows one
 * popup with the text of the tool under the pointer. Mouse messages come in through TTM_RELAYEVENT
 * or through the subclass relay, and both paths end in OnRelay, which finds the tool and arms the
 * show timer. When that timer fires, Show gets the text, sizes and places the window and starts
 * the timers that end the display through Hide. hover_index_ and shown_index_ are positions in
 * tools_, with -1 for none, so whatever removes a tool must adjust them. suppressed_ keeps the tip
 * away after a button press or a timeout until the pointer reaches a different tool or leaves the
 * tools.
 */
#include "platform/controls/tooltip/tool_tip.h"

#include <algorithm>
#include <type_traits>

#include "platform/controls/gdi_helpers.h"
#include "platform/controls/wide_text.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/metrics.h"
#include "platform/text/text_draw.h"

namespace qvp {

namespace {

constexpr int kTextPadding = 3;    // between the border and the text
constexpr int kPointerOffset = 20; // below the pointer's hot spot, clear of the arrow shape

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }
bool IsButtonDown(UINT msg)
{
    // Double clicks count as presses because a window class with CS_DBLCLKS gets the second press
    // as a DBLCLK message instead of a DOWN one.
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
           msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

}  // namespace

// Relays the mouse messages of tools added with TTF_SUBCLASS.
class ToolTip::Relay : public WindowSubclass {
public:
    explicit Relay(ToolTip& tip) : tip_(tip) {}
    LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (IsMouseMessage(msg) && tip_.hwnd()) {
            MSG m{hwnd, msg, wp, lp, GetTickCount(), {}};
            DWORD pos = GetMessagePos();
            // The halves are signed because a monitor left of or above the primary one has
            // negative coordinates: 0xFFF6 must become -10, not 65526.
            m.pt = POINT{static_cast<int16_t>(LOWORD(pos)), static_cast<int16_t>(HIWORD(pos))};
            // The wheel message carries screen coordinates in lParam, while the other mouse
            // messages carry client ones, so converting the wheel's position would shift it by the
            // window's origin.
            if (msg != WM_MOUSEWHEEL) {
                m.pt = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
                ClientToScreen(hwnd, &m.pt);
            }
            tip_.OnRelay(m);
        }
        // The message goes on whatever the tip did with it, so the tool's window behaves as if it
        // were not watched.
        return DefSubclassProc(hwnd, msg, wp, lp);
    }

private:
    ToolTip& tip_;
};

ToolTip::ToolTip() : relay_(std::make_unique<Relay>(*this)) {}

ToolTip::~ToolTip()
{
    // The subclassed windows hold a pointer to relay_, so it has to be taken off them before the
    // member is freed. After WM_DESTROY the list is empty and the loop does nothing.
    for (const Tool& tool : tools_)
        if (tool.flags & TTF_SUBCLASS) RemoveWindowSubclass(ToolWindow(tool), relay_.get());
}

// ---- Tools ----

HWND ToolTip::ToolWindow(const Tool& tool) const
{
    // With TTF_IDISHWND the ID is itself the handle of the window that forms the tool; otherwise
    // the tool is a rectangle in its owner's client area.
    return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.owner;
}

int ToolTip::FindTool(HWND owner, uintptr_t id) const
{
    // Owner and ID together are the key, so two owners may use the same ID.
    for (size_t i = 0; i < tools_.size(); ++i)
        if (tools_[i].owner == owner && tools_[i].id == id) return static_cast<int>(i);
    return -1;
}

bool ToolTip::ToolContains(const Tool& tool, POINT screen) const
{
    HWND window = ToolWindow(tool);
    if (!IsWindowVisible(window)) return false;
    if (tool.flags & TTF_IDISHWND) {
        RECT rc;
        GetWindowRect(window, &rc);
        // The window itself must be the one under the point: a child or another window covering
        // that spot does not count as this tool.
        return PtInRect(&rc, screen) && WindowFromPoint(screen) == window;
    }
    POINT client = screen;
    ScreenToClient(window, &client);
    HWND under = WindowFromPoint(screen);
    // A rectangle tool also accepts the owner's child windows under the point, so it can be laid
    // over a child control, but a foreign window on top hides it.
    return PtInRect(&tool.rect, client) && (under == window || IsChild(window, under));
}

int ToolTip::ToolAt(POINT screen) const
{
    // Where tools overlap, the one added first wins.
    for (size_t i = 0; i < tools_.size(); ++i)
        if (ToolContains(tools_[i], screen)) return static_cast<int>(i);
    return -1;
}

template <class Info>
void ToolTip::ReadInfo(const Info& info, bool wide, Tool& tool) const
{
    tool.flags = info.uFlags;
    tool.owner = info.hwnd;
    tool.id = info.uId;
    tool.rect = info.rect;
    tool.lparam = info.lParam;
    tool.wide = wide;
    using Char = std::remove_pointer_t<decltype(info.lpszText)>;
    // The pointer value -1 marks text to be asked for later, so it must be recognised before the
    // pointer is read as a string. Other text is copied, and a null pointer gives an empty text.
    tool.callback = info.lpszText == reinterpret_cast<Char*>(-1);
    tool.text.clear();
    if (!tool.callback && info.lpszText) {
        if constexpr (std::is_same_v<Char, wchar_t>) tool.text = WideToUtf8(info.lpszText);
        else tool.text = info.lpszText;
    }
}

template <class Info>
void ToolTip::WriteInfo(const Tool& tool, Info& info) const
{
    info.uFlags = tool.flags;
    info.hwnd = tool.owner;
    info.uId = tool.id;
    info.rect = tool.rect;
    info.lParam = tool.lparam;
    using Char = std::remove_pointer_t<decltype(info.lpszText)>;
    // A callback tool hands the marker back and leaves the caller's buffer untouched; a null
    // pointer from the caller means that no text is wanted.
    if (tool.callback) {
        info.lpszText = reinterpret_cast<Char*>(-1);
    } else if (info.lpszText) {
        // The caller's buffer holds a tool tip's 80 characters.
        if constexpr (std::is_same_v<Char, wchar_t>) CopyTruncated(Utf8ToWide(tool.text), info.lpszText, kToolTipTextBuffer);
        else CopyTruncated(tool.text, info.lpszText, kToolTipTextBuffer);
    }
}

LRESULT ToolTip::AddTool(const Tool& tool)
{
    if (!IsWindow(ToolWindow(tool))) return FALSE;
    int existing = FindTool(tool.owner, tool.id);
    // Adding the same owner and ID again replaces the old tool, and the new one goes to the end of
    // the list, which changes its place in ToolAt's search and in TTM_ENUMTOOLSA.
    if (existing >= 0) RemoveTool(existing);
    tools_.push_back(tool);
    if (tool.flags & TTF_SUBCLASS) SetWindowSubclass(ToolWindow(tool), relay_.get());
    return TRUE;
}

void ToolTip::RemoveTool(int index)
{
    // Hide reads the entry and notifies its owner, so it has to run while the tool is still in the
    // list.
    if (index == shown_index_) Hide();
    const Tool& tool = tools_[static_cast<size_t>(index)];
    // Tools in one window share the same relay, so it stays attached while another TTF_SUBCLASS
    // tool there still needs it.
    bool other_uses = false;
    for (size_t i = 0; i < tools_.size(); ++i)
        if (static_cast<int>(i) != index && (tools_[i].flags & TTF_SUBCLASS) && ToolWindow(tools_[i]) == ToolWindow(tool))
            other_uses = true;
    if ((tool.flags & TTF_SUBCLASS) && !other_uses) RemoveWindowSubclass(ToolWindow(tool), relay_.get());
    tools_.erase(tools_.begin() + index);
    // Keeps the saved positions on the same tools after the erase. Removing index 2 turns a saved
    // 2 into -1 and a 5 into 4, and leaves a 1 alone.
    auto shift = [index](int& i) { if (i == index) i = -1; else if (i > index) --i; };
    shift(hover_index_);
    shift(shown_index_);
}

// Asks the owner for a callback tool's text, in the form the tool was added with.
std::string ToolTip::TextOf(int index)
{
    Tool& tool = tools_[static_cast<size_t>(index)];
    if (!tool.callback) return tool.text;
    if (!IsWindow(tool.owner)) return {};
    if (tool.wide) {
        NMTTDISPINFOW info{};
        info.hdr = NMHDR{hwnd(), tool.id, TTN_NEEDTEXTW};
        // The owner may fill szText or point lpszText at a string of its own. The built-in buffer
        // is read with a bound, while an owner's string is read up to its terminator; both are
        // copied before returning. An empty result means there is nothing to show.
        info.lpszText = info.szText;
        info.uFlags = tool.flags;
        info.lParam = tool.lparam;
        SendMessage(tool.owner, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
        if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACKW) return {};
        if (info.lpszText == info.szText) return ReadBoundedWide(info.szText, kToolTipTextBuffer);
        return WideToUtf8(info.lpszText);
    }
    NMTTDISPINFOA info{};
    info.hdr = NMHDR{hwnd(), tool.id, TTN_NEEDTEXTA};
    info.lpszText = info.szText;
    info.uFlags = tool.flags;
    info.lParam = tool.lparam;
    SendMessage(tool.owner, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACKA) return {};
    if (info.lpszText == info.szText) return ReadBounded(info.szText, kToolTipTextBuffer);
    return info.lpszText;
}

// ---- Showing and hiding ----

void ToolTip::ArmShowTimer(int index, UINT delay)
{
    // The index is recorded even when no timer starts, because OnRelay compares against it to tell
    // whether the pointer is still on the same tool.
    hover_index_ = index;
    if (index < 0 || !active_ || suppressed_) {
        KillTimer(hwnd(), kShowTimer);
        return;
    }
    // Setting a timer that is already running restarts it, so a new tool gets its full delay.
    SetTimer(hwnd(), kShowTimer, std::max<UINT>(delay, 1), nullptr);
}

void ToolTip::Show(int index)
{
    // Window timers repeat, so this one is stopped here to make it fire once per arming.
    KillTimer(hwnd(), kShowTimer);
    std::string text = TextOf(index);
    // active_ is tested after TextOf because the owner runs code while answering and may switch
    // the tip off.
    if (text.empty() || !active_) return;
    shown_index_ = index;
    // Paint draws from this copy, so a repaint does not ask the owner again.
    shown_text_ = text;
    HDC dc = GetDC(hwnd());
    RECT text_rc{0, 0, max_width_ > 0 ? max_width_ : 4096, 0};
    {
        // The inner scope puts the old font back before the DC is released. Font and wrapping
        // flags must match those in Paint, or the measured size will not fit the drawn text.
        ScopedSelect font_sel(dc, font());
        UINT format = DT_CALCRECT | ((style() & TTS_NOPREFIX) ? DT_NOPREFIX : 0u) |
                      (max_width_ > 0 ? DT_WORDBREAK : DT_SINGLELINE);
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &text_rc, format);
    }
    ReleaseDC(hwnd(), dc);
    // Paint insets the text by the same amounts, so the two must change together. With no margins,
    // a text of 100 by 13 pixels gives a window of 108 by 19.
    int width = RectWidth(text_rc) + 2 * (kTextPadding + 1) + margin_.left + margin_.right;
    int height = RectHeight(text_rc) + 2 * (kTextPadding - 1 + 1) + margin_.top + margin_.bottom;
    const Tool& tool = tools_[static_cast<size_t>(index)];
    POINT at;
    if (tool.flags & TTF_CENTERTIP) {
        RECT rc = tool.rect;
        if (tool.flags & TTF_IDISHWND) GetWindowRect(ToolWindow(tool), &rc);
        else MapWindowPoints(tool.owner, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        // Centred below the tool: edges at 100 and 140 with a tip 60 wide give a left edge of 90.
        at = POINT{(rc.left + rc.right - width) / 2, rc.bottom + 2};
    } else {
        GetCursorPos(&at);
        at.y += kPointerOffset;
    }
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // The inner max keeps the upper bound from falling below 0 for a tip wider than the screen,
    // since std::clamp needs ordered bounds.
    at.x = std::clamp<int>(at.x, 0, std::max(0, sw - width));
    // A tip that would run off the bottom goes above the pointer. With the pointer at 750, a
    // screen 768 high and a tip 19 high, y goes from 770 to 727, so the tip ends 4 pixels above
    // the pointer.
    if (at.y + height > sh) at.y = std::max(0, at.y - height - kPointerOffset - 4);
    SetWindowPos(hwnd(), HWND_TOPMOST, at.x, at.y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
    NMHDR hdr{hwnd(), tool.id, TTN_SHOW};
    SendMessage(tool.owner, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
    SetTimer(hwnd(), kPopTimer, std::max<UINT>(autopop_delay_, 1), nullptr);
    // The pointer can leave for a window that relays nothing, so its position is polled while the
    // tip is up.
    SetTimer(hwnd(), kLeaveTimer, kLeaveCheckInterval, nullptr);
}

void ToolTip::Hide()
{
    KillTimer(hwnd(), kPopTimer);
    KillTimer(hwnd(), kLeaveTimer);
    if (shown_index_ < 0) return;
    const Tool& tool = tools_[static_cast<size_t>(shown_index_)];
    // Cleared before the owner is notified, so a handler that hides the tip again finds nothing
    // shown and returns early.
    shown_index_ = -1;
    ShowWindow(hwnd(), SW_HIDE);
    NMHDR hdr{hwnd(), tool.id, TTN_POP};
    if (IsWindow(tool.owner)) SendMessage(tool.owner, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
}

void ToolTip::OnRelay(const MSG& msg)
{
    if (!IsMouseMessage(msg.message)) return;
    POINT screen = msg.pt;
    // Except for the wheel, the position is worked out from lParam and hwnd, so the sender's pt
    // matters just for wheel messages and those with no window.
    if (msg.message != WM_MOUSEWHEEL && msg.hwnd) {
        screen = POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        ClientToScreen(msg.hwnd, &screen);
    }
    int index = ToolAt(screen);
    if (IsButtonDown(msg.message)) {
        Hide();
        // Set before ArmShowTimer, which then records the tool but cancels the timer instead of
        // starting it. Later moves on the same tool return early below, so the tip stays away.
        suppressed_ = true;
        ArmShowTimer(index, 0);
        return;
    }
    // Moves within one tool leave the running timer alone, so the delay counts from the moment the
    // pointer entered.
    if (index == hover_index_) return;
    suppressed_ = false;
    // Read before Hide clears it: going straight from a shown tip to another tool uses the reshow
    // delay instead of the initial one.
    bool was_shown = shown_index_ >= 0;
    Hide();
    ArmShowTimer(index, was_shown ? reshow_delay_ : initial_delay_);
}

// ---- Painting and messages ----

void ToolTip::Paint()
{
    BufferedPaint paint(hwnd());
    HDC dc = paint.dc();
    if (!dc) return;
    RECT rc = paint.client();
    // The default is looked up at each paint, so a changed system colour is picked up without
    // storing it.
    COLORREF back = back_color_ == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : back_color_;
    COLORREF fore = text_color_ == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : text_color_;
    FillSolidRect(dc, rc, back);
    GdiObject<HBRUSH> frame(CreateSolidBrush(fore));
    FrameRect(dc, &rc, frame.get());
    ScopedSelect font_sel(dc, font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fore);
    RECT text_rc{rc.left + kTextPadding + 1 + margin_.left, rc.top + kTextPadding + margin_.top,
                 rc.right - kTextPadding - 1 - margin_.right, rc.bottom - kTextPadding - margin_.bottom};
    UINT format = ((style() & TTS_NOPREFIX) ? DT_NOPREFIX : 0u) | (max_width_ > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    DrawText(dc, shown_text_.c_str(), static_cast<int>(shown_text_.size()), &text_rc, format);
}

LRESULT ToolTip::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: Paint(); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;  // the tip never takes the pointer
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_TIMER:
        if (wp == kShowTimer) {
            // Checked again because the tool may have been removed since the timer was armed.
            if (hover_index_ >= 0 && active_ && !suppressed_) Show(hover_index_);
            else KillTimer(hwnd(), kShowTimer);
        } else if (wp == kPopTimer) {
            Hide();
            suppressed_ = true;  // no second show until the pointer moves to another tool
        } else if (wp == kLeaveTimer && shown_index_ >= 0) {
            POINT pt;
            GetCursorPos(&pt);
            if (!ToolContains(tools_[static_cast<size_t>(shown_index_)], pt)) {
                Hide();
                // Forgetting the tool makes a return to it count as a new arrival. The timeout
                // above keeps hover_index_, so moving about on the same tool does not bring the
                // tip back.
                hover_index_ = -1;
            }
        }
        return 0;
    case WM_DESTROY:
        for (const Tool& tool : tools_)
            if (tool.flags & TTF_SUBCLASS) RemoveWindowSubclass(ToolWindow(tool), relay_.get());
        // With the list empty, the destructor does not touch these windows a second time.
        tools_.clear();
        return 0;

    case TTM_ACTIVATE:
        active_ = wp != 0;
        if (!active_) {
            Hide();
            KillTimer(hwnd(), kShowTimer);
        }
        return 0;
    case TTM_SETDELAYTIME: {
        int value = static_cast<int>(lp);
        // A negative value asks for defaults based on the double-click time. If that is 500 ms,
        // TTDT_AUTOMATIC gives 500 ms initial, 5000 ms autopop and 100 ms reshow.
        UINT ms = value < 0 ? GetDoubleClickTime() : static_cast<UINT>(value);
        switch (wp) {
        case TTDT_AUTOMATIC: initial_delay_ = ms; autopop_delay_ = ms * 10; reshow_delay_ = ms / 5; break;
        case TTDT_INITIAL: initial_delay_ = ms; break;
        case TTDT_AUTOPOP: autopop_delay_ = value < 0 ? GetDoubleClickTime() * 10 : ms; break;
        case TTDT_RESHOW: reshow_delay_ = value < 0 ? GetDoubleClickTime() / 5 : ms; break;
        default: break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        switch (wp) {
        case TTDT_INITIAL: case TTDT_AUTOMATIC: return initial_delay_;
        case TTDT_AUTOPOP: return autopop_delay_;
        case TTDT_RESHOW: return reshow_delay_;
        default: return 0;
        }
    case TTM_ADDTOOLA:
    case TTM_ADDTOOLW: {
        if (!lp) return FALSE;
        Tool tool;
        if (msg == TTM_ADDTOOLW) ReadInfo(*reinterpret_cast<const TOOLINFOW*>(lp), true, tool);
        else ReadInfo(*reinterpret_cast<const TOOLINFOA*>(lp), false, tool);
        return AddTool(tool);
    }
    case TTM_DELTOOLA:
    case TTM_DELTOOLW:
    case TTM_NEWTOOLRECTA:
    case TTM_NEWTOOLRECTW:
    case TTM_SETTOOLINFOA:
    case TTM_SETTOOLINFOW:
    case TTM_UPDATETIPTEXTA:
    case TTM_UPDATETIPTEXTW: {
        if (!lp) return 0;
        bool wide = msg == TTM_DELTOOLW || msg == TTM_NEWTOOLRECTW || msg == TTM_SETTOOLINFOW || msg == TTM_UPDATETIPTEXTW;
        Tool given;
        // ReadInfo copies the text for each of these messages, even a delete, so lpszText must be
        // null, the callback marker or a readable string.
        if (wide) ReadInfo(*reinterpret_cast<const TOOLINFOW*>(lp), true, given);
        else ReadInfo(*reinterpret_cast<const TOOLINFOA*>(lp), false, given);
        int index = FindTool(given.owner, given.id);
        if (index < 0) return 0;
        Tool& tool = tools_[static_cast<size_t>(index)];
        if (msg == TTM_DELTOOLA || msg == TTM_DELTOOLW) {
            RemoveTool(index);
        } else if (msg == TTM_NEWTOOLRECTA || msg == TTM_NEWTOOLRECTW) {
            // A tip already on show stays where it is, and the leave check tests the new rectangle
            // from now on.
            tool.rect = given.rect;
        } else if (msg == TTM_SETTOOLINFOA || msg == TTM_SETTOOLINFOW) {
            tool = given;
        } else {
            tool.text = given.text;
            tool.callback = given.callback;
            if (index == shown_index_) {
                shown_text_ = TextOf(index);
                Invalidate();
            }
        }
        return 0;
    }
    case TTM_GETTOOLINFOA:
    case TTM_GETTOOLINFOW:
    case TTM_GETTEXTA:
    case TTM_GETTEXTW: {
        if (!lp) return FALSE;
        bool wide = msg == TTM_GETTOOLINFOW || msg == TTM_GETTEXTW;
        HWND owner = wide ? reinterpret_cast<TOOLINFOW*>(lp)->hwnd : reinterpret_cast<TOOLINFOA*>(lp)->hwnd;
        uintptr_t id = wide ? reinterpret_cast<TOOLINFOW*>(lp)->uId : reinterpret_cast<TOOLINFOA*>(lp)->uId;
        int index = FindTool(owner, id);
        if (index < 0) return FALSE;
        // Working on a copy lets the text requests fill in the owner's answer and clear the
        // callback flag, so WriteInfo copies real text while the stored tool goes on asking. The
        // tool info requests keep the marker.
        Tool shown = tools_[static_cast<size_t>(index)];
        if (msg == TTM_GETTEXTA || msg == TTM_GETTEXTW) {
            shown.text = TextOf(index);
            shown.callback = false;
        }
        if (wide) WriteInfo(shown, *reinterpret_cast<TOOLINFOW*>(lp));
        else WriteInfo(shown, *reinterpret_cast<TOOLINFOA*>(lp));
        return TRUE;
    }
    case TTM_GETTOOLCOUNT: return tool_count();
    case TTM_ENUMTOOLSA:
    case TTM_GETCURRENTTOOLA: {
        int index = msg == TTM_ENUMTOOLSA ? static_cast<int>(wp) : shown_index_;
        // With no tip on show, shown_index_ is -1 and fails here, so TTM_GETCURRENTTOOLA with a
        // null lParam simply tells whether one is up.
        if (index < 0 || index >= tool_count()) return FALSE;
        if (lp) WriteInfo(tools_[static_cast<size_t>(index)], *reinterpret_cast<TOOLINFOA*>(lp));
        return TRUE;
    }
    case TTM_HITTESTA: {
        auto* info = reinterpret_cast<TTHITTESTINFOA*>(lp);
        if (!info) return FALSE;
        POINT screen = info->pt;
        ClientToScreen(info->hwnd, &screen);
        for (size_t i = 0; i < tools_.size(); ++i) {
            const Tool& tool = tools_[i];
            // A rectangle tool is matched by owner and client point alone, whether or not the
            // window is visible or covered; a window tool goes through the stricter ToolContains.
            bool hit = (tool.flags & TTF_IDISHWND) ? ToolContains(tool, screen)
                                                   : tool.owner == info->hwnd && PtInRect(&tool.rect, info->pt);
            if (hit) {
                WriteInfo(tool, info->ti);
                return TRUE;
            }
        }
        return FALSE;
    }
    case TTM_RELAYEVENT:
        if (lp) OnRelay(*reinterpret_cast<const MSG*>(lp));
        return 0;
    case TTM_WINDOWFROMPOINT: {
        const auto* pt = reinterpret_cast<const POINT*>(lp);
        return pt ? reinterpret_cast<LRESULT>(WindowFromPoint(*pt)) : 0;
    }
    case TTM_POP: Hide(); return 0;
    case TTM_UPDATE:
        if (shown_index_ >= 0) {
            shown_text_ = TextOf(shown_index_);
            Invalidate();
        }
        return 0;
    // Zero or a negative width turns wrapping off, since Show and Paint both test for a value
    // above 0.
    case TTM_SETMAXTIPWIDTH: { int old = max_width_; max_width_ = static_cast<int>(lp); return old; }
    case TTM_GETMAXTIPWIDTH: return max_width_;
    case TTM_SETMARGIN: if (lp) margin_ = *reinterpret_cast<const RECT*>(lp); return 0;
    case TTM_GETMARGIN: if (lp) *reinterpret_cast<RECT*>(lp) = margin_; return 0;
    case TTM_SETTIPBKCOLOR: back_color_ = static_cast<COLORREF>(wp); Invalidate(); return 0;
    case TTM_SETTIPTEXTCOLOR: text_color_ = static_cast<COLORREF>(wp); Invalidate(); return 0;
    case TTM_GETTIPBKCOLOR: return back_color_ == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : back_color_;
    case TTM_GETTIPTEXTCOLOR: return text_color_ == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : text_color_;
    case TTM_TRACKACTIVATE:
    case TTM_TRACKPOSITION:
        return 0;  // tracking tips are not offered
    default:
        return ControlBase::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvp
