// Logical font objects (interim: records only; faces follow).
#include "platform/text/font.h"

#include <cstring>

#include "platform/gdi/gdi_object.h"

namespace qvp::gdi {

HFONT CreateStockFont(int index)
{
    LOGFONT lf{};
    lf.lfHeight = index == DEFAULT_GUI_FONT ? -11 : 16;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, index == DEFAULT_GUI_FONT ? "MS Shell Dlg" : "System");
    return CreateFontIndirect(&lf);
}

}  // namespace qvp::gdi

namespace qvp {

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font) return nullptr;
    auto f = std::make_unique<gdi::FontObj>();
    f->log = *font;
    return gdi::HandleOf<HFONT>(gdi::AddObject(std::move(f)));
}

}  // namespace qvp
