/*
 * Drives a toolbar control through window messages and keeps no buttons, sizes or states of its
 * own, so each query asks the control again. Create has to come first, since the other calls send
 * to its window. LoadToolBar then sets the sizes, hands over the picture strip and lets SetButtons
 * build the row from the template's commands. CalcFixedLayout turns the size of that row into the
 * one the bar layout reserves.
 */
#include "platform/controls/toolbar/framework_tool_bar.h"

#include <algorithm>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/controls/imagelist/image_list.h"
#include "platform/core/window_api.h"
#include "platform/resources/resource_module.h"

namespace qvp::fw {

const RuntimeClass ToolBar::kClass{"ToolBar", &ControlBar::kClass, Factory<ToolBar>};

bool ToolBar::Create(HWND parent, DWORD style, int id, DWORD controlStyle)
{
    // CreateBar names the window class, so it has to be registered by then.
    RegisterControlClasses();
    if (!CreateBar(TOOLBARCLASSNAME, parent, style, id)) return false;
    // The bar layout places the bar: the control must neither move nor size itself.
    DWORD ctl = controlStyle | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
    if (style & CBRS_TOOLTIPS) ctl |= TBSTYLE_TOOLTIPS;
    // The control replaces the whole low word of its style with this value, so bits missing from
    // ctl are cleared. It also creates its tool tip here if TBSTYLE_TOOLTIPS is new.
    SendMessage(TB_SETSTYLE, 0, static_cast<LPARAM>(ctl & 0xFFFF));
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return true;
}

// The image size goes first because the control grows its buttons to image plus padding at each
// message. Going from 32 to 16 pixel images, a button width of 23 sent first would be raised to 39
// and stay there.
void ToolBar::SetSizes(SIZE button, SIZE image)
{
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

bool ToolBar::LoadToolBar(UINT id, HINSTANCE module)
{
    const ToolbarTemplate* t = FindToolbarTemplate(module, id);
    if (!t || !hwnd()) return false;
    constexpr int kPad = 7;  // a button is its image plus this
    // A 16x15 picture gives a 23x22 button.
    SetSizes(SIZE{t->buttonWidth + kPad, t->buttonHeight + kPad}, SIZE{t->buttonWidth, t->buttonHeight});
    HBITMAP strip = LoadResourceBitmap(module, id);
    // Failing here leaves the new sizes set, but the old pictures and buttons in place.
    if (!strip) return false;
    // Loading again replaces the pictures rather than adding to them.
    if (auto images = reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETIMAGELIST))) ImageList_Remove(images, -1);
    TBADDBITMAP add{nullptr, reinterpret_cast<uintptr_t>(strip)};
    // Separators have no picture in the strip: commands {10, 0, 11} make two images.
    int images = static_cast<int>(std::count_if(t->commands.begin(), t->commands.end(), [](UINT c) { return c != 0; }));
    bool ok = SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&add)) >= 0;
    DeleteObject(AsGdiObj(strip));  // the image list keeps its own copy of the pixels
    return ok && SetButtons(t->commands);
}

// Empties the bar from the front, then adds the whole row with one message, so the control lays it
// out once.
bool ToolBar::SetButtons(std::span<const UINT> commands)
{
    while (SendMessage(TB_BUTTONCOUNT) > 0) SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (UINT command : commands) {
        TBBUTTON b{};
        if (command == 0) {
            b.fsStyle = TBSTYLE_SEP;
        } else {
            // Advances for real commands alone, so picture numbers stay in step with the strip
            // across separators.
            b.iBitmap = image++;
            b.idCommand = static_cast<int>(command);
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = TBSTYLE_BUTTON;
        }
        buttons.push_back(b);
    }
    // The control answers FALSE to adding zero buttons, but an empty row is a success here.
    if (buttons.empty()) return true;
    return SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
}

int ToolBar::GetCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }

int ToolBar::CommandToIndex(UINT command) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, command)); }

UINT ToolBar::GetItemID(int index) const
{
    TBBUTTON b{};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b))) return 0;
    return (b.fsStyle & TBSTYLE_SEP) ? 0 : static_cast<UINT>(b.idCommand);
}

RECT ToolBar::GetItemRect(int index) const
{
    RECT rc{};
    SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return rc;
}

// Packs style and state into one value that SetButtonStyle takes back. An enabled, checked button
// has state 0x05, and the flip of the enabled bit leaves 0x01 in the high word. A bad index gives
// 0, the same as a plain enabled button.
UINT ToolBar::GetButtonStyle(int index) const
{
    TBBUTTON b{};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b))) return 0;
    // The state word keeps "enabled" as a bit; the style word has "disabled" instead.
    UINT state = static_cast<UINT>(b.fsState ^ TBSTATE_ENABLED);
    return b.fsStyle | (state << 16);
}

// Replaces the entire style and state, so a caller changing one bit should start from
// GetButtonStyle. Style 0 means a plain enabled button, as the flip sets TBSTATE_ENABLED.
void ToolBar::SetButtonStyle(int index, UINT style)
{
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    // TBIF_BYINDEX makes wParam a position, which also reaches separators; a lookup by command
    // skips them.
    info.dwMask = TBIF_BYINDEX | TBIF_STYLE | TBIF_STATE;
    info.fsStyle = static_cast<BYTE>(style & 0xFF);
    info.fsState = static_cast<BYTE>(((style >> 16) & 0xFF) ^ TBSTATE_ENABLED);
    SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
}

SIZE ToolBar::CalcFixedLayout(bool stretch, bool horizontal)
{
    SIZE buttons{};
    SendMessage(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&buttons));
    LRESULT size = SendMessage(TB_GETBUTTONSIZE);
    // A 22 pixel button gives a bar 26 high.
    int height = HIWORD(static_cast<uintptr_t>(size)) + 2 * kBorder;
    int width = buttons.cx + 2 * kBorder;
    if (stretch && GetParent()) width = std::max<int>(width, RectWidth(qvp::fw::WindowObject::FromHandle(GetParent())->GetClientRect()));
    // A vertical bar swaps the two, so the stretched length becomes its height.
    return horizontal ? SIZE{width, height} : SIZE{height, width};
}

}  // namespace qvp::fw
