// Registration of the basic control classes "Static", "Button" and "Edit". The dialog
// manager calls it before creating items; programs that create these controls themselves
// call it once first. Later calls do nothing.
#pragma once
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

void EnsureBasicControlsRegistered();

}  // namespace qvp
QVP_EXPORT_END
