/*
 * Builds the colour dialog on the shared modal frame and keeps one current colour in step across
 * its controls. A table in dialog units describes the items; the frame creates them, then calls
 * back through OnInit, OnCommand, OnPaint, OnIdle and OnOk. Whatever changes the colour, be it a
 * grid, a picker, a number field or a script, works out an RGB value with matching HLS and hands
 * both to SetColor, which refreshes the other controls. While the dialog writes its own fields,
 * updating_ is set so that their change notices are ignored.
 */
#include "platform/commdlg/color_dialog_window.h"

#include <cstdlib>
#include <string>

#include "platform/commdlg/commdlg_defs.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/msgbox/message_box.h"
#include "qvplatform/qvp_automation.h"

namespace qvp {

namespace {

constexpr int kNoSource = -1;
constexpr int kLabel = -1;
constexpr DWORD kTab = WS_TABSTOP;
constexpr DWORD kNumberEdit = kTab | ES_NUMBER | ES_AUTOHSCROLL;
constexpr SIZE kCollapsedDlu{150, 186};
constexpr SIZE kExpandedDlu{300, 186};
constexpr int kRightPartX = 150;  // items at or right of this belong to the custom part
constexpr RECT kSwatchDlu{152, 124, 192, 150};

// Sibling order drives Tab and label letters: a label's letter focuses the next child that can
// take the focus, so a label must stand before its control. A null class name sends the item to
// CreateCustomItem.
constexpr DialogItem kItems[] = {
    {"Static", "&Basic colors:", kLabel, 4, 4, 140, 9, SS_LEFT},
    {nullptr, "", COLOR_BOX1, 4, 14, 140, 86, kTab},
    {"Static", "&Custom colors:", kLabel, 4, 106, 140, 9, SS_LEFT},
    {nullptr, "", COLOR_CUSTOM1, 4, 116, 140, 28, kTab},
    {"Button", "&Define Custom Colors >>", COLOR_MIX, 4, 150, 140, 14, kTab | BS_PUSHBUTTON},
    {"Button", "OK", IDOK, 4, 168, 44, 14, kTab | BS_DEFPUSHBUTTON},
    {"Button", "Cancel", IDCANCEL, 52, 168, 44, 14, kTab | BS_PUSHBUTTON},
    {"Button", "&Help", pshHelp, 100, 168, 44, 14, kTab | BS_PUSHBUTTON},
    {nullptr, "", COLOR_HUESCROLL, 152, 4, 118, 116, kTab},
    {nullptr, "", COLOR_LUMSCROLL, 274, 4, 20, 116, kTab},
    {"Static", "Color|S&olid", kLabel, 152, 152, 40, 9, SS_CENTER},
    {"Static", "Hu&e:", kLabel, 194, 126, 18, 9, SS_RIGHT},
    {"Edit", "", COLOR_HUE, 214, 124, 18, 12, kNumberEdit, WS_EX_CLIENTEDGE},
    {"Static", "&Sat:", kLabel, 194, 140, 18, 9, SS_RIGHT},
    {"Edit", "", COLOR_SAT, 214, 138, 18, 12, kNumberEdit, WS_EX_CLIENTEDGE},
    {"Static", "&Lum:", kLabel, 194, 154, 18, 9, SS_RIGHT},
    {"Edit", "", COLOR_LUM, 214, 152, 18, 12, kNumberEdit, WS_EX_CLIENTEDGE},
    {"Static", "&Red:", kLabel, 236, 126, 26, 9, SS_RIGHT},
    {"Edit", "", COLOR_RED, 264, 124, 18, 12, kNumberEdit, WS_EX_CLIENTEDGE},
    {"Static", "&Green:", kLabel, 236, 140, 26, 9, SS_RIGHT},
    {"Edit", "", COLOR_GREEN, 264, 138, 18, 12, kNumberEdit, WS_EX_CLIENTEDGE},
    {"Static", "Bl&ue:", kLabel, 236, 154, 26, 9, SS_RIGHT},
    {"Edit", "", COLOR_BLUE, 264, 152, 18, 12, kNumberEdit, WS_EX_CLIENTEDGE},
    {"Button", "&Add to Custom Colors", COLOR_ADD, 152, 168, 142, 14, kTab | BS_PUSHBUTTON},
};

struct FieldSpec {
  int id;
  int max;
};
// SetColor fills the fields by index, so this order must match its values array. Hue stops at 239
// because 240 would wrap round to 0.
constexpr FieldSpec kFields[] = {{COLOR_HUE, kHueMax}, {COLOR_SAT, kHlsMax}, {COLOR_LUM, kHlsMax},
                                 {COLOR_RED, 255},     {COLOR_GREEN, 255},  {COLOR_BLUE, 255}};

std::array<COLORREF, 48> MakeBasicColors() {
  // Eight hues (red, orange, yellow, green, cyan, blue, violet, magenta) in five
  // lightnesses from pale to dark, then eight greys from black to white.
  constexpr int kHues[8] = {0, 20, 40, 80, 120, 160, 180, 200};
  // With full saturation, lightness 120 gives the pure hue: hue 0 in the second row comes out as
  // RGB(255, 0, 0).
  constexpr int kLums[5] = {180, 120, 90, 60, 30};
  std::array<COLORREF, 48> out{};
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 8; ++col) out[static_cast<size_t>(row * 8 + col)] = HlsToRgb(Hls{kHues[col], kLums[row], kHlsMax});
  }
  for (int col = 0; col < 8; ++col) {
    const int v = col * 255 / 7;
    out[static_cast<size_t>(40 + col)] = RGB(v, v, v);
  }
  return out;
}

}  // namespace

const std::array<COLORREF, 48>& ColorDialogWindow::BasicColors() {
  static const std::array<COLORREF, 48> colors = MakeBasicColors();
  return colors;
}

// hls_ is computed from color_, so color_ has to stay declared first in the class. Without
// CC_RGBINIT the initial value is ignored and the dialog starts on black.
ColorDialogWindow::ColorDialogWindow(COLORREF initial, DWORD flags, const std::array<COLORREF, kCustomCount>& custom)
    : color_((flags & CC_RGBINIT) ? (initial & 0x00FFFFFF) : RGB(0, 0, 0)),
      hls_(RgbToHls(color_)),
      flags_(flags),
      custom_(custom),
      basic_(6, 8, std::vector<COLORREF>(BasicColors().begin(), BasicColors().end())),
      customGrid_(2, 8, std::vector<COLORREF>(custom.begin(), custom.end())) {}

int ColorDialogWindow::Run(HWND owner) { return RunModal(owner, "Color", kCollapsedDlu, kItems); }

// A null result, from a failed Create or an unknown ID, makes RunModal destroy the dialog and
// return 0.
HWND ColorDialogWindow::CreateCustomItem(const DialogItem& item, const RECT& rect) {
  switch (item.id) {
    case COLOR_BOX1: return basic_.Create(hwnd(), item.id, rect) ? basic_.hwnd() : nullptr;
    case COLOR_CUSTOM1: return customGrid_.Create(hwnd(), item.id, rect) ? customGrid_.hwnd() : nullptr;
    case COLOR_HUESCROLL: return field_.Create(hwnd(), item.id, rect) ? field_.hwnd() : nullptr;
    case COLOR_LUMSCROLL: return lumBar_.Create(hwnd(), item.id, rect) ? lumBar_.hwnd() : nullptr;
    default: return nullptr;
  }
}

bool ColorDialogWindow::OnInit() {
  if (!(flags_ & CC_SHOWHELP)) ShowWindow(Item(pshHelp), SW_HIDE);
  if (flags_ & CC_PREVENTFULLOPEN) EnableWindow(Item(COLOR_MIX), FALSE);
  for (const FieldSpec& f : kFields) SendMessage(Item(f.id), EM_LIMITTEXT, 3, 0);
  // The initial colour's cell is selected when one holds it.
  if (const int b = basic_.Find(color_); b >= 0) basic_.Select(b, false);
  else if (const int c = customGrid_.Find(color_); c >= 0) customGrid_.Select(c, false);
  SetColor(color_, hls_, kNoSource);
  // The custom part starts hidden unless asked for: the window is the left part only.
  ShowCustomPart(false);
  if ((flags_ & CC_FULLOPEN) && !(flags_ & CC_PREVENTFULLOPEN)) Expand();
  // This comes after Expand, which focuses the hue field, so a dialog opened in full still starts
  // on a grid. The custom grid gets the focus only when it holds the initial colour and the basic
  // grid does not.
  SetFocus(basic_.selected() >= 0 || customGrid_.selected() < 0 ? basic_.hwnd() : customGrid_.hwnd());
  return true;
}

void ColorDialogWindow::Expand() {
  if (expanded_) return;
  expanded_ = true;
  RECT window{}, client{};
  GetWindowRect(hwnd(), &window);
  GetClientRect(hwnd(), &client);
  // Only the client width has to grow, so the difference is added to the window width and the
  // frame stays as it is. With baseX_ at 6 the client goes from 150 * 6 / 4 = 225 pixels to 450,
  // so extra is 225.
  const int extra = MapDlu(0, 0, kExpandedDlu.cx, 0).right - RectWidth(client);
  SetWindowPos(hwnd(), nullptr, window.left, window.top, RectWidth(window) + extra, RectHeight(window), SWP_NOZORDER);
  ShowCustomPart(true);
  EnableWindow(Item(COLOR_MIX), FALSE);
  SetFocus(Item(COLOR_HUE));
  InvalidateRect(hwnd(), nullptr, TRUE);
}

// Picks the children by position, because the labels share one ID and cannot be told apart by it.
// Hidden children are also passed over by Tab and by mnemonics.
void ColorDialogWindow::ShowCustomPart(bool show) {
  const int split = MapDlu(kRightPartX, 0, 0, 0).left;
  for (HWND c = GetWindow(hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    POINT p{r.left, r.top};
    ScreenToClient(hwnd(), &p);
    if (p.x >= split) ShowWindow(c, show ? SW_SHOW : SW_HIDE);
  }
}

RECT ColorDialogWindow::SwatchRect() const {
  return MapDlu(kSwatchDlu.left, kSwatchDlu.top, kSwatchDlu.right - kSwatchDlu.left, kSwatchDlu.bottom - kSwatchDlu.top);
}

// HLS is passed in rather than derived from the colour, because the way back loses information: at
// luminance 240 every hue becomes white, for which RgbToHls answers hue 160, saturation 0. The
// source field is not rewritten, so the text being typed stays as it is.
void ColorDialogWindow::SetColor(COLORREF color, const Hls& hls, int source) {
  color_ = color & 0x00FFFFFF;
  hls_ = hls;
  if (source != COLOR_HUESCROLL) field_.SetValue(hls_);
  if (source != COLOR_LUMSCROLL) lumBar_.SetValue(hls_);
  if (source == COLOR_HUESCROLL) lumBar_.SetValue(hls_);  // the bar shows the new hue
  const int values[6] = {hls_.hue, hls_.sat, hls_.lum, GetRValue(color_), GetGValue(color_), GetBValue(color_)};
  // Writing a field makes it send EN_CHANGE; without the flag each write would come back through
  // ReadField, replace hls_ and clear the grid selection.
  updating_ = true;
  for (size_t i = 0; i < 6; ++i) {
    if (kFields[i].id != source) SetItemText(kFields[i].id, std::to_string(values[i]));
  }
  updating_ = false;
  if (hwnd()) {
    const RECT swatch = SwatchRect();
    InvalidateRect(hwnd(), &swatch, FALSE);
  }
}

// Empty text counts as 0. An HLS field replaces one part of hls_, an RGB field one channel of
// color_, and the other form is computed from the result. Typing 300 into Red gives 255 in both
// the field and the colour.
void ColorDialogWindow::ReadField(int id) {
  const FieldSpec* spec = nullptr;
  for (const FieldSpec& f : kFields) {
    if (f.id == id) spec = &f;
  }
  if (spec == nullptr) return;
  const std::string text = ItemText(id);
  int v = text.empty() ? 0 : std::atoi(text.c_str());
  if (v > spec->max) {
    v = spec->max;
    updating_ = true;
    SetItemText(id, std::to_string(v));  // over the top: the field shows its maximum
    updating_ = false;
  }
  if (id == COLOR_HUE || id == COLOR_SAT || id == COLOR_LUM) {
    Hls h = hls_;
    (id == COLOR_HUE ? h.hue : id == COLOR_SAT ? h.sat : h.lum) = v;
    SetColor(HlsToRgb(h), h, id);
  } else {
    const COLORREF c = RGB(id == COLOR_RED ? v : GetRValue(color_), id == COLOR_GREEN ? v : GetGValue(color_),
                           id == COLOR_BLUE ? v : GetBValue(color_));
    SetColor(c, RgbToHls(c), id);
  }
  basic_.Select(-1, false);
  customGrid_.Select(-1, false);
}

// Returning true stops Command from applying its own OK and Cancel handling; those two IDs fall to
// the default case here.
bool ColorDialogWindow::OnCommand(int id, int code, HWND control) {
  switch (id) {
    case COLOR_BOX1:
    case COLOR_CUSTOM1: {
      ColorGrid& grid = id == COLOR_BOX1 ? basic_ : customGrid_;
      ColorGrid& other = id == COLOR_BOX1 ? customGrid_ : basic_;
      // A double click sends kPicked before kChosen, so the colour is already set when kChosen is
      // passed over.
      if (code == ColorGrid::kPicked && grid.selected() >= 0) {
        other.Select(-1, false);
        const COLORREF c = grid.color(grid.selected());
        SetColor(c, RgbToHls(c), kNoSource);
        if (id == COLOR_CUSTOM1) nextCustom_ = grid.selected();
      }
      return true;
    }
    case COLOR_HUESCROLL:
    case COLOR_LUMSCROLL: {
      Hls h = hls_;
      if (id == COLOR_HUESCROLL) {
        h.hue = field_.value().hue;
        h.sat = field_.value().sat;
      } else {
        h.lum = lumBar_.value().lum;
      }
      SetColor(HlsToRgb(h), h, id);
      basic_.Select(-1, false);
      customGrid_.Select(-1, false);
      return true;
    }
    case COLOR_HUE:
    case COLOR_SAT:
    case COLOR_LUM:
    case COLOR_RED:
    case COLOR_GREEN:
    case COLOR_BLUE:
      if (code == EN_CHANGE && !updating_) ReadField(id);
      return true;
    case COLOR_MIX:
      if (code == BN_CLICKED) Expand();
      return true;
    case COLOR_ADD:
      if (code == BN_CLICKED) {
        // Slots are filled in turn and wrap, so 15 is followed by 0. The next slot is selected
        // without notice, since a kPicked would make its old colour the current one.
        const int slot = nextCustom_;
        customGrid_.SetColor(slot, color_);
        custom_[static_cast<size_t>(slot)] = color_;
        nextCustom_ = (slot + 1) % kCustomCount;
        customGrid_.Select(nextCustom_, false);
      }
      return true;
    default:
      return false;
  }
}

void ColorDialogWindow::OnOk() {
  for (int i = 0; i < kCustomCount; ++i) custom_[static_cast<size_t>(i)] = customGrid_.color(i);
  End(IDOK);
}

void ColorDialogWindow::OnPaint(HDC dc) const {
  if (!expanded_) return;
  RECT swatch = SwatchRect();
  DrawEdge(dc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // "Color" and "Solid" halves: on a true-colour screen the two are the same solid colour.
  FillSolidRect(dc, swatch, color_);
}

void ColorDialogWindow::ChooseAndConfirm(COLORREF color) {
  basic_.Select(-1, false);
  customGrid_.Select(-1, false);
  SetColor(color, RgbToHls(color), kNoSource);
  // Posted, so this call returns before the loop handles OK, which then takes the same path as a
  // click.
  PostMessage(hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDOK)));
}

// Before the loop waits: a script may have armed the answer (Cancel, or a colour confirmed with OK).
void ColorDialogWindow::OnIdle() {
  if (auto armed = automation::TakeAnswer("colour")) {
    if (armed->code == IDCANCEL) End(IDCANCEL);
    else ChooseAndConfirm(armed->colour);
  }
}

}  // namespace qvp
