/*
 * Implements the panel as two window classes, one that paints and one derived from it that
 * remembers a font. While painting, the base asks its own window for the font by message, and the
 * derived class answers with the stored handle. Registration supplies a factory for the derived
 * class, so a dialog template can create the panel by name.
 */
#include "shapes_panel.h"

#include <memory>

#include "platform/platform.h"

namespace sample {
namespace {

using namespace qvp;

class ShapesPanel : public Window {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg != WM_PAINT) return Window::WindowProc(msg, wp, lp);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd(), &ps);
        RECT rc;
        GetClientRect(hwnd(), &rc);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
        HBRUSH red = CreateSolidBrush(RGB(200, 40, 40));
        HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(40, 90, 200));
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, reinterpret_cast<HGDIOBJ>(pen));
        HGDIOBJ oldBrush = SelectObject(dc, reinterpret_cast<HGDIOBJ>(red));
        // The shapes share one size, limited to 80 and to the height left under the title. A
        // client height of 100 gives 62: the ellipse spans x 12 to 74, the rectangle 86 to 148 and
        // the triangle 160 to 222.
        const int top = 30, size = std::min(80, RectHeight(rc) - top - 8);
        Ellipse(dc, 12, top, 12 + size, top + size);
        // The return value is dropped here because it is the red brush; the brush to restore was
        // saved at the first selection.
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(hatch));
        Rectangle(dc, 24 + size, top, 24 + 2 * size, top + size);
        const POINT tri[] = {{36 + 2 * size, top + size}, {36 + 2 * size + size / 2, top}, {36 + 3 * size, top + size}};
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(GetSysColorBrush(COLOR_HIGHLIGHT)));
        Polygon(dc, tri, 3);
        // The original brush and pen go back in before the deletions, since GDI objects must not
        // be deleted while selected. The highlight brush belongs to the system and is not deleted.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(reinterpret_cast<HGDIOBJ>(pen));
        DeleteObject(reinterpret_cast<HGDIOBJ>(hatch));
        DeleteObject(reinterpret_cast<HGDIOBJ>(red));
        HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(hwnd(), WM_GETFONT, 0, 0)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT title{8, 6, rc.right - 8, 26};
        // The title is the window's own text, which the dialog template sets.
        const std::string text = GetWindowTextString(hwnd());
        DrawText(dc, text.c_str(), -1, &title, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        SelectObject(dc, oldFont);
        EndPaint(hwnd(), &ps);
        return 0;
    }
};

// The panel keeps the font the dialog gives it, so that it draws in the dialog's font.
class FontKeepingPanel : public ShapesPanel {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_SETFONT) {
            // Only the handle is kept; the font still belongs to the sender and must stay alive as
            // long as the panel uses it.
            font_ = reinterpret_cast<HFONT>(wp);
            return 0;
        }
        // Until a font has been set, the stock GUI font is reported, so painting has a font to
        // select.
        if (msg == WM_GETFONT) return reinterpret_cast<LRESULT>(font_ ? font_ : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        return ShapesPanel::WindowProc(msg, wp, lp);
    }

private:
    HFONT font_ = nullptr;
};

}  // namespace

bool RegisterShapesPanel()
{
    WNDCLASS panel;
    panel.lpszClassName = kShapesPanelClass;
    panel.hCursor = LoadCursor(nullptr, IDC_ARROW);
    panel.factory = [] { return std::make_unique<FontKeepingPanel>(); };
    return RegisterClass(&panel) != 0;
}

}  // namespace sample
