/*
 * Draws a colour field or a luminance bar and turns mouse and key input into an Hls value. Mouse
 * input goes through TrackPoint, which maps a pixel to a value; keys step the value directly. Both
 * end in SetValue, which clamps, stores and asks for a repaint, and then in Notify if the value
 * really changed. Paint maps the value back to a pixel with the same Scale, so the mark stays
 * under the pointer.
 */
#include "platform/commdlg/hls_picker.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"

namespace qvp {

namespace {

constexpr LRESULT kWantArrows = 0x0001;  // DLGC_WANTARROWS
constexpr int kEdge = 2;                 // the sunken edge around the colours

// Rounds to the nearest for values from 0 up: Scale(2, 3, 100) is (200 + 1) / 3 = 67. An empty
// source range gives 0 instead of a division by zero.
int Scale(int v, int from, int to) { return from <= 0 ? 0 : (v * to + from / 2) / from; }

}  // namespace

HlsPicker::~HlsPicker() {
  // Done in this destructor's body, while virtual calls still reach HlsPicker; after it the object
  // is only a Window.
  if (hwnd()) DestroyWindow(hwnd());
}

BOOL HlsPicker::Create(HWND parent, int id, const RECT& rect) {
  WNDCLASS wc{};
  wc.lpszClassName = kClassName;
  // Only the first picker registers the class; later ones find it by name.
  if (!GetClassInfo(nullptr, kClassName, &wc)) RegisterClass(&wc);
  return CreateWindowForObject(this, 0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect.left, rect.top,
                               RectWidth(rect), RectHeight(rect), parent, ControlId(id), nullptr) != nullptr;
}

void HlsPicker::SetValue(const Hls& value) {
  // Callers may pass values outside the scale, as the arrow keys do: saturation 238 plus a step of
  // 4 is stored as 240.
  const Hls v{std::clamp(value.hue, 0, kHueMax), std::clamp(value.lum, 0, kHlsMax), std::clamp(value.sat, 0, kHlsMax)};
  if (v.hue == value_.hue && v.lum == value_.lum && v.sat == value_.sat) return;
  value_ = v;
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

RECT HlsPicker::FieldRect() const {
  RECT client{};
  GetClientRect(hwnd(), &client);
  // The pointer's strip is cut off before the inset, so it lies outside the sunken edge.
  if (kind_ == Kind::Luminance) client.right -= kPointerWidth;
  InflateRect(&client, -kEdge, -kEdge);
  return client;
}

void HlsPicker::TrackPoint(POINT p) {
  const RECT f = FieldRect();
  // One less than the size, so that the last pixel reaches the end of the scale. The minimum of 1
  // keeps tiny windows from giving an empty range.
  const int w = std::max(1, RectWidth(f) - 1), h = std::max(1, RectHeight(f) - 1);
  // During a drag the pointer may be far outside; the value then stays at the nearest border.
  const int x = std::clamp(p.x - f.left, 0, w), y = std::clamp(p.y - f.top, 0, h);
  Hls v = value_;
  if (kind_ == Kind::HueSaturation) {
    v.hue = Scale(x, w, kHueMax);
    // Rows count downward but saturation grows upward: row 0 gives kHlsMax, row h gives 0.
    v.sat = kHlsMax - Scale(y, h, kHlsMax);
  } else {
    v.lum = kHlsMax - Scale(y, h, kHlsMax);
  }
  // A move that stays on the same value does not bother the parent.
  if (v.hue == value_.hue && v.sat == value_.sat && v.lum == value_.lum) return;
  SetValue(v);
  Notify();
}

void HlsPicker::Notify() const {
  SendMessage(GetParent(hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd()), kChanged), reinterpret_cast<LPARAM>(hwnd()));
}

void HlsPicker::PaintColors(HDC dc, const RECT& f) const {
  const int w = RectWidth(f), h = RectHeight(f);
  if (w <= 0 || h <= 0) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const int level = kHlsMax - Scale(y, std::max(1, h - 1), kHlsMax);
    COLORREF rowColor = 0;
    // The bar's colour depends on the row alone, so it is converted once per row and not for each
    // pixel.
    if (kind_ == Kind::Luminance) rowColor = HlsToRgb(Hls{value_.hue, level, value_.sat});
    for (int x = 0; x < w; ++x) {
      const COLORREF c = kind_ == Kind::Luminance
                             ? rowColor
                             : HlsToRgb(Hls{Scale(x, std::max(1, w - 1), kHueMax), kHlsMax / 2, level});
      // DIB pixels are blue, green, red from the low byte up.
      pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    }
  }
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = w;
  bmi.bmiHeader.biHeight = -h;  // top-down
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, f.left, f.top, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0, static_cast<UINT>(h),
                    pixels.data(), &bmi, DIB_RGB_COLORS);
}

void HlsPicker::Paint(HDC dc) const {
  RECT client{};
  GetClientRect(hwnd(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
  const RECT f = FieldRect();
  RECT edge = f;
  InflateRect(&edge, kEdge, kEdge);
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  PaintColors(dc, f);
  const int w = std::max(1, RectWidth(f) - 1), h = std::max(1, RectHeight(f) - 1);
  if (kind_ == Kind::HueSaturation) {
    // A black cross-hair with a gap at its centre, as the classic one.
    const int cx = f.left + Scale(value_.hue, kHueMax, w);
    // The reverse of TrackPoint: full saturation lands on the first row, zero on the last.
    const int cy = f.top + Scale(kHlsMax - value_.sat, kHlsMax, h);
    constexpr int kArm = 8, kGap = 3;
    const COLORREF black = RGB(0, 0, 0);
    // Right and bottom edges are exclusive, so this arm covers cx - 8 to cx - 4 and the next cx +
    // 4 to cx + 8, leaving seven free pixels around the centre.
    FillSolidRect(dc, RECT{cx - kArm, cy - 1, cx - kGap, cy + 2}, black);
    FillSolidRect(dc, RECT{cx + kGap + 1, cy - 1, cx + kArm + 1, cy + 2}, black);
    FillSolidRect(dc, RECT{cx - 1, cy - kArm, cx + 2, cy - kGap}, black);
    FillSolidRect(dc, RECT{cx - 1, cy + kGap + 1, cx + 2, cy + kArm + 1}, black);
  } else {
    // A solid triangle pointing left at the current luminance.
    const int y = f.top + Scale(kHlsMax - value_.lum, kHlsMax, h);
    const int x0 = client.right - kPointerWidth + 1;
    // One column per step, growing to the right: 3 pixels high at k = 0, 7 at k = 5.
    for (int k = 0; k < kPointerWidth - 2; ++k) {
      FillSolidRect(dc, RECT{x0 + k, y - k / 2 - 1, x0 + k + 1, y + k / 2 + 2}, GetSysColor(COLOR_BTNTEXT));
    }
  }
}

LRESULT HlsPicker::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(hwnd(), &ps);
      if (dc) Paint(dc);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Paint fills the whole client area, so erasing first would only add flicker.
      return 1;
    case WM_GETDLGCODE:
      // Without this answer a dialog would use the arrow keys to move between its controls.
      return kWantArrows;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd());
      // Capture keeps the moves and the button release coming when the pointer leaves the window.
      SetCapture(hwnd());
      tracking_ = true;
      TrackPoint(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_MOUSEMOVE:
      if (tracking_) TrackPoint(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_LBUTTONUP:
      if (tracking_) {
        tracking_ = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // When capture is lost the release may never arrive here; without this, plain moves would go
      // on changing the value.
      tracking_ = false;
      return 0;
    case WM_KEYDOWN: {
      Hls v = value_;
      const int step = kind_ == Kind::HueSaturation ? 4 : 1;
      switch (wp) {
        case VK_LEFT: v.hue -= step; break;
        case VK_RIGHT: v.hue += step; break;
        case VK_UP: (kind_ == Kind::HueSaturation ? v.sat : v.lum) += step; break;
        case VK_DOWN: (kind_ == Kind::HueSaturation ? v.sat : v.lum) -= step; break;
        default: return Window::WindowProc(msg, wp, lp);
      }
      // The bar has no horizontal axis, so the hue step made by Left or Right is undone.
      if (kind_ == Kind::Luminance) v.hue = value_.hue;
      const Hls before = value_;
      SetValue(v);
      // Compared after the clamping in SetValue, so a key pressed at the end of the scale sends
      // nothing.
      if (before.hue != value_.hue || before.sat != value_.sat || before.lum != value_.lum) Notify();
      return 0;
    }
    default:
      return Window::WindowProc(msg, wp, lp);
  }
}

}  // namespace qvp
