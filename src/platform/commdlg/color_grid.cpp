/*
 * Shows colours in equal cells, row by row, and lets the mouse and arrow keys pick one. WindowProc
 * turns input into a cell index and calls Select, which stores it, invalidates the cells that
 * changed and reports to the parent through WM_COMMAND. Painting and hit testing both take their
 * geometry from CellRect, worked out afresh from the client size, so no cell positions are stored
 * that a resize could make stale.
 */
#include "platform/commdlg/color_grid.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"

namespace qvp {

namespace {

constexpr int kInset = 3;         // between a cell's edge and its swatch frame
constexpr LRESULT kWantArrows = 0x0001;  // DLGC_WANTARROWS

}  // namespace

ColorGrid::ColorGrid(int rows, int columns, std::vector<COLORREF> colors)
    : rows_(rows), columns_(columns), colors_(std::move(colors)) {
  // Pads with white or cuts off the excess, so that each index below count() has a colour.
  colors_.resize(static_cast<size_t>(rows_ * columns_), RGB(255, 255, 255));
}

ColorGrid::~ColorGrid() {
  if (hwnd()) DestroyWindow(hwnd());
}

BOOL ColorGrid::Create(HWND parent, int id, const RECT& rect) {
  WNDCLASS wc{};
  wc.lpszClassName = kClassName;
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK.
  wc.style = CS_DBLCLKS;
  if (!GetClassInfo(nullptr, kClassName, &wc)) RegisterClass(&wc);
  return CreateWindowForObject(this, 0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect.left, rect.top,
                               RectWidth(rect), RectHeight(rect), parent, ControlId(id), nullptr) != nullptr;
}

COLORREF ColorGrid::color(int index) const {
  return index >= 0 && index < count() ? colors_[static_cast<size_t>(index)] : RGB(0, 0, 0);
}

void ColorGrid::SetColor(int index, COLORREF c) {
  if (index < 0 || index >= count() || colors_[static_cast<size_t>(index)] == c) return;
  colors_[static_cast<size_t>(index)] = c;
  if (hwnd()) {
    const RECT r = CellRect(index);
    InvalidateRect(hwnd(), &r, FALSE);
  }
}

// Index -1 clears the selection and is not reported. With notify set, the parent is told even when
// the cell was already selected, because the dialog preselects cells silently and a click on one
// must still pick its colour.
void ColorGrid::Select(int index, bool notify) {
  if (index < -1 || index >= count()) return;
  if (index != selected_) {
    if (hwnd()) {
      for (int i : {selected_, index}) {
        if (i < 0) continue;
        const RECT r = CellRect(i);
        InvalidateRect(hwnd(), &r, FALSE);
      }
    }
    selected_ = index;
  }
  if (notify && index >= 0) Notify(kPicked);
}

int ColorGrid::Find(COLORREF c) const {
  auto it = std::find(colors_.begin(), colors_.end(), c);
  return it == colors_.end() ? -1 : static_cast<int>(it - colors_.begin());
}

RECT ColorGrid::CellRect(int index) const {
  RECT client{};
  if (hwnd()) GetClientRect(hwnd(), &client);
  // Division drops the remainder: 213 pixels over 8 columns gives 26 each, and the last 5 belong
  // to no cell, so CellAt answers -1 there.
  const int w = RectWidth(client) / columns_, h = RectHeight(client) / rows_;
  const int col = index % columns_, row = index / columns_;
  return RECT{col * w, row * h, col * w + w, row * h + h};
}

int ColorGrid::FocusCell() const { return selected_ >= 0 ? selected_ : 0; }

int ColorGrid::CellAt(POINT p) const {
  for (int i = 0; i < count(); ++i) {
    const RECT r = CellRect(i);
    if (PtInRect(&r, p)) return i;
  }
  return -1;
}

void ColorGrid::Notify(WORD code) const {
  // SendMessage returns only after the parent has handled the notice; the parent reads selected(),
  // so Select stores the index first.
  if (hwnd()) SendMessage(GetParent(hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd()), code), reinterpret_cast<LPARAM>(hwnd()));
}

void ColorGrid::Paint(HDC dc) const {
  RECT client{};
  GetClientRect(hwnd(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
  for (int i = 0; i < count(); ++i) {
    RECT cell = CellRect(i);
    RECT swatch = cell;
    InflateRect(&swatch, -kInset, -kInset);
    // The frame reaches to 1 pixel inside the cell (3 - 2), as does the focus rectangle, so all
    // drawing for a cell stays within the area Select invalidates.
    if (i == selected_) {
      RECT frame = swatch;
      InflateRect(&frame, 2, 2);
      FillSolidRect(dc, frame, RGB(0, 0, 0));
    }
    DrawEdge(dc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillSolidRect(dc, swatch, colors_[static_cast<size_t>(i)]);
    if (i == FocusCell() && focused_) {
      RECT focus = cell;
      InflateRect(&focus, -1, -1);
      DrawFocusRect(dc, &focus);
    }
  }
}

LRESULT ColorGrid::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(hwnd(), &ps);
      if (dc) Paint(dc);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return kWantArrows;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focused_ = msg == WM_SETFOCUS;
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int cell = CellAt(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      // Done before the cell test, so a click in the leftover strip still takes the focus.
      SetFocus(hwnd());
      if (cell < 0) return 0;
      Select(cell, true);
      if (msg == WM_LBUTTONDBLCLK) Notify(kChosen);
      return 0;
    }
    case WM_KEYDOWN: {
      const int at = FocusCell();
      int next = at;
      switch (wp) {
        case VK_LEFT: next = at - 1; break;
        case VK_RIGHT: next = at + 1; break;
        case VK_UP: next = at - columns_; break;
        case VK_DOWN: next = at + columns_; break;
        default: return Window::WindowProc(msg, wp, lp);
      }
      // Steps are plain index arithmetic: with 8 columns, Left from cell 8 goes to 7, the end of
      // the row above, while Up from cell 3 gives -5 and is ignored.
      if (next >= 0 && next < count()) Select(next, true);
      return 0;
    }
    default:
      return Window::WindowProc(msg, wp, lp);
  }
}

}  // namespace qvp
