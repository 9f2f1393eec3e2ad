/*
 * Builds one message box, paints it and turns input into an answer. The constructor picks the
 * buttons from the type and computes the layout, from which Create sizes the window and places the
 * buttons and Paint places the icon and the text. Clicks, keys, the close box and an answer armed
 * by a script all end in Answer, which only records the ID. The loop running the box watches for
 * that record, and the window lives until the object is destroyed. Show must follow a successful
 * Create.
 */
#include "platform/msgbox/message_box_window.h"

#include <algorithm>
#include <cctype>

#include "platform/controls/basic/basic_controls.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/msgbox/message_box.h"
#include "platform/msgbox/message_box_icons.h"
#include "platform/system/metrics.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"
#include "qvplatform/qvp_automation.h"

namespace qvp {

namespace {

// WS_CLIPCHILDREN keeps the background fill in Paint from drawing over the buttons.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
// Shared by measuring and painting, so that the text wraps at the same places in both.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT;

HFONT BoxFont() { return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

char MnemonicOf(const char* text) {
  for (const char* p = text; *p && p[1]; ++p) {
    // Upper case, because the virtual-key code of a letter equals its upper-case ASCII code, which
    // PreTranslate compares with: "&Retry" gives 'R'.
    if (*p == '&' && p[1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
  }
  return 0;
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(std::string text, std::string caption, UINT type)
    : text_(std::move(text)), caption_(std::move(caption)), type_(type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons_ = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}; break;
    case MB_ABORTRETRYIGNORE: buttons_ = {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}; break;
    case MB_YESNOCANCEL: buttons_ = {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}; break;
    case MB_YESNO: buttons_ = {{IDYES, "&Yes"}, {IDNO, "&No"}}; break;
    case MB_RETRYCANCEL: buttons_ = {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}; break;
    default: buttons_ = {{IDOK, "OK"}}; break;
  }
  // Bits 8 to 11 hold the index of the default button, limited here to the buttons there are:
  // MB_DEFBUTTON3 (index 2) on a Yes/No box picks index 1, No.
  defaultButton_ = std::min<int>(static_cast<int>((type >> 8) & 0xF), static_cast<int>(buttons_.size()) - 1);
  // Comes last because the layout depends on the number of buttons.
  layout_ = ComputeLayout();
}

MessageBoxWindow::~MessageBoxWindow() {
  if (hwnd()) DestroyWindow(hwnd());
}

MessageBoxWindow::Layout MessageBoxWindow::ComputeLayout() const {
  Layout l;
  // No window exists yet at this point, so the text is measured on a memory device context.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(BoxFont()));
  RECT measured{0, 0, kMaxTextWidth, 0};
  if (!text_.empty()) DrawText(dc, text_.c_str(), -1, &measured, kTextFormat | DT_CALCRECT);
  SIZE captionSize{0, 0};
  GetTextExtentPoint32(dc, caption_.c_str(), -1, &captionSize);
  SelectObject(dc, oldFont);
  DeleteDC(dc);

  const bool hasIcon = (type_ & MB_ICONMASK) != 0;
  const int textW = RectWidth(measured), textH = RectHeight(measured);
  const int iconW = hasIcon ? kMessageBoxIconSize + kIconTextGap : 0;
  const int contentH = std::max(textH, hasIcon ? kMessageBoxIconSize : 0);
  // Every button brings a gap and the last one is taken off again: three buttons have two gaps.
  const int buttonsW = static_cast<int>(buttons_.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  // Room for the caption text and the close box, so that the title is never cut.
  const int captionW = captionSize.cx + GetSystemMetrics(SM_CXSIZE) + 2 * kMargin;
  const int width = std::max({2 * kMargin + iconW + textW, 2 * kMargin + buttonsW, captionW});

  l.icon = POINT{kMargin, kMargin};
  // A text lower than the icon is centred beside it: 13 pixels of text next to the 32-pixel icon
  // start 9 pixels down. A taller text starts at the margin, level with the icon's top.
  const int textTop = kMargin + (contentH - textH) / 2;
  l.text = RECT{kMargin + iconW, textTop, kMargin + iconW + textW, textTop + textH};
  const int buttonsTop = kMargin + contentH + kTextButtonGap;
  int x = (width - buttonsW) / 2;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    l.buttons.push_back(RECT{x, buttonsTop, x + kButtonWidth, buttonsTop + kButtonHeight});
    x += kButtonWidth + kButtonGap;
  }
  l.client = SIZE{width, buttonsTop + kButtonHeight + kMargin};
  return l;
}

BOOL MessageBoxWindow::Create(HWND owner) {
  // The "Button" class has to be registered before the child windows below are created.
  EnsureBasicControlsRegistered();
  WNDCLASS wc{};
  wc.lpszClassName = kClassName;
  wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
  if (!GetClassInfo(nullptr, kClassName, &wc)) RegisterClass(&wc);

  RECT frame{0, 0, layout_.client.cx, layout_.client.cy};
  // The layout gives the client area, so the caption and border are added to get the window size.
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const int w = RectWidth(frame), h = RectHeight(frame);
  RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner) GetWindowRect(owner, &over);
  int x = over.left + (RectWidth(over) - w) / 2;
  int y = over.top + (RectHeight(over) - h) / 2;
  // Keeps the box on the screen even if its owner is partly off it: 300 wide on a screen of 800, x
  // stays within 0 to 500. The inner max stops the upper limit from dropping below 0, which
  // std::clamp does not allow; a box larger than the screen starts at 0.
  x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
  y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
  const DWORD ex = kExStyle | ((type_ & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0);
  // MessageBox passes a null caption on as an empty one, so this is where "Error" comes in.
  const char* title = caption_.empty() ? "Error" : caption_.c_str();
  if (!CreateWindowForObject(this, ex, kClassName, title, kStyle, x, y, w, h, owner, nullptr, nullptr)) return FALSE;

  for (size_t i = 0; i < buttons_.size(); ++i) {
    const RECT& r = layout_.buttons[i];
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                        (static_cast<int>(i) == defaultButton_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // The control ID is the answer itself, so WM_COMMAND can hand it straight to Answer.
    HWND b = CreateWindowEx(0, "Button", buttons_[i].text, style, r.left, r.top, RectWidth(r), RectHeight(r), hwnd(),
                            ControlId(buttons_[i].id), nullptr, nullptr);
    // The frame window already exists here and is left to the destructor.
    if (b == nullptr) return FALSE;
    SendMessage(b, WM_SETFONT, reinterpret_cast<WPARAM>(BoxFont()), FALSE);
    buttonWindows_.push_back(b);
  }
  return TRUE;
}

void MessageBoxWindow::Show() {
  ShowWindow(hwnd(), SW_SHOW);
  SetActiveWindow(hwnd());
  if (!buttonWindows_.empty()) SetFocus(buttonWindows_[static_cast<size_t>(defaultButton_)]);
  // Asked once before the loop starts, so an answer that is already armed need not wait for the
  // first idle message.
  TakeArmedAnswer();
}

void MessageBoxWindow::TakeArmedAnswer() {
  // A script may have armed the answer. One the box lacks leaves it waiting, so that the
  // script's next steps (or its exhaustion) decide.
  if (answered()) return;
  if (auto armed = automation::TakeAnswer("messagebox")) {
    Answer(armed->code);
    PostMessage(hwnd(), WM_NULL, 0, 0);  // wakes the loop to see the answer
  }
}

void MessageBoxWindow::Answer(int id) {
  // The first answer stands, and an ID without a button is ignored. Zero means unanswered, so no
  // button may use it as its ID.
  if (answer_ == 0 && HasButton(id)) answer_ = id;
}

bool MessageBoxWindow::HasButton(int id) const {
  return std::any_of(buttons_.begin(), buttons_.end(), [id](const Button& b) { return b.id == id; });
}

// Zero means Esc and the close box have no effect, as with Yes/No or Abort/Retry/Ignore.
// MessageBox also takes this value as its result when the loop ends without an answer.
int MessageBoxWindow::EscapeAnswer() const {
  if (HasButton(IDCANCEL)) return IDCANCEL;
  if (buttons_.size() == 1 && buttons_[0].id == IDOK) return IDOK;
  return 0;
}

// Answers -1 when the focus is on none of the buttons; the key handling then starts from the
// default button.
int MessageBoxWindow::FocusedButton() const {
  HWND focus = GetFocus();
  for (size_t i = 0; i < buttonWindows_.size(); ++i) {
    if (buttonWindows_[i] == focus) return static_cast<int>(i);
  }
  return -1;
}

void MessageBoxWindow::FocusButton(int index) {
  const int n = static_cast<int>(buttonWindows_.size());
  if (n == 0) return;
  // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added n:
  // with three buttons -1 becomes 2, and 3 becomes 0.
  index = ((index % n) + n) % n;
  // The default frame follows the focus, as push buttons in a dialog do.
  for (int i = 0; i < n; ++i) {
    SendMessage(buttonWindows_[static_cast<size_t>(i)], BM_SETSTYLE, i == index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
  SetFocus(buttonWindows_[static_cast<size_t>(index)]);
}

// True means the key is used up here. It sees messages before they are dispatched, so Enter and
// the arrows act on the box instead of reaching the focused button.
bool MessageBoxWindow::PreTranslate(MSG& msg) {
  if (msg.hwnd != hwnd() && !IsChild(hwnd(), msg.hwnd)) return false;
  // WM_SYSKEYDOWN is let through as well, so a button's letter works with Alt held or without it.
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  const int focused = FocusedButton();
  switch (msg.wParam) {
    case VK_RETURN:
      Answer(buttons_[static_cast<size_t>(focused >= 0 ? focused : defaultButton_)].id);
      return true;
    case VK_ESCAPE:
      if (EscapeAnswer() != 0) Answer(EscapeAnswer());
      // Esc is used up even when the box has no answer for it.
      return true;
    case VK_TAB:
      // The high bit of GetKeyState tells that Shift is down, which reverses the direction.
      FocusButton((focused < 0 ? defaultButton_ : focused) + ((GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1));
      return true;
    case VK_LEFT:
    case VK_UP:
      FocusButton((focused < 0 ? defaultButton_ : focused) - 1);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      FocusButton((focused < 0 ? defaultButton_ : focused) + 1);
      return true;
    default:
      for (const Button& b : buttons_) {
        const char m = MnemonicOf(b.text);
        // Labels without a marked letter, such as "OK", give 0 and are passed over.
        if (m != 0 && static_cast<WPARAM>(m) == msg.wParam) {
          Answer(b.id);
          return true;
        }
      }
      // Other keys, Space among them, go on to the focused button.
      return false;
  }
}

LRESULT MessageBoxWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(hwnd(), &ps);
      if (dc) Paint(dc);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED) Answer(LOWORD(wp));
      return 0;
    case WM_CLOSE:
      if (EscapeAnswer() != 0) Answer(EscapeAnswer());
      return 0;  // the box is destroyed by its runner, never by the close box itself
    case WM_ENTERIDLE:
      // A script may arm its answer only after the box has opened, so each idle message looks
      // again.
      TakeArmedAnswer();
      return 0;
    default:
      return Window::WindowProc(msg, wp, lp);
  }
}

void MessageBoxWindow::Paint(HDC dc) const {
  RECT client{0, 0, layout_.client.cx, layout_.client.cy};
  FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
  DrawMessageBoxIcon(dc, layout_.icon.x, layout_.icon.y, type_ & MB_ICONMASK);
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(BoxFont()));
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF color = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // DrawText takes a rectangle it may write to, so it gets a copy and the layout stays as
  // computed.
  RECT text = layout_.text;
  DrawText(dc, text_.c_str(), -1, &text, kTextFormat);
  SetTextColor(dc, color);
  SetBkMode(dc, mode);
  SelectObject(dc, oldFont);
}

}  // namespace qvp
