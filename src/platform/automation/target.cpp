// Targets of the automation driver and the queries built on them.
#include <cstring>
#include <strings.h>

#include "platform/automation/driver_state.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/system/beep.h"
#include "platform/system/cursor.h"
#include "qvplatform/qvp_automation.h"

namespace qvp::automation {
namespace {

// The zeroed buffer makes a failed call come out as an empty name; a class name longer than 127
// characters is cut to fit.
std::string ClassOf(HWND h)
{
    char name[128] = {0};
    GetClassName(h, name, sizeof name);
    return name;
}

// Top-level windows, topmost first, visible ones before hidden ones.
std::vector<HWND> Roots()
{
    std::vector<HWND> all, visible, hidden;
    EnumWindows([](HWND h, LPARAM lp) {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&all));
    // Splitting in enumeration order keeps the stacking order inside both groups, which Search
    // relies on when it takes the first root that matches.
    for (HWND h : all) (IsWindowVisible(h) ? visible : hidden).push_back(h);
    visible.insert(visible.end(), hidden.begin(), hidden.end());
    return visible;
}

// Counts the parent steps from h up to root: 0 for root itself, 1 for a direct child, 2 for a
// grandchild. The walk also ends when the parent chain runs out, so it terminates even if root is
// not an ancestor.
int DepthBelow(HWND root, HWND h)
{
    int depth = 0;
    for (HWND w = h; w && w != root; w = GetParent(w)) ++depth;
    return depth;
}

// The matching window at or below the roots: in the topmost root that has one, the
// shallowest match (a dialog's own control before a same-numbered child of a control),
// visible ones before hidden ones.
template <class Match>
HWND Search(const std::vector<HWND>& roots, bool includeRoots, Match match)
{
    HWND fallback = nullptr;
    for (HWND root : roots) {
        if (includeRoots && match(root)) {
            // A visible root wins over its own descendants; a hidden one is only remembered, and
            // the search goes on.
            if (IsWindowVisible(root)) return root;
            if (!fallback) fallback = root;
        }
        // Starts afresh for each root, so a deep visible match in an upper window still beats a
        // shallow one in a window further down.
        HWND best = nullptr;
        int bestDepth = 0;
        EnumChildWindows(root, [&](HWND c) {
            if (!match(c)) return TRUE;
            if (!IsWindowVisible(c)) {
                if (!fallback) fallback = c;
                return TRUE;
            }
            const int depth = DepthBelow(root, c);
            // The strict comparison keeps the first of equally deep matches: with depths 2, 1, 1
            // in enumeration order, the second window is chosen.
            if (!best || depth < bestDepth) {
                best = c;
                bestDepth = depth;
            }
            return TRUE;
        });
        if (best) return best;
    }
    // Reached only when no root had a visible match. This is the first hidden match met, whatever
    // its depth.
    return fallback;
}

HWND ActiveDialogWindow()
{
    HWND active = GetActiveWindow();
    // An active window that is disabled, as the owner of an open modal dialog is, gets passed over
    // in favour of the topmost visible window that accepts input.
    if (active && IsWindowVisible(active) && IsWindowEnabled(active)) return active;
    for (HWND h : Roots()) {
        if (IsWindowVisible(h) && IsWindowEnabled(h)) return h;
    }
    return nullptr;
}

}  // namespace

Target::Target(int controlId) : kind_(Kind::Id), id_(controlId) {}
Target Target::Id(int controlId) { return Target(controlId); }

Target Target::Class(std::string className)
{
    Target t;
    t.kind_ = Kind::Class;
    t.name_ = std::move(className);
    return t;
}

Target Target::Caption(std::string caption)
{
    Target t;
    t.kind_ = Kind::Caption;
    t.name_ = std::move(caption);
    return t;
}

Target Target::Window(QVHWND hwnd)
{
    Target t;
    t.kind_ = Kind::Handle;
    t.hwnd_ = hwnd;
    return t;
}

Target Target::ActiveDialog()
{
    Target t;
    t.kind_ = Kind::Active;
    return t;
}

Target Target::within(Target parent) const
{
    // Works on a copy, so the target it is called on stays unchanged and can be reused. The parent
    // is shared and const, so copies of the result can point to the same one. A second call
    // replaces the parent and does not add to it.
    Target t = *this;
    t.parent_ = std::make_shared<const Target>(std::move(parent));
    return t;
}

Target Target::at(int x, int y) const
{
    Target t = *this;
    // A separate flag, because (0, 0) is a legitimate point. The point is in client coordinates
    // and matters to screenPoint and describe; find ignores it.
    t.hasPoint_ = true;
    t.x_ = x;
    t.y_ = y;
    return t;
}

// Resolves the target anew on each call, so the result follows windows that open, close or
// restack. The parent chain is resolved first, outermost ancestor before the rest, and one
// unresolved parent makes the whole target null; the search never widens to the whole screen
// instead.
QVHWND Target::find() const
{
    std::vector<HWND> roots;
    if (parent_) {
        HWND p = parent_->find();
        if (!p) return nullptr;
        roots.push_back(p);
    } else {
        roots = Roots();
    }
    // With a parent the search is strictly below it: the parent itself is no answer, even if its
    // class or caption matches.
    const bool includeRoots = !parent_;
    switch (kind_) {
    // A handle or the active dialog is not looked up among the roots; a parent, if given, only has
    // to resolve.
    case Kind::Handle: return IsWindow(hwnd_) ? hwnd_ : nullptr;
    case Kind::Active: return ActiveDialogWindow();
    case Kind::Id:
        return Search(roots, false, [this](HWND h) {
            // The style test comes first because only child windows have a control ID; for other
            // windows that slot holds the menu.
            return (GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD) && GetDlgCtrlID(h) == id_;
        });
    case Kind::Class:
        // Class names match without regard to case, as window classes do, while captions below
        // must match exactly. Both compare the whole string, not a part.
        return Search(roots, includeRoots, [this](HWND h) { return strcasecmp(ClassOf(h).c_str(), name_.c_str()) == 0; });
    case Kind::Caption:
        return Search(roots, includeRoots, [this](HWND h) { return GetWindowTextString(h) == name_; });
    }
    return nullptr;
}

// Gives the chosen client point, or the middle of the client area, in screen coordinates: an 81 by
// 21 client area without a point yields client (40, 10) before the conversion. A target that is
// not found gives (0, 0), which is also a real screen position, so the result alone does not tell
// a miss.
QVPOINT Target::screenPoint() const
{
    HWND h = find();
    POINT p{0, 0};
    if (!h) return p;
    RECT rc{};
    GetClientRect(h, &rc);
    p = hasPoint_ ? POINT{x_, y_} : POINT{RectWidth(rc) / 2, RectHeight(rc) / 2};
    ClientToScreen(h, &p);
    return p;
}

std::string Target::describe() const
{
    std::string d;
    switch (kind_) {
    case Kind::Id: d = "control ID " + std::to_string(id_); break;
    case Kind::Class: d = "window of class \"" + name_ + "\""; break;
    case Kind::Caption: d = "window \"" + name_ + "\""; break;
    case Kind::Handle: d = "window handle " + std::to_string(reinterpret_cast<uintptr_t>(hwnd_)); break;
    case Kind::Active: d = "the active dialog"; break;
    }
    if (hasPoint_) d += " at (" + std::to_string(x_) + ", " + std::to_string(y_) + ")";
    // Recurses outwards through the parents: ID 5 at (3, 4) within the caption Setup reads:
    // control ID 5 at (3, 4) within window "Setup".
    if (parent_) d += " within " + parent_->describe();
    return d;
}

QVHWND FindWindow(const Target& target) { return target.find(); }
QVHWND FindById(int controlId) { return Target::Id(controlId).find(); }
QVHWND FindByClass(const std::string& className) { return Target::Class(className).find(); }
QVHWND FindByCaption(const std::string& caption) { return Target::Caption(caption).find(); }

std::string Text(const Target& target)
{
    HWND h = target.find();
    // A missing window and an empty text look the same to the caller.
    return h ? GetWindowTextString(h) : std::string();
}

int CheckState(const Target& target)
{
    HWND h = target.find();
    // -1 is kept for a missing window, apart from the button's own answers: 0 unchecked, 1
    // checked, 2 indeterminate.
    return h ? static_cast<int>(SendMessage(h, BM_GETCHECK, 0, 0)) : -1;
}

bool IsEnabled(const Target& target)
{
    HWND h = target.find();
    return h && IsWindowEnabled(h);
}

bool IsVisible(const Target& target)
{
    HWND h = target.find();
    return h && IsWindowVisible(h);
}

QVRECT Rect(const Target& target)
{
    RECT r{0, 0, 0, 0};
    // The whole window with its frame, in screen coordinates; a missing window leaves the
    // rectangle empty.
    if (HWND h = target.find()) GetWindowRect(h, &r);
    return r;
}

QVHWND Focus() { return GetFocus(); }
QVHCURSOR CurrentCursor() { return GetCursor(); }

size_t BeepCount()
{
    const size_t all = RecordedBeeps().size();
    const RunState* run = CurrentRun();
    // Counts from the start of the current run: 5 recorded with 3 at the start gives 2. If the
    // record is now shorter than it was at the start, the unsigned subtraction would wrap, so
    // everything recorded counts instead, as it does without a run.
    return run && all >= run->beepsAtStart ? all - run->beepsAtStart : all;
}

std::vector<unsigned> Beeps()
{
    const std::vector<UINT>& all = RecordedBeeps();
    const RunState* run = CurrentRun();
    // Must follow the same rule as BeepCount, so that the length of this list equals that count.
    const size_t from = run && all.size() >= run->beepsAtStart ? run->beepsAtStart : 0;
    return std::vector<unsigned>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
}

}  // namespace qvp::automation
