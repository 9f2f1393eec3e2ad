// What the text files share: the selected font of a context and run measurement.
#pragma once

#include <string_view>

#include "platform/gdi/gdi_object.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::gdi {

struct DcObj;
class FontData;

FontData* FontOf(HFONT font);
HFONT SelectedFontHandle(DcObj* dc);   // the selected font, or the system font when it is unusable
FontObj* SelectedFont(DcObj* dc);
// Advance width of a run: per-character dx when given, else advances plus the character extra.
int RunWidth(FontData& f, std::u32string_view text, int extra, const int* dx);

}  // namespace qvp::gdi
QVP_EXPORT_END
