/*
 * Keeps a list of panes and mirrors it into a status bar control through messages. A pane's width
 * covers its content alone; UpdateAllPanes adds padding and spacing and sends the control right
 * edges, while PushText sends the text from DisplayText with the pane's drawing bits. The list is
 * the master copy, so the setters change it first and then push the result. Both push methods do
 * nothing without a window.
 */
#include "platform/controls/statusbar/framework_status_bar.h"

#include <algorithm>

#include "platform/controls/commctrl.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/controls/statusbar/status_bar_control.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/resources/resource_module.h"
#include "platform/text/font.h"

namespace qvp::fw {

const RuntimeClass StatusBar::kClass{"StatusBar", &ControlBar::kClass, Factory<StatusBar>};

bool StatusBar::Create(HWND parent, DWORD style, int id)
{
    RegisterControlClasses();
    if (!CreateBar(STATUSCLASSNAME, parent, style, id)) return false;
    // The bar layout places the bar: the control must not move itself any more.
    DWORD ws = static_cast<DWORD>(GetWindowLongPtr(hwnd(), GWL_STYLE));
    // StatusBarControl::Reposition returns at once when it sees CCS_NORESIZE. The bits are added
    // after creation, so the control's own WM_CREATE has already run without them.
    SetWindowLongPtr(hwnd(), GWL_STYLE, static_cast<LONG_PTR>(ws | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER));
    return true;
}

int StatusBar::TextWidth(const char* text) const
{
    SIZE size{};
    HDC dc = qvp::GetDC(hwnd());
    {
        // The inner block ends the font selection before the DC is released. DEFAULT_GUI_FONT
        // stands in when the control reports no font.
        ScopedSelect font_sel(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))
                                                                                 : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        GetTextExtentPoint32(dc, text, -1, &size);
    }
    qvp::ReleaseDC(hwnd(), dc);
    return size.cx;
}

bool StatusBar::SetIndicators(std::span<const UINT> ids, HINSTANCE module)
{
    // The old panes go even if a string turns out to be missing; such an ID still gets a pane,
    // with empty text, so indexes keep matching `ids`.
    panes_.clear();
    bool ok = true;
    for (UINT id : ids) {
        Pane pane;
        pane.id = id;
        if (id == ID_SEPARATOR) {
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
        } else {
            const char* text = FindString(module, id);
            if (!text) ok = false;
            pane.text = text ? text : "";
            pane.width = TextWidth(pane.text.c_str());
        }
        panes_.push_back(std::move(pane));
    }
    // The parts must exist before the texts are sent, because the control refuses SB_SETTEXTA for
    // an index it does not have.
    UpdateAllPanes();
    for (int i = 0; i < GetCount(); ++i) PushText(i);
    return ok;
}

int StatusBar::CommandToIndex(UINT id) const
{
    // The first match wins, so asking for ID_SEPARATOR finds the first separator.
    for (size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i].id == id) return static_cast<int>(i);
    return -1;
}

UINT StatusBar::GetItemID(int index) const
{
    // The 0 for a bad index equals ID_SEPARATOR; check the index first where the difference
    // matters.
    return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].id : 0;
}

RECT StatusBar::GetItemRect(int index) const
{
    RECT rc{};
    SendMessage(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return rc;
}

bool StatusBar::GetPaneInfo(int index, UINT* id, UINT* style, int* width) const
{
    if (index < 0 || index >= GetCount()) return false;
    const Pane& p = panes_[static_cast<size_t>(index)];
    if (id) *id = p.id;
    if (style) *style = p.style;
    if (width) *width = p.width;
    return true;
}

void StatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount()) return;
    Pane& p = panes_[static_cast<size_t>(index)];
    p.id = id;
    p.style = style;
    p.width = std::max(0, width);
    // A new width moves the panes after this one, and a new style may change which pane stretches,
    // so all edges are sent again. The text itself is kept.
    UpdateAllPanes();
    PushText(index);
}

UINT StatusBar::GetPaneStyle(int index) const { return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].style : 0; }

void StatusBar::SetPaneStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount()) return;
    panes_[static_cast<size_t>(index)].style = style;
    UpdateAllPanes();
    PushText(index);
}

std::string StatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].text : std::string();
}

bool StatusBar::SetPaneText(int index, const char* text, bool update)
{
    if (index < 0 || index >= GetCount()) return false;
    // The width stays as it was: a longer text does not widen its pane. Use SetPaneInfo for that.
    panes_[static_cast<size_t>(index)].text = text ? text : "";
    PushText(index);
    if (update) qvp::UpdateWindow(hwnd());
    return true;
}

std::string StatusBar::DisplayText(int index) const
{
    const Pane& p = panes_[static_cast<size_t>(index)];
    // The pane keeps its text, so clearing SBPS_DISABLED through SetPaneStyle shows it again.
    return (p.style & SBPS_DISABLED) ? std::string() : p.text;
}

void StatusBar::PushText(int index) const
{
    if (index < 0 || index >= GetCount() || !hwnd()) return;
    std::string shown = DisplayText(index);
    // The message carries the index in the low byte and the drawing bits in the next one. The mask
    // drops SBPS_DISABLED and SBPS_STRETCH, which lie above them.
    UINT flags = panes_[static_cast<size_t>(index)].style & 0xFF00;
    SendMessage(SB_SETTEXTA, static_cast<WPARAM>(index) | flags, reinterpret_cast<LPARAM>(shown.c_str()));
}

void StatusBar::GetBorders(int* horizontal, int* vertical, int* spacing) const
{
    int b[3] = {};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(b));
    if (horizontal) *horizontal = b[0];
    if (vertical) *vertical = b[1];
    if (spacing) *spacing = b[2];
}

void StatusBar::UpdateAllPanes()
{
    if (!hwnd() || panes_.empty()) return;
    int horizontal = 0, spacing = 0;
    GetBorders(&horizontal, nullptr, &spacing);
    RECT client = GetClientRect();
    const int pad = 2 * StatusBarControl::kTextInset;
    int used = horizontal;
    int stretch = -1;
    for (size_t i = 0; i < panes_.size(); ++i) {
        used += panes_[i].width + pad + (i ? spacing : 0);
        // Further stretching panes keep their own width; the first takes all the spare room.
        if ((panes_[i].style & SBPS_STRETCH) && stretch < 0) stretch = static_cast<int>(i);
    }
    // Take border 0, spacing 2, pad 6, a client width of 300 and panes of 0 (stretching), 40 and
    // 40. Then used is 102, extra is 198 and the right edges are 204, 252 and 300. If the panes do
    // not fit, extra is 0 and the control cuts the edges to its client area.
    int extra = std::max(0, static_cast<int>(client.right) - used);
    std::vector<int> rights;
    int x = horizontal;
    for (size_t i = 0; i < panes_.size(); ++i) {
        if (i) x += spacing;
        x += panes_[i].width + pad + (static_cast<int>(i) == stretch ? extra : 0);
        rights.push_back(x);
    }
    // The control copies the edges while it handles the message, so a local vector is enough.
    SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
}

SIZE StatusBar::CalcFixedLayout(bool stretch, bool horizontal)
{
    auto* control = dynamic_cast<StatusBarControl*>(GetWindowObject(hwnd()));
    // 22 is the height used when the window object is not a StatusBarControl.
    int height = control ? control->BarHeight() : 22;
    int width = 0;
    for (const Pane& p : panes_) width += p.width + 2 * StatusBarControl::kTextInset + StatusBarControl::kSpacing;
    if (stretch && GetParent()) width = std::max<int>(width, RectWidth(WindowObject::FromHandle(GetParent())->GetClientRect()));
    return horizontal ? SIZE{width, height} : SIZE{height, width};
}

LRESULT StatusBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_SIZE) {
        // The base class handles the new size first, then the edges are computed from the
        // resulting client width.
        LRESULT r = ControlBar::WindowProc(msg, wp, lp);
        UpdateAllPanes();
        return r;
    }
    return ControlBar::WindowProc(msg, wp, lp);
}

}  // namespace qvp::fw
