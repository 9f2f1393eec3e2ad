// The hooked stress rows (dialogs that are not plain processing dialogs) and what the rows
// share: random numbers in a range, records as types, the dialogs' control objects, host
// palettes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/window_api.h"
#include "platform/framework/window_object.h"
#include "stress/dialog_stress.h"

namespace qvdlg::stress {

inline int32_t In(Rng& rng, int32_t lo, int32_t hi)
{
    return lo + static_cast<int32_t>(rng() % static_cast<uint32_t>(hi - lo + 1));
}

template <class T>
T& As(void* record)
{
    return *static_cast<T*>(record);
}

template <class T>
const T& As(const void* record)
{
    return *static_cast<const T*>(record);
}

// The library object of control `id` of `dialog` as a `T`, or null.
template <class T>
T* Control(qvp::HWND dialog, int id)
{
    return dynamic_cast<T*>(qvp::fw::WindowObject::FromHandlePermanent(qvp::GetDlgItem(dialog, id)));
}

// A palette the host owns, of `count` colours drawn from `rng` (repeats included); null when
// it cannot be made. Freed with qvp::DeleteObject.
QVHPALETTE HostPalette(Rng& rng, int count);
// Frees a palette the record's field holds (unless it is null or `none`) and empties the field.
void FreePalette(QVHPALETTE& field, QVHPALETTE none = nullptr);
// A palette's colours, packed 0x00BBGGRR.
std::vector<uint32_t> PaletteColors(QVHPALETTE palette);
// A help callback that does nothing: with it the dialogs show their Help button.
int32_t NoHelp(int32_t help_id, int32_t control_id, void* data);

StressDialog WindowLevelRow();
StressDialog CustomizePaletteRow();
StressDialog ColorPickerRow();

}  // namespace qvdlg::stress
