// The seven single-slider dialogs are one dialog with different texts, ranges and
// operations. Each member is declared once here: its template and help identifier, the
// control IDs of its template, the dialog kernel's string numbers for its title and group
// box, its range and the edit box's rules, and the image-processing operation it applies.
#pragma once

#include <cstdint>
#include <iterator>

#include "qvtoolkit/qvprocess.h"

namespace qvdlg {

struct SliderMember {
    const char* name;            // the member's English name (template caption placeholder)
    uint32_t template_id;
    int32_t help_id;
    int edit_id, trackbar_id, group_id, before_label_id, after_label_id;
    int title_string, group_string;
    int32_t minimum, maximum;
    int text_limit;              // characters the edit box takes
    bool minus_allowed;          // the edit box accepts a leading "-"
    bool ticks_cleared;          // the track bar shows no tick marks (ranges through 0)
    int32_t (*operation)(QvBitmap* bitmap, int32_t value);  // answers the library's code

    constexpr bool InRange(int32_t v) const { return v >= minimum && v <= maximum; }
};

inline constexpr SliderMember kSliderMembers[] = {
    {"Solarize", 12200, 18, 12202, 12201, 12203, 12204, 12205, 1217, 1218, 0, 255, 4, false, false, qvip_solarize},
    {"Posterize", 10300, 24, 10302, 10301, 10305, 10303, 10304, 1219, 1220, 2, 64, 3, false, false, qvip_posterize},
    {"Brightness", 3100, 19, 3102, 3101, 3103, 3104, 3105, 1221, 1222, -1000, 1000, 5, true, true, qvip_brightness},
    {"Contrast", 3700, 20, 3702, 3701, 3703, 3704, 3705, 1223, 1224, -1000, 1000, 5, true, true, qvip_contrast},
    {"Hue", 7500, 21, 7502, 7501, 7503, 7505, 7504, 1225, 1226, -180, 180, 5, true, true, qvip_hue},
    {"Saturation", 11500, 22, 11502, 11501, 11503, 11504, 11505, 1227, 1228, -1000, 1000, 5, true, true, qvip_saturation},
    {"Histogram Contrast", 7200, 25, 7202, 7201, 7203, 7204, 7205, 1298, 1299, -1000, 1000, 5, true, true,
     qvip_histo_contrast},
};
inline constexpr int kSliderMemberCount = static_cast<int>(std::size(kSliderMembers));

// The member whose template is `template_id`; null for any other template.
constexpr const SliderMember* SliderMemberFor(uint32_t template_id)
{
    for (const SliderMember& m : kSliderMembers)
        if (m.template_id == template_id)
            return &m;
    return nullptr;
}

}  // namespace qvdlg
