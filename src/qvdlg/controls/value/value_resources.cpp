#include "qvdlg/controls/value/value_resources.h"

#include "platform/dialog/dialog_manager.h"
#include "platform/dialog/mul_div.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg {
namespace {

using namespace qvp;

constexpr int kUnitExtent = 50;  // the unit template's rectangle, in dialog units

SIZE UnitExtent()
{
    RECT r{0, 0, kUnitExtent, kUnitExtent};
    if (MapDialogRectByTemplate(LibraryResources(), kUnitTemplateId, &r)) return SIZE{r.right - r.left, r.bottom - r.top};
    // Without the template (never in a complete library) the same font's base units answer.
    SIZE base{};
    if (!GetDialogBaseUnitsForFace("MS Sans Serif", 8, &base)) base = SIZE{6, 13};
    return SIZE{MulDiv(kUnitExtent, base.cx, 4), MulDiv(kUnitExtent, base.cy, 8)};
}

}  // namespace

HINSTANCE ValueControlResources() { return LibraryResources(); }

int DialogUnitsToPixelsX(int units) { return MulDiv(units, UnitExtent().cx, kUnitExtent); }
int DialogUnitsToPixelsY(int units) { return MulDiv(units, UnitExtent().cy, kUnitExtent); }

}  // namespace qvdlg
