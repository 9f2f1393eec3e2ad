// ControlBar: the base of the framework's bars (toolbars, status bars), and the bar layout
// that reserves space for bars around a window's client area.
//
// A bar keeps its bar style (CBRS_*: alignment, borders, tool tips, fly-by) apart from its
// window style. RepositionBars asks every child bar with an ID in [first, last] for its
// size (CalcFixedLayout) and takes it from the client area on the bar's side; the rest can
// be queried, or given to one child (the "left-over" ID). MakeRoomForBars is the layout
// dialogs use: the children move by the space the bars take at the left and top, the
// window grows by the bars' size, and the bars are placed.
#pragma once

#include "platform/framework/window_object.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

// Bar styles (the bar's own word, not the window style).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_ALL = 0x0040FFFF;
constexpr DWORD CBRS_NOALIGN = 0x00000000;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// The layout message a bar answers; lParam: SizeParentParams*.
constexpr UINT WM_SIZEPARENT = 0x0361;

struct SizeParentParams {
    bool apply = false;  // false: only take the space (a query)
    RECT rect{};         // the space left, shrunk by each bar
    SIZE total{0, 0};    // the space the bars took (width of side bars, height of top/bottom bars)
    bool stretch = true;
};

class ControlBar : public WindowObject {
public:
    static const RuntimeClass kClass;
    const RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    // Creates the bar's window of `className`: the CBRS_* bits of `style` become the bar
    // style, the others the window style (WS_CHILD added).
    bool CreateBar(const char* className, HWND parent, DWORD style, int id, DWORD exStyle = 0);

    DWORD GetBarStyle() const { return barStyle_; }
    void SetBarStyle(DWORD style) { barStyle_ = style & CBRS_ALL; }
    bool IsHorizontal() const { return (barStyle_ & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 || !(barStyle_ & CBRS_ALIGN_ANY); }

    // The bar's size: a horizontal bar stretches to the width (with `stretch`) and keeps its
    // height; a vertical one the other way round. Bars override it.
    virtual SIZE CalcFixedLayout(bool stretch, bool horizontal);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void TakeSpace(SizeParentParams& p);
    DWORD barStyle_ = 0;
};

enum class Reposition { Default, Query };

// See the file comment. With Query the left-over rectangle goes to *outRect and nothing
// moves; with Default the bars are placed and the child `leftOverId` (when there is one)
// gets the rest. `client` (optional) replaces the parent's client rectangle.
void RepositionBars(HWND parent, UINT first, UINT last, UINT leftOverId, Reposition mode = Reposition::Default,
                    RECT* outRect = nullptr, const RECT* client = nullptr, bool stretch = true);

// Grows `window` so that the bars with IDs in [first, last] fit around its other children.
void MakeRoomForBars(HWND window, UINT first, UINT last);

}  // namespace qvp::fw
QVP_EXPORT_END
