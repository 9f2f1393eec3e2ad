/*
 * Lays out, paints and hit-tests one level of a popup menu. Relayout turns the items into client
 * rectangles, and the window size, painting and hit tests all read that one layout, so what is
 * drawn and what the pointer finds agree. The menu itself is looked up again by handle at each
 * use, and a failed lookup yields no items rather than a stale pointer. Texts and flags are
 * therefore read fresh while rectangles date from the last Relayout, which must run again after
 * the items change.
 */
#include "platform/menu/popup_menu_window.h"

#include <algorithm>
#include <string>

#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"
#include "platform/menu/menu.h"

namespace qvp {

namespace {

HFONT MenuFont() { return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Copies the description of the regular menu font and changes only the weight, so face and height
// still match. The caller owns the result. Null means the menu font could not be described or the
// new font not made, and callers then stay with the regular font.
HFONT MakeBoldFont() {
  LOGFONT lf{};
  if (GetObject(reinterpret_cast<HGDIOBJ>(MenuFont()), sizeof lf, &lf) == 0) return nullptr;
  lf.lfWeight = FW_BOLD;
  return CreateFontIndirect(&lf);
}

// The label and the accelerator part of an item's text ("&Open\tCtrl+O").
std::pair<std::string, std::string> SplitText(const std::string& text) {
  // Only the first tab splits; later ones stay in the accelerator part. Without a tab that part is
  // empty and takes no width.
  const size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

// The text as drawn: "&x" is x underlined, "&&" one ampersand.
std::string WithoutPrefixes(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Skipping the ampersand and then pushing the next character handles both "&x" and "&&". A
    // lone ampersand at the end is dropped: "Save && E&xit&" becomes "Save & Exit".
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    else if (s[i] == '&') continue;
    out.push_back(s[i]);
  }
  return out;
}

int TextWidth(HFONT font, const std::string& s) {
  SIZE size{0, 0};
  if (s.empty() || !GetTextExtentPoint(font, s, &size)) return 0;
  return size.cx;
}

void FillColumn(HDC dc, int x, int top, int bottom, COLORREF color) {
  FillSolidRect(dc, RECT{x, top, x + 1, bottom}, color);
}

// A 7 × 7 tick, three pixels thick, centred on (cx, cy): down for three columns, then up.
void DrawCheckMark(HDC dc, int cx, int cy, COLORREF color) {
  static constexpr int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
  // Column 0 covers cy - 1 to cy + 1, column 2 is the lowest and reaches cy + 3, and column 6
  // starts at cy - 3, which gives the seven rows.
  for (int k = 0; k < 7; ++k) FillColumn(dc, cx - 3 + k, cy - 3 + kTop[k], cy + kTop[k], color);
}

// A right-pointing solid triangle, 4 pixels wide and 7 high, its tip at (tipX, cy).
void DrawSubmenuArrow(HDC dc, int tipX, int cy, COLORREF color) {
  // Each column loses one pixel at both ends: k = 0 covers cy - 3 to cy + 3, k = 3 only cy itself.
  for (int k = 0; k < 4; ++k) FillColumn(dc, tipX - 3 + k, cy - 3 + k, cy + 4 - k, color);
}

}  // namespace

void RegisterPopupMenuClass() {
  WNDCLASS wc{};
  wc.lpszClassName = PopupMenuWindow::kClassName;
  // The short circuit registers the class only when the lookup does not find it, so repeated calls
  // do no harm.
  GetClassInfo(nullptr, wc.lpszClassName, &wc) || RegisterClass(&wc);
}

PopupMenuWindow::PopupMenuWindow(HMENU menu) : menu_(menu) { Relayout(); }

// The window goes before the bold font because painting may still select that font. Destroying it
// here, while this class is still whole, also lets messages sent meanwhile reach its own
// WindowProc.
PopupMenuWindow::~PopupMenuWindow() {
  if (hwnd()) DestroyWindow(hwnd());
  if (boldFont_) DeleteObject(reinterpret_cast<HGDIOBJ>(boldFont_));
}

BOOL PopupMenuWindow::Create(HWND owner, POINT topLeft) {
  RegisterPopupMenuClass();
  return CreateWindowForObject(this, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, topLeft.x, topLeft.y,
                               layout_.size.cx, layout_.size.cy, owner, nullptr, nullptr) != nullptr;
}

void PopupMenuWindow::Relayout() {
  // Cleared before the lookup, so a menu that no longer exists leaves no rectangles to paint or
  // hit.
  layout_ = {};
  const Menu* menu = LookupMenu(menu_);
  if (menu == nullptr) return;
  HFONT font = MenuFont();
  TEXTMETRIC tm{};
  GetFontMetrics(font, &tm);
  // A text height of 11 gives 16 and is raised to 18; a height of 16 gives 21.
  const int itemHeight = std::max<int>(tm.tmHeight + 5, kMinItemHeight);
  int labelWidth = 0, accelWidth = 0;
  for (const MenuItem& item : menu->Items()) {
    if (item.IsSeparator()) continue;
    auto [label, accel] = SplitText(item.text);
    HFONT f = font;
    // A default item is measured in the bold font it is painted with; the narrower regular width
    // could cut its label. The font is made once and kept for later layouts. If it cannot be made,
    // PaintItem falls back to the regular font as well, so measure and drawing still match.
    if (item.flags & MF_DEFAULT) {
      if (boldFont_ == nullptr) boldFont_ = MakeBoldFont();
      if (boldFont_) f = boldFont_;
    }
    labelWidth = std::max(labelWidth, TextWidth(f, WithoutPrefixes(label)));
    accelWidth = std::max(accelWidth, TextWidth(f, WithoutPrefixes(accel)));
  }
  // With a widest label of 60 and accelerator of 40, inner is 18 + 60 + 12 + 40 + 18 = 148, the
  // accelerators start at x = 93 and the window is 154 wide. Without accelerators the gap is not
  // added to the width, but accelLeft still counts it, because PaintItem subtracts it to find the
  // right edge of the labels.
  const int inner = kCheckColumn + labelWidth + (accelWidth ? kAccelGap + accelWidth : 0) + kArrowColumn;
  layout_.accelLeft = kFrame + kCheckColumn + labelWidth + kAccelGap;
  int y = kFrame;
  for (const MenuItem& item : menu->Items()) {
    const int h = item.IsSeparator() ? kSeparatorHeight : itemHeight;
    layout_.items.push_back(RECT{kFrame, y, kFrame + inner, y + h});
    y += h;
  }
  layout_.size = SIZE{inner + 2 * kFrame, y + kFrame};
}

void PopupMenuWindow::SetHot(int item) {
  if (item == hot_) return;
  const int old = hot_;
  hot_ = item;
  if (hwnd() == nullptr) return;
  // Only the item losing the highlight and the one gaining it are repainted. The range check drops
  // -1, which stands for no item, and an index beyond the current layout.
  for (int i : {old, item}) {
    if (i >= 0 && static_cast<size_t>(i) < layout_.items.size()) InvalidateRect(hwnd(), &layout_.items[i], FALSE);
  }
}

int PopupMenuWindow::ItemFromScreenPoint(POINT screen) const {
  if (hwnd() == nullptr) return -1;
  POINT p = screen;
  ScreenToClient(hwnd(), &p);
  const Menu* menu = LookupMenu(menu_);
  for (size_t i = 0; i < layout_.items.size(); ++i) {
    if (!PtInRect(&layout_.items[i], p)) continue;
    // The layout may be older than the menu, so the index is checked against the present item
    // count too.
    if (menu == nullptr || i >= menu->Items().size() || menu->Items()[i].IsSeparator()) return -1;
    return static_cast<int>(i);
  }
  return -1;
}

RECT PopupMenuWindow::ItemScreenRect(int item) const {
  RECT r{0, 0, 0, 0};
  if (hwnd() == nullptr || item < 0 || static_cast<size_t>(item) >= layout_.items.size()) return r;
  r = layout_.items[static_cast<size_t>(item)];
  POINT tl{r.left, r.top}, br{r.right, r.bottom};
  ClientToScreen(hwnd(), &tl);
  ClientToScreen(hwnd(), &br);
  return RECT{tl.x, tl.y, br.x, br.y};
}

LRESULT PopupMenuWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(hwnd(), &ps);
      if (dc) Paint(dc);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // the owner keeps the activation while its menu is open
    case WM_ENTERIDLE:
      if (onIdle_) onIdle_();
      return 0;
    default:
      return Window::WindowProc(msg, wp, lp);
  }
}

void PopupMenuWindow::Paint(HDC dc) const {
  RECT frame{0, 0, layout_.size.cx, layout_.size.cy};
  // The fill comes first and the edge on top of it; the items start kFrame pixels in and so leave
  // the edge alone.
  FillRect(dc, &frame, GetSysColorBrush(COLOR_MENU));
  DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
  for (size_t i = 0; i < layout_.items.size(); ++i) PaintItem(dc, static_cast<int>(i));
}

void PopupMenuWindow::PaintItem(HDC dc, int index) const {
  const Menu* menu = LookupMenu(menu_);
  if (menu == nullptr || static_cast<size_t>(index) >= menu->Items().size()) return;
  const MenuItem& item = menu->Items()[static_cast<size_t>(index)];
  const RECT r = layout_.items[static_cast<size_t>(index)];
  if (item.IsSeparator()) {
    // For the 9-pixel separator this is a two-pixel band, rows 3 and 4. It reaches one pixel
    // beyond the item on both sides, into the plain strip inside the raised edge.
    RECT line{r.left - 1, r.top + (r.bottom - r.top) / 2 - 1, r.right + 1, r.top + (r.bottom - r.top) / 2 + 1};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  const bool hot = index == hot_;
  const bool enabled = item.IsEnabled();
  FillRect(dc, &r, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));

  HFONT font = (item.flags & MF_DEFAULT) && boldFont_ ? boldFont_ : MenuFont();
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // Named references, not a structured binding: the lambda below uses them (clang 14).
  const std::pair<std::string, std::string> split = SplitText(item.text);
  const std::string& label = split.first;
  const std::string& accel = split.second;
  const int cy = (r.top + r.bottom) / 2;

  // Grey items are embossed (a highlight copy one pixel down-right under the shadow-coloured
  // text), except on the highlight bar, where they are plain grey.
  auto drawAll = [&](int dx, int dy, COLORREF color) {
    SetTextColor(dc, color);
    RECT labelRect{r.left + kCheckColumn + dx, r.top + dy, layout_.accelLeft - kAccelGap + dx, r.bottom + dy};
    // The label goes in with its ampersands, since DrawText itself underlines the marked letter;
    // WithoutPrefixes serves measuring only.
    DrawText(dc, label.c_str(), -1, &labelRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!accel.empty()) {
      RECT accelRect{layout_.accelLeft + dx, r.top + dy, r.right - kArrowColumn + dx, r.bottom + dy};
      DrawText(dc, accel.c_str(), -1, &accelRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    if (item.flags & MF_CHECKED) DrawCheckMark(dc, r.left + kCheckColumn / 2 + dx, cy + dy, color);
    if (item.IsPopup()) DrawSubmenuArrow(dc, r.right - 6 + dx, cy + dy, color);
  };
  if (!enabled && !hot) {
    drawAll(1, 1, GetSysColor(COLOR_3DHILIGHT));
    drawAll(0, 0, GetSysColor(COLOR_3DSHADOW));
  } else if (!enabled) {
    drawAll(0, 0, GetSysColor(COLOR_GRAYTEXT));
  } else {
    drawAll(0, 0, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  }
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

}  // namespace qvp
