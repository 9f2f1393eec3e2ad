#include "qvdlg/controls/value/value_resources.h"

#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/dialog/mul_div.h"
#include "platform/resources/resource_module.h"
#include "qvdlg/resources/value_control_resources.h"

namespace qvdlg {
namespace {

using namespace qvp;

constexpr UINT kUnitTemplate = 751;
constexpr int kUnitExtent = 50;  // the unit template's rectangle, in dialog units

// Used only while the library's module does not list the value controls' resources yet.
HINSTANCE OwnModule()
{
    static const DialogTemplate dialogs[] = {
        kValueControlDialogs[0],
        kValueControlDialogs[1],
        {kUnitTemplate, "", WS_POPUP | DS_SETFONT, 0, 0, 0, kUnitExtent, kUnitExtent, "MS Sans Serif", 8, {}},
    };
    static const ResourceModule module{"qvdlg-value-controls", dialogs, {}, {}, {}, kValueControlCursors, {}};
    return RegisterResourceModule(&module);
}

SIZE UnitExtent()
{
    RECT r{0, 0, kUnitExtent, kUnitExtent};
    if (MapDialogRectByTemplate(ValueControlResources(), kUnitTemplate, &r)) return SIZE{r.right - r.left, r.bottom - r.top};
    SIZE base{};
    if (!GetDialogBaseUnitsForFace("MS Sans Serif", 8, &base)) return SIZE{kUnitExtent * 6 / 4, kUnitExtent * 13 / 8};
    return SIZE{MulDiv(kUnitExtent, base.cx, 4), MulDiv(kUnitExtent, base.cy, 8)};
}

}  // namespace

HINSTANCE ValueControlResources()
{
    HINSTANCE library = FindResourceModule("qvdlg");
    if (library && FindDialogTemplate(library, kNumberEntryTemplateId)) return library;
    return OwnModule();
}

int DialogUnitsToPixelsX(int units) { return MulDiv(units, UnitExtent().cx, kUnitExtent); }
int DialogUnitsToPixelsY(int units) { return MulDiv(units, UnitExtent().cy, kUnitExtent); }

}  // namespace qvdlg
