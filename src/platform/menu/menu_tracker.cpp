/*
 * Shows a menu as a stack of popup windows and runs a modal loop until a command is chosen or the
 * menu is dismissed. TrackPopupMenuEx creates the tracker and publishes it in g_active, through
 * which the other public functions reach the running menu. Run opens the first level, takes the
 * mouse capture and feeds input through HandleMessage to the mouse, key and character handlers.
 * These move the highlight and push or pop levels, and end the run through Choose or Dismiss. The
 * owner window is notified along the way unless TPM_NONOTIFY is set, and its handlers may change
 * menus while the tracker is running.
 */
#include "platform/menu/menu_tracker.h"

#include <algorithm>
#include <functional>
#include <cctype>
#include <memory>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/menu/menu.h"
#include "platform/menu/popup_menu_window.h"
#include "platform/system/metrics.h"
#include "qvplatform/qvp_automation.h"

#include <cstdio>

namespace qvp {

namespace {

bool IsMouseMessage(UINT msg) {
  return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
}

// Client mouse messages as their client twins; non-client ones carry screen points.
UINT ClientMouseMessage(UINT msg) {
  // The two message ranges run in the same order, so one offset maps them: WM_NCLBUTTONDOWN
  // (0x00A1) becomes 0x00A1 - 0x00A0 + 0x0200 = 0x0201, WM_LBUTTONDOWN.
  return (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) ? msg - WM_NCMOUSEMOVE + WM_MOUSEMOVE : msg;
}

// State of one run; done_ is never reset, so each run needs a new object. levels_[0] shows the
// root menu and each later entry shows a submenu of the one before it.
class MenuTracker {
 public:
  MenuTracker(HMENU root, UINT flags, HWND owner) : root_(root), flags_(flags), owner_(owner) {}

  // Runs the menu; answers the chosen command or 0.
  UINT Run(POINT at, std::function<void()> onIdle) {
    const bool notify = !(flags_ & TPM_NONOTIFY);
    if (notify) {
      SendMessage(owner_, WM_ENTERMENULOOP, TRUE, 0);
      SendMessage(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(root_), 0);
    }
    if (OpenTopLevel(at)) {
      HWND previousCapture = GetCapture();
      // With the capture on the first level, mouse input outside the menu's windows arrives here
      // too, which lets a click elsewhere dismiss the menu.
      SetCapture(levels_[0]->hwnd());
      levels_[0]->SetIdleHandler(onIdle);
      // This call may already choose a command; done_ is then set before the loop starts.
      onIdle();  // as it shows, then whenever its loop goes idle
      ModalLoopOptions options;
      options.owner = levels_[0]->hwnd();  // WM_ENTERIDLE before each wait: onIdle
      // The loop must also end when the owner or the first level's window has been destroyed,
      // since no input could finish the menu properly then.
      options.done = [this] { return done_ || !IsWindow(owner_) || levels_.empty() || !IsWindow(levels_[0]->hwnd()); };
      options.preTranslate = [this](MSG& m) { return HandleMessage(m); };
      if (RunModalLoop(options) != 1 && !done_) chosen_ = 0;  // quit or starved: dismissed
      // A capture that something else has taken in the meantime is left alone.
      if (GetCapture() == (levels_.empty() ? nullptr : levels_[0]->hwnd())) ReleaseCapture();
      if (previousCapture && IsWindow(previousCapture)) SetCapture(previousCapture);
    }
    // The levels go before the closing messages, so the owner's handlers see a depth of 0.
    // g_active is still set at that point, so a handler that tries to track another menu gets 0.
    levels_.clear();
    if (notify && IsWindow(owner_)) {
      SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);  // the menu closed
      SendMessage(owner_, WM_EXITMENULOOP, TRUE, 0);
    }
    return done_ ? chosen_ : 0;
  }

  HMENU root() const { return root_; }
  int depth() const { return static_cast<int>(levels_.size()); }
  // Answers null for any depth out of range, so callers can pass depth() - 1 or -1 without
  // checking first.
  PopupMenuWindow* level(int d) const { return d >= 0 && d < depth() ? levels_[static_cast<size_t>(d)].get() : nullptr; }
  void Choose(UINT id) {
    chosen_ = id;
    Finish();
  }
  void Dismiss() {
    chosen_ = 0;
    Finish();
  }

 private:
  // Ends the loop; a message wakes it when the end came from outside its own input.
  void Finish() {
    done_ = true;
    if (!levels_.empty()) PostMessage(levels_[0]->hwnd(), WM_NULL, 0, 0);
  }

  // Looks the menu up afresh on each call, because the owner may have changed or destroyed it
  // since. An index of -1, meaning no item, gives null.
  static const MenuItem* ItemAt(HMENU menu, int index) {
    const Menu* m = LookupMenu(menu);
    if (m == nullptr || index < 0 || static_cast<size_t>(index) >= m->Items().size()) return nullptr;
    return &m->Items()[static_cast<size_t>(index)];
  }

  static SIZE Screen() { return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

  bool OpenTopLevel(POINT at) {
    // Sent before the window is constructed, so that items the owner adds or changes in its
    // handler are part of the layout.
    if (!(flags_ & TPM_NONOTIFY)) SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(root_), MAKELPARAM(0, FALSE));
    auto window = std::make_unique<PopupMenuWindow>(root_);
    const SIZE size = window->layout().size;
    // An empty menu is not shown. Run then skips the loop but still sends the closing messages.
    if (window->layout().items.empty()) return false;
    POINT p = at;
    if (flags_ & TPM_CENTERALIGN) p.x -= size.cx / 2;
    else if (flags_ & TPM_RIGHTALIGN) p.x -= size.cx;
    if (flags_ & TPM_VCENTERALIGN) p.y -= size.cy / 2;
    else if (flags_ & TPM_BOTTOMALIGN) p.y -= size.cy;
    // Kept on the screen: a menu that would leave it at the bottom opens upward from y.
    const SIZE screen = Screen();
    // On a screen 768 high, a menu 200 high at y = 700 would end at 900, so it moves to y = 500
    // and ends where it was asked to begin.
    if (p.y + size.cy > screen.cy && !(flags_ & (TPM_VCENTERALIGN | TPM_BOTTOMALIGN))) p.y = at.y - size.cy;
    // std::clamp needs its lower bound not above the upper one; the max with 0 ensures that for a
    // menu larger than the screen, which then starts at 0.
    p.x = std::clamp<int>(p.x, 0, std::max<int>(0, screen.cx - size.cx));
    p.y = std::clamp<int>(p.y, 0, std::max<int>(0, screen.cy - size.cy));
    return Show(std::move(window), p);
  }

  // SW_SHOWNA shows the window without activating it. A level joins the stack only once its window
  // has been created.
  bool Show(std::unique_ptr<PopupMenuWindow> window, POINT p) {
    if (!window->Create(owner_, p)) return false;
    ShowWindow(window->hwnd(), SW_SHOWNA);
    levels_.push_back(std::move(window));
    return true;
  }

  // Opens the submenu of level d's hot item beside it.
  void OpenSubmenu(int d, bool selectFirst) {
    PopupMenuWindow* parent = level(d);
    if (parent == nullptr) return;
    const int index = parent->hot();
    const MenuItem* item = ItemAt(parent->menu(), index);
    if (item == nullptr || !item->IsPopup() || !item->IsEnabled()) return;
    // Copied out because the owner's handler for the message below may edit the parent menu and
    // leave item dangling.
    const HMENU sub = item->submenu;
    // Clearing the deeper levels first guarantees that the new window becomes level d + 1.
    CloseLevelsAbove(d);
    if (!(flags_ & TPM_NONOTIFY)) SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(index, FALSE));
    if (done_ || LookupMenu(sub) == nullptr || level(d) != parent) return;  // the owner changed things meanwhile
    auto window = std::make_unique<PopupMenuWindow>(sub);
    if (window->layout().items.empty()) return;
    const SIZE size = window->layout().size;
    const SIZE screen = Screen();
    RECT parentRect{};
    GetWindowRect(parent->hwnd(), &parentRect);
    const RECT itemRect = parent->ItemScreenRect(index);
    // Overlaps the parent's right edge by kFrame and starts kFrame above the item. If it would
    // cross the right screen edge, it flips to the parent's left side with the same overlap.
    POINT p{parentRect.right - PopupMenuWindow::kFrame, itemRect.top - PopupMenuWindow::kFrame};
    if (p.x + size.cx > screen.cx) p.x = parentRect.left - size.cx + PopupMenuWindow::kFrame;
    p.x = std::clamp<int>(p.x, 0, std::max<int>(0, screen.cx - size.cx));
    p.y = std::clamp<int>(p.y, 0, std::max<int>(0, screen.cy - size.cy));
    if (!Show(std::move(window), p)) return;
    // Used when the keyboard opens a submenu; a submenu opened by the pointer starts with nothing
    // highlighted, which KeyboardLevel depends on.
    if (selectFirst) SetHot(d + 1, Step(d + 1, -1, +1));
  }

  void CloseLevelsAbove(int d) {
    while (depth() > d + 1) levels_.pop_back();
  }

  void SetHot(int d, int index) {
    PopupMenuWindow* lv = level(d);
    // An unchanged highlight returns early, so WM_MENUSELECT is sent once per change and not for
    // every mouse move. Clearing to -1 repaints nothing further down: it finds no item and sends
    // no message.
    if (lv == nullptr || lv->hot() == index) return;
    lv->SetHot(index);
    if (flags_ & TPM_NONOTIFY) return;
    const MenuItem* item = ItemAt(lv->menu(), index);
    if (item == nullptr) return;
    // A popup has no command ID, so it is reported by its position.
    const UINT idOrPos = item->IsPopup() ? static_cast<UINT>(index) : item->id;
    SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(idOrPos, (item->flags & 0xFFFF) | MF_HILITE),
                reinterpret_cast<LPARAM>(lv->menu()));
  }

  // The next item from `from` in direction dir, wrapping and skipping separators; -1 if none.
  int Step(int d, int from, int dir) const {
    const PopupMenuWindow* lv = level(d);
    const Menu* m = lv ? LookupMenu(lv->menu()) : nullptr;
    if (m == nullptr || m->Items().empty()) return -1;
    const int n = static_cast<int>(m->Items().size());
    // With no starting item the scan begins just outside the list: going down from -1 reaches 0
    // first, going up from n reaches n - 1.
    int i = from < 0 ? (dir > 0 ? -1 : n) : from;
    for (int k = 0; k < n; ++k) {
      // Adding n before the second remainder keeps the index non-negative: with n = 4, going up
      // from 0 gives (-1 + 4) % 4 = 3. After n steps the scan is back at its start, so a lone
      // selectable item yields itself. Disabled items are not skipped.
      i = ((i + dir) % n + n) % n;
      if (!m->Items()[static_cast<size_t>(i)].IsSeparator()) return i;
    }
    return -1;
  }

  // Enter or a mnemonic on an item: open a submenu or choose a command.
  void Activate(int d, int index) {
    const PopupMenuWindow* lv = level(d);
    const MenuItem* item = lv ? ItemAt(lv->menu(), index) : nullptr;
    // A disabled item does nothing and the menu stays open.
    if (item == nullptr || !item->IsEnabled()) return;
    if (item->IsPopup()) OpenSubmenu(d, true);
    else if (!item->IsSeparator()) Choose(item->id);
  }

  int DepthAt(POINT screen) const {
    // Searched from the deepest level because a submenu overlaps its parent, and the point then
    // belongs to the submenu.
    for (int d = depth() - 1; d >= 0; --d) {
      RECT r{};
      if (GetWindowRect(levels_[static_cast<size_t>(d)]->hwnd(), &r) && PtInRect(&r, screen)) return d;
    }
    return -1;
  }

  bool HandleMessage(MSG& m) {
    if (IsMouseMessage(m.message)) {
      POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
      // Client messages carry coordinates relative to their own window, so they are converted to
      // screen points, the form all hit testing here uses.
      if (m.message < WM_NCMOUSEMOVE || m.message > WM_NCMBUTTONDBLCLK) ClientToScreen(m.hwnd, &p);
      OnMouse(ClientMouseMessage(m.message), p);
      return true;
    }
    switch (m.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // Posts the WM_CHAR or WM_SYSCHAR that later reaches OnChar; without it mnemonics would
        // not work.
        TranslateMessage(&m);
        OnKey(static_cast<int>(m.wParam));
        return true;
      case WM_CHAR:
      case WM_SYSCHAR:
        OnChar(static_cast<char32_t>(m.wParam));
        return true;
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_DEADCHAR:
        return true;
      default:
        return false;
    }
  }

  void OnMouse(UINT msg, POINT p) {
    const int d = DepthAt(p);
    PopupMenuWindow* lv = level(d);
    const int index = lv ? lv->ItemFromScreenPoint(p) : -1;
    const MenuItem* item = lv ? ItemAt(lv->menu(), index) : nullptr;
    switch (msg) {
      case WM_MOUSEMOVE:
        if (lv == nullptr) {
          // Outside: the deepest level drops its highlight unless it leads to an open submenu.
          SetHot(depth() - 1, -1);
          return;
        }
        if (index < 0) return;
        if (lv->hot() != index) {
          CloseLevelsAbove(d);
          SetHot(d, index);
          if (item && item->IsPopup()) OpenSubmenu(d, false);
        } else {
          // The pointer is still on the highlighted item: its own submenu stays and only deeper
          // ones close. With 4 levels and d = 1, min(2, 3) keeps levels 0 to 2. The submenu's
          // highlight is then cleared, which hands the keyboard back to level d.
          CloseLevelsAbove(std::min(d + 1, depth() - 1));
          if (depth() > d + 1) SetHot(d + 1, -1);
          else if (item && item->IsPopup()) OpenSubmenu(d, false);
        }
        return;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK:
        // Any button pressed outside every level dismisses the menu, whether or not
        // TPM_RIGHTBUTTON is set.
        if (lv == nullptr) {
          Dismiss();
          return;
        }
        if (index >= 0 && lv->hot() != index) {
          CloseLevelsAbove(d);
          SetHot(d, index);
        }
        // Opens only when nothing is open above this level, so pressing on a popup whose submenu
        // already shows leaves it in place.
        if (item && item->IsPopup() && depth() == d + 1) OpenSubmenu(d, false);
        return;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
        if (msg == WM_RBUTTONUP && !(flags_ & TPM_RIGHTBUTTON)) return;
        // Commands are chosen on release, and no earlier press is required, so press, drag and
        // release works. A release elsewhere changes nothing.
        if (item && !item->IsPopup() && !item->IsSeparator() && item->IsEnabled()) Choose(item->id);
        return;
      default:
        return;
    }
  }

  // The level the keyboard works in: the deepest one, unless the pointer merely opened it
  // (nothing highlighted there yet), in which case it is still its parent.
  int KeyboardLevel() const {
    const int d = depth() - 1;
    if (d > 0 && level(d)->hot() < 0) return d - 1;
    return d;
  }

  void OnKey(int vk) {
    const int d = KeyboardLevel();
    PopupMenuWindow* lv = level(d);
    // The owner may have destroyed the menu while it was showing; with nothing left to navigate,
    // the run ends.
    if (lv == nullptr || LookupMenu(lv->menu()) == nullptr) {
      Dismiss();
      return;
    }
    auto move = [&](int to) {
      CloseLevelsAbove(d);
      SetHot(d, to);
    };
    switch (vk) {
      case VK_ESCAPE:
        // Escape goes back one step at a time: first a submenu the pointer opened, then the
        // current level, and at the first level the whole menu. VK_LEFT does the same but never
        // closes the first level.
        if (depth() > d + 1) CloseLevelsAbove(d);
        else if (d > 0) CloseLevelsAbove(d - 1);
        else Dismiss();
        return;
      case VK_UP: move(Step(d, lv->hot(), -1)); return;
      case VK_DOWN: move(Step(d, lv->hot(), +1)); return;
      case VK_HOME: move(Step(d, -1, +1)); return;
      case VK_END: move(Step(d, -1, -1)); return;
      case VK_RIGHT: {
        const MenuItem* item = ItemAt(lv->menu(), lv->hot());
        // If the pointer has already opened this submenu, it is closed and opened again, this time
        // with its first item highlighted.
        if (item && item->IsPopup()) OpenSubmenu(d, true);
        return;
      }
      case VK_LEFT:
        if (depth() > d + 1) CloseLevelsAbove(d);
        else if (d > 0) CloseLevelsAbove(d - 1);
        return;
      case VK_RETURN: Activate(d, lv->hot()); return;
      case VK_MENU:
      case VK_F10: Dismiss(); return;
      default: return;
    }
  }

  void OnChar(char32_t c) {
    const int d = KeyboardLevel();
    PopupMenuWindow* lv = level(d);
    const Menu* m = lv ? LookupMenu(lv->menu()) : nullptr;
    if (m == nullptr) return;
    // std::tolower is defined only for unsigned char values and EOF, so other characters are
    // compared as they come. MenuMnemonic answers lower case, so "F" finds "&File".
    if (c < 0x80) c = static_cast<char32_t>(std::tolower(static_cast<int>(c)));
    std::vector<int> matches;
    for (size_t i = 0; i < m->Items().size(); ++i) {
      const MenuItem& it = m->Items()[i];
      if (!it.IsSeparator() && MenuMnemonic(it.text) == c) matches.push_back(static_cast<int>(i));
    }
    if (matches.empty()) return;
    CloseLevelsAbove(d);
    if (matches.size() == 1) {
      SetHot(d, matches[0]);
      Activate(d, matches[0]);
      return;
    }
    // Several items share the letter: each press moves to the next of them.
    auto next = std::upper_bound(matches.begin(), matches.end(), lv->hot());
    // With matches at 1, 4 and 6, a highlight on 4 moves to 6, and one on 6 wraps to 1. Nothing is
    // activated, so Enter has to confirm the choice.
    SetHot(d, next == matches.end() ? matches[0] : *next);
  }

  HMENU root_;
  UINT flags_;
  HWND owner_;
  std::vector<std::unique_ptr<PopupMenuWindow>> levels_;
  bool done_ = false;
  UINT chosen_ = 0;
};

// Points at a local of TrackPopupMenuEx and is set only while that function runs the menu, so at
// most one menu is tracked at a time.
MenuTracker* g_active = nullptr;

}  // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void* params) {
  if (g_active != nullptr || LookupMenu(menu) == nullptr || !IsWindow(owner)) return 0;
  MenuTracker tracker(menu, flags, owner);
  g_active = &tracker;
  const UINT chosen = tracker.Run(POINT{x, y}, [] {
    // Before the loop waits: a script may have armed the choice; one that does not fit
    // leaves the menu open.
    if (auto armed = automation::TakeAnswer("menu")) {
      std::string error;
      if (!ChooseTrackedMenuCommand(static_cast<UINT>(armed->code), &error)) std::fprintf(stderr, "automation: %s\n", error.c_str());
    }
  });
  // Must be cleared before the tracker goes out of scope.
  g_active = nullptr;
  // With TPM_RETURNCMD, 0 stands for a dismissed menu as well as for a call refused at the top.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted rather than sent, so the owner handles the command after this call has returned.
  // Without TPM_RETURNCMD the answer is TRUE even when nothing was chosen.
  if (chosen != 0 && IsWindow(owner)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

BOOL EndMenu() {
  if (g_active == nullptr) return FALSE;
  g_active->Dismiss();
  return TRUE;
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* out) {
  if (g_active == nullptr || out == nullptr) return FALSE;
  // Only menus currently shown as a level can match; hwnd plays no part in the search.
  for (int d = 0; d < g_active->depth(); ++d) {
    PopupMenuWindow* lv = g_active->level(d);
    if (lv->menu() != menu) continue;
    *out = lv->ItemScreenRect(static_cast<int>(position));
    return IsRectEmpty(out) ? FALSE : TRUE;
  }
  return FALSE;
}

HMENU GetTrackedMenu() { return g_active ? g_active->root() : nullptr; }

HWND GetTrackedMenuWindow(int depth) {
  PopupMenuWindow* lv = g_active ? g_active->level(depth) : nullptr;
  return lv ? lv->hwnd() : nullptr;
}

BOOL ChooseTrackedMenuCommand(UINT id, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return FALSE;
  };
  if (g_active == nullptr) return fail("no menu is open to choose command " + std::to_string(id) + " from");
  Menu* root = LookupMenu(g_active->root());
  // Searches the whole tree, so a command can be chosen while its submenu is closed. Choose only
  // records the ID and ends the loop; TrackPopupMenuEx delivers it afterwards.
  const MenuItem* item = root ? root->Find(id, MF_BYCOMMAND) : nullptr;
  if (item == nullptr || item->IsPopup()) return fail("the open menu has no command " + std::to_string(id));
  if (!item->IsEnabled()) return fail("menu command " + std::to_string(id) + " is disabled");
  g_active->Choose(id);
  return TRUE;
}

}  // namespace qvp
