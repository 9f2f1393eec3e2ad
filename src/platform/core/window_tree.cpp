// Relations between windows, finding windows, and per-window data (styles, IDs, text).
#include <algorithm>
#include <cstring>

#include "platform/backend/backend.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/core/window_internal.h"

namespace qvp {

using detail::Rec;
using detail::WindowRecord;

namespace {

// The z-order list that holds r. The parent is looked up with FindAny, so one that is past
// WM_NCDESTROY but not yet freed still gives its list; null means the parent is gone.
const std::vector<HWND>* SiblingsOf(const WindowRecord* r)
{
    if (!r->topLevel()) {
        WindowRecord* p = Core().windows.FindAny(r->parent);
        return p ? &p->children : nullptr;
    }
    return &Core().topLevels;
}

// Walks depth first, each window before its own children. A false answer from the callback ends
// the whole walk, not just the current level.
bool EnumDescendants(const WindowRecord* r, const std::function<BOOL(HWND)>& callback)
{
    const std::vector<HWND> children = r->children;  // the callback may change the tree
    for (HWND c : children) {
        WindowRecord* cr = Rec(c);
        if (!cr) continue;
        if (!callback(c)) return false;
        // The callback may have destroyed c, so its record is looked up again before going down
        // into it.
        if ((cr = Rec(c)) && !EnumDescendants(cr, callback)) return false;
    }
    return true;
}

bool ContainsPoint(const WindowRecord* r, POINT inParent) { return PtInRect(&r->windowRect, inParent); }

}  // namespace

HWND GetDesktopWindow() { return Core().desktop; }

HWND GetParent(HWND hwnd)
{
    WindowRecord* r = Rec(hwnd);
    if (!r) return nullptr;
    return r->topLevel() ? r->owner : r->parent;
}

HWND SetParent(HWND child, HWND newParent)
{
    WindowRecord* r = Rec(child);
    if (!r || r->topLevel() || child == Core().desktop) return nullptr;  // only children move here
    WindowRecord* np = Rec(newParent);
    // Putting a window under itself or one of its descendants would close the parent chain into a
    // loop, which a walk such as the one in IsChild would never leave.
    if (!np || np == r || IsChild(child, newParent)) return nullptr;
    const HWND old = r->parent;
    // The old area and the old top-level window are taken while r still hangs under its old
    // parent; ExposeArea needs them after the links have changed.
    const RECT before = detail::VisibleRectInTop(r, false);
    WindowRecord* oldTop = detail::TopLevelOf(r);
    if (WindowRecord* op = Core().windows.FindAny(old)) {
        op->children.erase(std::remove(op->children.begin(), op->children.end(), child), op->children.end());
    }
    // windowRect is not touched, so the child keeps the same offset, now measured in the new
    // parent's client area.
    r->parent = newParent;
    np->children.insert(np->children.begin(), child);  // on top of its new siblings
    detail::ExposeArea(oldTop, before);
    detail::InvalidateTree(r);
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    WindowRecord* r = Rec(hwnd);
    if (!r) return nullptr;
    if (relation == GW_CHILD) return r->children.empty() ? nullptr : r->children.front();
    if (relation == GW_OWNER) return r->topLevel() ? r->owner : nullptr;
    // The first visible and enabled top-level window owned directly by hwnd; windows owned through
    // another window do not count.
    if (relation == GW_ENABLEDPOPUP) {
        for (HWND t : Core().topLevels) {
            WindowRecord* o = Rec(t);
            if (o && o->owner == hwnd && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return t;
        }
        return nullptr;
    }
    const std::vector<HWND>* sib = SiblingsOf(r);
    if (!sib || sib->empty()) return nullptr;
    // For siblings A, B, C the next of A is B, while the previous of A and the next of C are null.
    // The end checks below also cover a window that is missing from the list.
    auto it = std::find(sib->begin(), sib->end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST: return sib->front();
    case GW_HWNDLAST: return sib->back();
    case GW_HWNDNEXT: return (it == sib->end() || it + 1 == sib->end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sib->end() || it == sib->begin()) ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || hwnd == Core().desktop) return nullptr;
    switch (flags) {
    // A top-level window answers the desktop here even when it has an owner, whereas GetParent
    // answers the owner.
    case GA_PARENT: return r->topLevel() ? Core().desktop : r->parent;
    case GA_ROOT: return detail::TopLevelOf(r)->hwnd;
    case GA_ROOTOWNER: {
        // Climbs from owner to owner. If dialog D2 is owned by D1 and D1 by frame F, GA_ROOT of a
        // control in D2 is D2, and this gives F.
        WindowRecord* t = detail::TopLevelOf(r);
        while (WindowRecord* o = Rec(t->owner)) t = o;
        return t->hwnd;
    }
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND parent)
{
    if (!parent || parent == Core().desktop) return Core().topLevels.empty() ? nullptr : Core().topLevels.front();
    return GetWindow(parent, GW_CHILD);
}

// True for indirect children too. A window is not its own child, and the walk stops at the first
// top-level window, so ownership does not count.
BOOL IsChild(HWND parent, HWND hwnd)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || !Rec(parent)) return FALSE;
    while (r && !r->topLevel()) {
        if (r->parent == parent) return TRUE;
        r = Rec(r->parent);
    }
    return FALSE;
}

// Searches direct children only. When several share an ID, the topmost in z-order wins.
HWND GetDlgItem(HWND parent, int id)
{
    WindowRecord* p = Rec(parent);
    if (!p) return nullptr;
    for (HWND c : p->children) {
        WindowRecord* cr = Rec(c);
        if (cr && cr->id == id) return c;
    }
    return nullptr;
}

// 0 may be a real ID as well as the answer for a top-level or unknown window.
int GetDlgCtrlID(HWND hwnd)
{
    WindowRecord* r = Rec(hwnd);
    return r && !r->topLevel() ? static_cast<int>(r->id) : 0;
}

BOOL EnumChildWindows(HWND parent, const std::function<BOOL(HWND)>& callback)
{
    WindowRecord* p = Rec(parent);
    if (!p || !callback) return FALSE;
    return EnumDescendants(p, callback) ? TRUE : FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp)
{
    if (!proc) return FALSE;
    return EnumChildWindows(parent, [&](HWND h) { return proc(h, lp); });
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lp)
{
    if (!proc) return FALSE;
    // Works on a copy because proc may create or destroy windows. Those destroyed meanwhile are
    // skipped, and new ones are not visited.
    const std::vector<HWND> tops = Core().topLevels;
    for (HWND t : tops) {
        if (Rec(t) && !proc(t, lp)) return FALSE;
    }
    return TRUE;
}

// Null means the point lies outside the client area, and parent itself means that no child was
// hit. Only direct children are tested. The desktop is exempt from the area check.
HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT flags)
{
    WindowRecord* p = Rec(parent);
    if (!p) return nullptr;
    const RECT area = detail::ClientRectOf(p);
    if (!PtInRect(&area, client) && parent != Core().desktop) return nullptr;
    // The list runs topmost first, so the first match is the one in front. A child skipped by a
    // flag lets the point through to the siblings beneath it.
    for (HWND c : p->children) {
        WindowRecord* cr = Rec(c);
        if (!cr || !ContainsPoint(cr, client)) continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(cr->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (cr->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (cr->exStyle & WS_EX_TRANSPARENT)) continue;
        return c;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) { return ChildWindowFromPointEx(parent, client, CWP_ALL); }

HWND WindowFromPoint(POINT screen)
{
    for (HWND t : Core().topLevels) {
        WindowRecord* r = Rec(t);
        if (!r || !(r->style & WS_VISIBLE) || !PtInRect(&r->windowRect, screen)) continue;
        HWND found = t;
        // Goes down one level per round until the answer is the window itself, meaning no visible
        // child lies under the point. The point is converted afresh from screen coordinates each
        // time, as every level has its own client origin. Disabled windows are found too.
        for (;;) {
            POINT pt = screen;
            ScreenToClient(found, &pt);
            HWND c = ChildWindowFromPointEx(found, pt, CWP_SKIPINVISIBLE);
            if (!c || c == found) break;
            found = c;
        }
        return found;
    }
    return nullptr;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    WindowRecord* r = Rec(hwnd);
    if (!r) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(r->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(r->exStyle);
    case GWLP_ID: return r->id;
    case GWLP_USERDATA: return r->userData;
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(r->topLevel() ? r->owner : r->parent);
    default: break;
    }
    // Other indexes are byte offsets into the extra slots. With an 8-byte LONG_PTR, 16 reads slot
    // 2, while 12 is misaligned and answers 0.
    if (index < 0 || index % static_cast<int>(sizeof(LONG_PTR)) != 0) return 0;
    const size_t slot = static_cast<size_t>(index) / sizeof(LONG_PTR);
    return slot < r->extra.size() ? r->extra[slot] : 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    WindowRecord* r = Rec(hwnd);
    if (!r) return 0;
    const LONG_PTR previous = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        // As conventional: the bits change at once (WS_VISIBLE too, without a redraw), with
        // WM_STYLECHANGING/WM_STYLECHANGED around; a frame change needs SWP_FRAMECHANGED.
        STYLESTRUCT ss{static_cast<DWORD>(previous), static_cast<DWORD>(value)};
        // Either handler may destroy the window. The guard keeps the record allocated, so
        // r->destroyed can still be read after the call.
        BusyGuard keep(r);
        detail::CallHandler(r, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        if (r->destroyed) return previous;
        // WM_STYLECHANGING receives ss by address, so a handler may alter styleNew; what it leaves
        // there is what gets stored.
        if (index == GWL_EXSTYLE) {
            r->exStyle = ss.styleNew;
        } else {
            const bool wasVisible = (r->style & WS_VISIBLE) != 0;
            // A top-level window cannot lose WS_CLIPSIBLINGS. topLevel() still reads the old style
            // here, since the new one is assigned afterwards.
            r->style = ss.styleNew | (r->topLevel() ? WS_CLIPSIBLINGS : 0);
            const bool visible = (r->style & WS_VISIBLE) != 0;
            if (r->topLevel() && r->surface && visible != wasVisible) CurrentBackend().ShowNativeWindow(hwnd, visible);
        }
        detail::CallHandler(r, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        return previous;
    }
    case GWLP_ID: r->id = value; return previous;
    case GWLP_USERDATA: r->userData = value; return previous;
    // Changes the owner of top-level windows only; for a child nothing changes, and SetParent is
    // the call that moves it. A child window given as owner is replaced by its top-level window,
    // and an unknown handle clears the owner.
    case GWLP_HWNDPARENT:
        if (r->topLevel()) {
            WindowRecord* o = Rec(reinterpret_cast<HWND>(value));
            r->owner = o ? detail::TopLevelOf(o)->hwnd : nullptr;
        }
        return previous;
    default: break;
    }
    if (index < 0 || index % static_cast<int>(sizeof(LONG_PTR)) != 0) return 0;
    const size_t slot = static_cast<size_t>(index) / sizeof(LONG_PTR);
    if (slot >= r->extra.size()) return 0;
    r->extra[slot] = value;
    return previous;
}

BOOL SetWindowText(HWND hwnd, const char* text)
{
    if (!Rec(hwnd)) return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0) return 0;
    // Cleared first, so the caller gets a terminated string even when the handle is stale or the
    // handler writes nothing.
    buffer[0] = '\0';
    if (!Rec(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    if (!Rec(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowTextString(HWND hwnd)
{
    const int n = GetWindowTextLength(hwnd);
    if (n <= 0) return {};
    // One byte more than the length, for the terminator. A length of 5 allocates 6 bytes and
    // passes 6 as the buffer size; the count actually copied then sets the final length, as the
    // text may have changed between the two messages.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    const int got = GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(std::max(got, 0)));
    return s;
}

}  // namespace qvp
