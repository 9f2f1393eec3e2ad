// qvsample OUT.png: builds a sample dialog-like window with child windows in the headless
// backend, lets them paint shapes and text, and saves the window as a PNG.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/platform.h"

using namespace qvp;

namespace {

constexpr int kClientWidth = 420, kClientHeight = 260;

// A child that paints a titled panel of shapes: its own class so that it shows how
// controls are made.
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
        Ellipse(dc, 12, 30, 92, 110);
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(hatch));
        Rectangle(dc, 106, 30, 186, 110);
        const POINT tri[] = {{200, 110}, {240, 30}, {280, 110}};
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(GetSysColorBrush(COLOR_HIGHLIGHT)));
        Polygon(dc, tri, 3);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(reinterpret_cast<HGDIOBJ>(pen));
        DeleteObject(reinterpret_cast<HGDIOBJ>(hatch));
        DeleteObject(reinterpret_cast<HGDIOBJ>(red));
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT title{8, 6, rc.right - 8, 26};
        DrawText(dc, "Ellipse, hatched rectangle and polygon", -1, &title, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        SelectObject(dc, oldFont);
        EndPaint(hwnd(), &ps);
        return 0;
    }
};

// A child with a sunken edge that shows its window text centred, as a static control would.
class Label : public Window {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg != WM_PAINT) return Window::WindowProc(msg, wp, lp);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd(), &ps);
        RECT rc;
        GetClientRect(hwnd(), &rc);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_3DFACE));
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        const std::string text = GetWindowTextString(hwnd());
        DrawText(dc, text.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, oldFont);
        EndPaint(hwnd(), &ps);
        return 0;
    }
};

bool RegisterSampleClasses()
{
    WNDCLASS frame;
    frame.lpszClassName = "QVSampleFrame";
    frame.hCursor = LoadCursor(nullptr, IDC_ARROW);
    frame.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    WNDCLASS panel;
    panel.lpszClassName = "QVSamplePanel";
    panel.factory = [] { return std::make_unique<ShapesPanel>(); };
    WNDCLASS label;
    label.lpszClassName = "QVSampleLabel";
    label.factory = [] { return std::make_unique<Label>(); };
    return RegisterClass(&frame) && RegisterClass(&panel) && RegisterClass(&label);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    setenv("QV_BACKEND", "headless", 1);
    if (!RegisterSampleClasses()) {
        std::fprintf(stderr, "qvsample: cannot register the window classes\n");
        return 1;
    }
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    HWND top = CreateWindowEx(exStyle, "QVSampleFrame", "Sample window", style, 40, 40, RectWidth(frame),
                              RectHeight(frame), nullptr, nullptr, nullptr, nullptr);
    HWND panel = CreateWindowEx(WS_EX_CLIENTEDGE, "QVSamplePanel", "", WS_CHILD | WS_VISIBLE, 10, 10, 400, 150, top,
                                ControlId(100), nullptr, nullptr);
    HWND label = CreateWindowEx(WS_EX_STATICEDGE, "QVSampleLabel", "Painted in WM_PAINT by the headless backend",
                                WS_CHILD | WS_VISIBLE, 10, 172, 400, 30, top, ControlId(101), nullptr, nullptr);
    HWND note = CreateWindowEx(0, "QVSampleLabel", "Child windows clip to their parent", WS_CHILD | WS_VISIBLE, 10,
                               214, 400, 30, top, ControlId(102), nullptr, nullptr);
    if (!top || !panel || !label || !note) {
        std::fprintf(stderr, "qvsample: cannot create the windows\n");
        return 1;
    }
    ShowWindow(top, SW_SHOW);
    headless::RunUntilIdle();
    const bool saved = headless::SaveWindowPng(top, argv[1]);
    DestroyWindow(top);
    if (!saved) {
        std::fprintf(stderr, "qvsample: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s\n", argv[1]);
    return 0;
}
