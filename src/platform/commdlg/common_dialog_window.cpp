/*
 * Runs a modal dialog from a table of items measured in dialog units. RunModal creates the frame
 * and its controls, lets the derived class prepare them in OnInit, locks the owner and loops until
 * End records a result. Button clicks arrive as WM_COMMAND, while PreTranslate catches Tab, Enter,
 * Escape and Alt letters before the controls see them. Commands from both routes meet in Command,
 * which asks the derived class before applying the standard OK and Cancel.
 */
#include "platform/commdlg/common_dialog_window.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

#include <cstring>
#include <vector>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/msgbox/message_box.h"
#include "platform/msgbox/modal_owner_lock.h"
#include "platform/system/metrics.h"
#include "platform/text/font.h"
#include "platform/controls/basic/basic_controls.h"
#include "platform/controls/commctrl.h"

namespace qvp {

namespace {

// WS_CLIPCHILDREN keeps the full background fill in WM_PAINT off the controls. WS_VISIBLE is left
// out because RunModal shows the window after OnInit.
constexpr DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFrameExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

bool IsClass(HWND w, const char* name) {
  char buf[32] = {};
  return GetClassName(w, buf, sizeof buf) > 0 && strcasecmp(buf, name) == 0;
}

bool IsPushButton(HWND w) {
  if (!IsClass(w, "Button")) return false;
  const DWORD type = static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)) & 0xF;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Answers the letter after the first single '&', in upper case to match key codes, or 0 when there
// is none; "&&" is a literal ampersand. "Bl&ue:" gives 'U'.
char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

bool CanFocus(HWND w) {
  return IsWindowVisible(w) && IsWindowEnabled(w) && (GetWindowLong(w, GWL_STYLE) & WS_TABSTOP);
}

}  // namespace

CommonDialogWindow::~CommonDialogWindow() {
  if (hwnd()) DestroyWindow(hwnd());
}

HFONT CommonDialogWindow::font() const { return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// A horizontal unit is a quarter of baseX_ and a vertical one an eighth of baseY_: with 6 and 13,
// 150 by 186 units become 225 by 302 pixels. RunModal sets both bases before it maps anything.
RECT CommonDialogWindow::MapDlu(int x, int y, int cx, int cy) const {
  const int left = x * baseX_ / 4, top = y * baseY_ / 8;
  return RECT{left, top, left + cx * baseX_ / 4, top + cy * baseY_ / 8};
}

HWND CommonDialogWindow::Item(int id) const { return hwnd() ? GetDlgItem(hwnd(), id) : nullptr; }

std::string CommonDialogWindow::ItemText(int id) const { return GetWindowTextString(Item(id)); }

void CommonDialogWindow::SetItemText(int id, const std::string& text) { SetWindowText(Item(id), text.c_str()); }

// Blocks until End is called, the window goes or the loop gives up, then returns the result; 0
// means that the frame or an item could not be made.
int CommonDialogWindow::RunModal(HWND owner, const std::string& caption, SIZE sizeDlu, std::span<const DialogItem> items) {
  WNDCLASS wc{};
  wc.lpszClassName = kClassName;
  wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
  if (!GetClassInfo(nullptr, kClassName, &wc)) RegisterClass(&wc);
  DialogBaseUnitsForFont(font(), &baseX_, &baseY_);
  EnsureBasicControlsRegistered();
  InitCommonControls();

  HWND top = owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
  const RECT client = MapDlu(0, 0, sizeDlu.cx, sizeDlu.cy);
  RECT frame = client;
  AdjustWindowRectEx(&frame, kFrameStyle, FALSE, kFrameExStyle);
  const int w = RectWidth(frame), h = RectHeight(frame);
  RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (top) GetWindowRect(top, &over);
  // Centred over the owner, or over the screen without one, then kept on screen. On a screen 1024
  // wide, a dialog 231 wide over an owner at 900 and 200 wide moves from 885 to 793. The inner max
  // keeps the upper bound from falling below the lower, which clamp does not allow.
  const int x = std::clamp(over.left + (RectWidth(over) - w) / 2, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
  const int y = std::clamp(over.top + (RectHeight(over) - h) / 2, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
  if (!CreateWindowForObject(this, kFrameExStyle, kClassName, caption.c_str(), kFrameStyle, x, y, w, h, top, nullptr,
                             nullptr)) {
    return 0;
  }
  for (const DialogItem& item : items) {
    const RECT r = MapDlu(item.x, item.y, item.cx, item.cy);
    HWND c = item.className == nullptr
                 ? CreateCustomItem(item, r)
                 : CreateWindowEx(item.exStyle, item.className, item.text, WS_CHILD | WS_VISIBLE | item.style, r.left,
                                  r.top, RectWidth(r), RectHeight(r), hwnd(), ControlId(item.id), nullptr, nullptr);
    if (c == nullptr) {
      DestroyWindow(hwnd());
      return 0;
    }
    SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
  }
  const bool focused = OnInit();
  // Taken only now, so the early returns above never lock the owner.
  ModalOwnerLock lock(top);
  ShowWindow(hwnd(), SW_SHOW);
  SetActiveWindow(hwnd());
  if (!focused) MoveFocus(false);
  OnIdle();  // as it shows, then whenever its loop goes idle

  ModalLoopOptions options;
  options.owner = hwnd();  // WM_ENTERIDLE before each wait: OnIdle
  options.done = [this] { return ended_ || hwnd() == nullptr; };
  options.preTranslate = [this](MSG& m) { return PreTranslate(m); };
  RunModalLoop(options);
  if (!ended_) result_ = IDCANCEL;  // quit, or no input can ever come: as Cancel would
  lock.Release();                   // before the dialog goes, so that the owner is activated
  if (hwnd()) DestroyWindow(hwnd());
  if (top && IsWindow(top)) SetActiveWindow(top);
  return result_;
}

// The first result stands and later calls do nothing. The window stays until RunModal destroys it,
// once the loop has seen ended_.
void CommonDialogWindow::End(int result) {
  if (ended_) return;
  ended_ = true;
  result_ = result;
  if (hwnd()) PostMessage(hwnd(), WM_NULL, 0, 0);  // wakes the loop when the end came from outside
}

void CommonDialogWindow::OnOk() { End(IDOK); }

// The derived class is asked first, so it can take over OK or Cancel by returning true. Notices
// other than BN_CLICKED never end the dialog here.
void CommonDialogWindow::Command(int id, int code, HWND control) {
  if (OnCommand(id, code, control)) return;
  if (code != BN_CLICKED) return;
  if (id == IDOK) OnOk();
  else if (id == IDCANCEL) End(IDCANCEL);
}

void CommonDialogWindow::MoveFocus(bool backward) {
  std::vector<HWND> stops;
  for (HWND c : Children(hwnd())) {
    if (CanFocus(c)) stops.push_back(c);
  }
  if (stops.empty()) return;
  HWND focus = GetFocus();
  // IsChild covers a control whose inner window has the focus, such as the edit part of a combo
  // box.
  auto it = std::find_if(stops.begin(), stops.end(), [focus](HWND w) { return w == focus || IsChild(w, focus); });
  size_t next = 0;
  if (it != stops.end()) {
    const size_t at = static_cast<size_t>(it - stops.begin());
    // Adding size() before subtracting keeps the unsigned index from going below zero: from stop 0
    // of 5, backward gives 4.
    next = backward ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
  } else if (backward) {
    next = stops.size() - 1;
  }
  SetFocus(stops[next]);
  if (IsClass(stops[next], "Edit")) SendMessage(stops[next], EM_SETSEL, 0, -1);
}

bool CommonDialogWindow::PressMnemonic(char letter) {
  const std::vector<HWND> children = Children(hwnd());
  for (size_t i = 0; i < children.size(); ++i) {
    HWND c = children[i];
    if (!IsWindowVisible(c) || MnemonicOf(GetWindowTextString(c)) != letter) continue;
    if (IsClass(c, "Static")) {
      // A label's letter focuses the control after it.
      for (size_t j = i + 1; j < children.size(); ++j) {
        if (CanFocus(children[j])) {
          SetFocus(children[j]);
          return true;
        }
      }
      return false;
    }
    if (!IsWindowEnabled(c)) return false;
    SetFocus(c);
    if (IsClass(c, "Button")) {
      const DWORD type = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & 0xF;
      // Command is called directly, without the button's own click handling, so the check mark is
      // toggled here.
      if (type == BS_AUTOCHECKBOX) SendMessage(c, BM_SETCHECK, SendMessage(c, BM_GETCHECK, 0, 0) ? 0 : 1, 0);
      Command(GetDlgCtrlID(c), BN_CLICKED, c);
    }
    return true;
  }
  return false;
}

// Returning true consumes the key; false leaves it to the loop's normal handling.
bool CommonDialogWindow::PreTranslate(MSG& msg) {
  if (hwnd() == nullptr || (msg.hwnd != hwnd() && !IsChild(hwnd(), msg.hwnd))) return false;
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  HWND focus = GetFocus();
  // An open list keeps Enter and Escape for itself, instead of having them end the dialog.
  const bool comboOpen = focus && IsClass(focus, "ComboBox") && SendMessage(focus, CB_GETDROPPEDSTATE, 0, 0);
  if (msg.message == WM_SYSKEYDOWN) {
    const int vk = static_cast<int>(msg.wParam);
    // Key codes for letters and digits equal their upper-case ASCII characters, which is the form
    // MnemonicOf returns.
    return ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) && PressMnemonic(static_cast<char>(vk));
  }
  switch (msg.wParam) {
    case VK_TAB:
      if (GetKeyState(VK_CONTROL) & 0x8000) return false;
      MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) != 0);
      return true;
    case VK_RETURN:
      if (comboOpen) return false;
      if (focus && IsPushButton(focus)) Command(GetDlgCtrlID(focus), BN_CLICKED, focus);
      else Command(IDOK, BN_CLICKED, Item(IDOK));
      return true;
    case VK_ESCAPE:
      if (comboOpen) return false;
      Command(IDCANCEL, BN_CLICKED, Item(IDCANCEL));
      return true;
    default:
      return false;
  }
}

LRESULT CommonDialogWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (OnMessage(msg, wp, lp, &result)) return result;
  switch (msg) {
    case WM_COMMAND:
      Command(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      return 0;
    case WM_CLOSE:
      // The default handling of WM_CLOSE would destroy the window at once; End lets RunModal
      // release the owner first.
      End(IDCANCEL);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(hwnd(), &ps);
      if (dc) {
        RECT client{};
        GetClientRect(hwnd(), &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
        OnPaint(dc);
      }
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_ENTERIDLE:
      // Once the dialog has ended, a late idle notice must not take another scripted answer.
      if (!ended_) OnIdle();
      return 0;
    default:
      return Window::WindowProc(msg, wp, lp);
  }
}

}  // namespace qvp
