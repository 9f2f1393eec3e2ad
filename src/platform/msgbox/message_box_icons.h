// The four 32 × 32 message-box icons, drawn in the classic shapes and colours.
#pragma once

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

constexpr int kMessageBoxIconSize = 32;

// Draws the icon of `iconType` (MB_ICONHAND, MB_ICONEXCLAMATION, MB_ICONINFORMATION or
// MB_ICONQUESTION) with its top-left corner at (x, y); other values draw nothing.
void DrawMessageBoxIcon(HDC dc, int x, int y, UINT iconType);

}  // namespace qvp
QVP_EXPORT_END
