// A child control that paints a titled panel of shapes (ellipse, hatched rectangle,
// polygon): registered as "QVSamplePanel" so that a dialog template can place it.
#pragma once

namespace sample {

inline constexpr const char* kShapesPanelClass = "QVSamplePanel";
bool RegisterShapesPanel();

}  // namespace sample
