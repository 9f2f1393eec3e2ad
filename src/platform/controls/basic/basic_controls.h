// Registration of the basic control classes "Static", "Button" and "Edit". The dialog
// manager calls it before creating items; programs that create these controls themselves
// call it once first. Later calls do nothing.
#pragma once

namespace qvp {

void EnsureBasicControlsRegistered();

}  // namespace qvp
