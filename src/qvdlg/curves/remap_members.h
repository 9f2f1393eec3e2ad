// The Remap Intensity and Remap Hue dialogs are one dialog with two members. Each member is
// declared once here: its template and help identifier, every control ID of its template,
// the dialog kernel's string numbers, its channels, its curve file kind and bitmaps.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "qvdlg/curves/curve_file.h"

namespace qvdlg {

struct RemapControls {
    int editor, curve_group, channel_label, channel_list, mode_label, mode_list, factor_label, factor;
    int flip_group, flip_both, flip_vertical, flip_horizontal, readout_x, readout_y;
    int mask_group, mask;  // 0 for the intensity member
    int reset, reset_all, load, save, before_label, after_label;
};

struct RemapStrings {
    int title, curve_group, channel_label, mode_label, factor_label, flip_group;
    int tip_both, tip_vertical, tip_horizontal;
    int mask_group;  // 0: none
    int reset, reset_all, load, save, load_filter, save_filter;
    int first_channel, first_mode;  // channel and mode list items, consecutive
};

struct RemapMember {
    const char* name;
    uint32_t template_id;
    int32_t help_id;
    bool hue;                   // the hue member: three curves under a mask
    int channel_count;
    RemapControls ids;
    RemapStrings strings;
    qvp::UINT bitmap_both, bitmap_vertical, bitmap_horizontal, bitmap_modes;
    const CurveFileKind* file_kind;
    const char* save_extension;  // default extension of the save dialog
};

inline constexpr RemapMember kRemapIntensity{
    "Remap Intensity", 10900, 83, false, 4,
    {10902, 10901, 10904, 10903, 10907, 10908, 10905, 10906, 10920, 10915, 10916, 10917, 10909, 10910, 0, 0, 10913,
     10914, 10911, 10912, 10918, 10919},
    {511, 512, 513, 514, 515, 530, 531, 532, 533, 0, 516, 517, 518, 520, 519, 521, 522, 526},
    10900, 10901, 10902, 10903, &kIntensityCurveFile, "qri"};

inline constexpr RemapMember kRemapHue{
    "Remap Hue", 10800, 84, true, 3,
    {10803, 10802, 10805, 10804, 10808, 10809, 10806, 10807, 10819, 10816, 10817, 10818, 10810, 10811, 10820, 10801,
     10814, 10815, 10812, 10813, 10821, 10822},
    {537, 538, 539, 540, 541, 555, 556, 557, 558, 559, 542, 543, 544, 546, 547, 545, 548, 551},
    10800, 10802, 10803, 10801, &kHueCurveFile, "qrh"};

// The member whose template is `template_id` (the intensity member for any other).
constexpr const RemapMember& RemapMemberFor(uint32_t template_id)
{
    return template_id == kRemapHue.template_id ? kRemapHue : kRemapIntensity;
}

// Curve colours of the intensity channels as colour references (master white, then red,
// green, blue); the hue member always draws white.
inline constexpr qvp::COLORREF kChannelColours[4] = {0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000};

}  // namespace qvdlg
