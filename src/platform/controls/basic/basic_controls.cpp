/*
 * Registers the three control classes through one template, which pairs a class name with the C++
 * type its factory creates, a cursor and a background colour.
 */
#include "platform/controls/basic/basic_controls.h"

#include "platform/controls/basic/button_control.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/controls/basic/edit_control.h"
#include "platform/controls/basic/static_control.h"
#include "platform/core/window_class.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/system/cursor.h"

namespace qvp {
namespace {

template <class Control>
void RegisterControl(const char* name, UINT style, const char* cursor, int background)
{
    WNDCLASS existing;
    // A class already registered under this name is kept, which makes repeated calls harmless.
    if (GetClassInfo(nullptr, name, &existing)) return;
    WNDCLASS wc;
    wc.style = style;
    wc.factory = [] { return std::make_unique<Control>(); };
    wc.hCursor = LoadCursor(nullptr, cursor);
    // By the WNDCLASS convention a system colour is passed as its index plus one, so that index 0
    // differs from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(background + 1));
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

}  // namespace

void EnsureBasicControlsRegistered()
{
    RegisterControl<StaticControl>(kStaticClass, 0, IDC_ARROW, COLOR_3DFACE);
    RegisterControl<ButtonControl>(kButtonClass, CS_DBLCLKS, IDC_ARROW, COLOR_3DFACE);
    RegisterControl<EditControl>(kEditClass, CS_DBLCLKS, IDC_IBEAM, COLOR_WINDOW);
}

}  // namespace qvp
