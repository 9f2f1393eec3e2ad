/*
 * Draws the message-box icons out of plain GDI shapes, placed by fixed offsets from the icon's
 * top-left corner. DrawMessageBoxIcon picks the routine, and each routine paints from back to
 * front: shadow, body, then the mark. Later shapes cover earlier ones, so the order of the calls
 * is part of the picture. Pens, brushes and fonts live only as long as the shape that needs them.
 */
#include "platform/msgbox/message_box_icons.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/system/beep.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"

namespace qvp {

namespace {

HGDIOBJ Obj(HPEN p) { return reinterpret_cast<HGDIOBJ>(p); }
HGDIOBJ Obj(HBRUSH b) { return reinterpret_cast<HGDIOBJ>(b); }
HGDIOBJ Obj(HFONT f) { return reinterpret_cast<HGDIOBJ>(f); }

// Selects a pen and a brush for one shape and puts the old ones back afterwards.
class ShapeStyle {
 public:
  // Both objects stay selected until the end of the enclosing scope, so a block of its own ends
  // one style before the next begins.
  ShapeStyle(HDC dc, COLORREF outline, COLORREF fill, int width = 1)
      : dc_(dc), pen_(CreatePen(PS_SOLID, width, outline)), brush_(CreateSolidBrush(fill)) {
    oldPen_ = SelectObject(dc_, Obj(pen_));
    oldBrush_ = SelectObject(dc_, Obj(brush_));
  }
  ~ShapeStyle() {
    // The old objects must be selected back first: GDI does not properly delete a pen or brush
    // that is still selected into a device context.
    SelectObject(dc_, oldPen_);
    SelectObject(dc_, oldBrush_);
    DeleteObject(Obj(pen_));
    DeleteObject(Obj(brush_));
  }
  // A copy would delete the same pen and brush a second time.
  ShapeStyle(const ShapeStyle&) = delete;
  ShapeStyle& operator=(const ShapeStyle&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ oldPen_, oldBrush_;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A round speech bubble with its tail at the lower left and a grey shadow, as the classic
// information and question icons have.
void DrawBubble(HDC dc, int x, int y) {
  {
    ShapeStyle shadow(dc, kGrey, kGrey);
    Ellipse(dc, x + 3, y + 3, x + 31, y + 29);
  }
  ShapeStyle style(dc, kBlack, kWhite);
  const POINT tail[] = {{x + 7, y + 20}, {x + 5, y + 30}, {x + 14, y + 24}};
  // The tail is drawn before the ellipse, which then hides the part of the tail lying inside the
  // bubble.
  Polygon(dc, tail, 3);
  Ellipse(dc, x + 1, y + 1, x + 29, y + 27);
  // Cover the tail's inner edge so that bubble and tail read as one shape.
  FillSolidRect(dc, RECT{x + 7, y + 21, x + 12, y + 25}, kWhite);
}

void DrawCentredGlyph(HDC dc, const RECT& box, const char* glyph, COLORREF color) {
  // A negative height asks for a character height of 22 pixels, without the internal leading a
  // positive one would include.
  HFONT font = CreateFont(-22, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, Obj(font));
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, color);
  RECT r = box;
  DrawText(dc, glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, mode);
  SelectObject(dc, old);
  DeleteObject(Obj(font));
}

void DrawStop(HDC dc, int x, int y) {
  {
    ShapeStyle shadow(dc, kGrey, kGrey);
    Ellipse(dc, x + 3, y + 3, x + 32, y + 32);
  }
  {
    ShapeStyle disc(dc, RGB(128, 0, 0), RGB(255, 0, 0));
    Ellipse(dc, x + 1, y + 1, x + 30, y + 30);
  }
  // Lines use only the pen, so the width of 4 sets the thickness of the cross.
  ShapeStyle cross(dc, kWhite, kWhite, 4);
  MoveToEx(dc, x + 10, y + 10, nullptr);
  LineTo(dc, x + 21, y + 21);
  MoveToEx(dc, x + 21, y + 10, nullptr);
  LineTo(dc, x + 10, y + 21);
}

void DrawExclamation(HDC dc, int x, int y) {
  {
    ShapeStyle shadow(dc, kGrey, kGrey);
    // The same triangle as the yellow one, moved two pixels right and down: its tip (15, 1)
    // becomes (17, 3).
    const POINT s[] = {{x + 17, y + 3}, {x + 31, y + 30}, {x + 3, y + 30}};
    Polygon(dc, s, 3);
  }
  {
    ShapeStyle triangle(dc, kBlack, RGB(255, 255, 0));
    const POINT t[] = {{x + 15, y + 1}, {x + 29, y + 28}, {x + 1, y + 28}};
    Polygon(dc, t, 3);
  }
  // The bar fills rows 9 to 19 and the dot rows 22 to 25, leaving two yellow rows between them.
  FillSolidRect(dc, RECT{x + 13, y + 9, x + 17, y + 20}, kBlack);
  FillSolidRect(dc, RECT{x + 13, y + 22, x + 17, y + 26}, kBlack);
}

void DrawInformation(HDC dc, int x, int y) {
  DrawBubble(dc, x, y);
  // The letter is built from four rectangles: dot, stem, the serif to the left of the stem's top,
  // and a foot that overlaps the stem's last row.
  FillSolidRect(dc, RECT{x + 13, y + 5, x + 17, y + 9}, kBlue);
  FillSolidRect(dc, RECT{x + 13, y + 11, x + 17, y + 22}, kBlue);
  FillSolidRect(dc, RECT{x + 11, y + 11, x + 13, y + 13}, kBlue);
  FillSolidRect(dc, RECT{x + 11, y + 21, x + 19, y + 23}, kBlue);
}

void DrawQuestion(HDC dc, int x, int y) {
  DrawBubble(dc, x, y);
  DrawCentredGlyph(dc, RECT{x + 1, y + 1, x + 29, y + 27}, "?", kBlue);
}

}  // namespace

void DrawMessageBoxIcon(HDC dc, int x, int y, UINT iconType) {
  // The mask lets a caller pass a whole message-box type, button bits included.
  switch (iconType & MB_ICONMASK) {
    case MB_ICONHAND: DrawStop(dc, x, y); break;
    case MB_ICONEXCLAMATION: DrawExclamation(dc, x, y); break;
    case MB_ICONINFORMATION: DrawInformation(dc, x, y); break;
    case MB_ICONQUESTION: DrawQuestion(dc, x, y); break;
    default: break;
  }
}

}  // namespace qvp
