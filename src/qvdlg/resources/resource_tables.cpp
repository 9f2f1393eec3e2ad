// The lists of the library's resources, by kind. A dialog's resource file adds one line to
// each list it has entries for (a single template as One(...)); the lists are joined once,
// at their first use.
#include "qvdlg/resources/resource_tables.h"

#include <initializer_list>
#include <vector>

#include "platform/dialog/dialog_defs.h"
#include "qvdlg/resources/channel_weight_resources.h"
#include "qvdlg/resources/color_list_resources.h"
#include "qvdlg/resources/color_picker_resources.h"
#include "qvdlg/resources/color_res_resources.h"
#include "qvdlg/resources/customize_palette_resources.h"
#include "qvdlg/resources/curve_editor_resources.h"
#include "qvdlg/resources/framework_resources.h"
#include "qvdlg/resources/gamma_resources.h"
#include "qvdlg/resources/halftone_resources.h"
#include "qvdlg/resources/intensity_detect_resources.h"
#include "qvdlg/resources/library_resources.h"
#include "qvdlg/resources/local_histo_resources.h"
#include "qvdlg/resources/remap_resources.h"
#include "qvdlg/resources/shared_control_resources.h"
#include "qvdlg/resources/single_slider_resources.h"
#include "qvdlg/resources/value_control_resources.h"
#include "qvdlg/resources/window_level_resources.h"

namespace qvdlg {
namespace {

using namespace qvp;

// 751: empty, hidden, "MS Sans Serif" 8 pt; used only to convert dialog units.
constexpr DialogTemplate kUnitTemplate{kUnitTemplateId, "", WS_POPUP | DS_SETFONT, 0, 0, 0, 50, 50, "MS Sans Serif", 8, {}};

// Views a single entry as a list of one, so that it can stand beside whole arrays in a Joined
// call. The span refers to the entry without copying it, so the entry must outlive the call, as
// the namespace-scope templates do.
template <typename T>
std::span<const T> One(const T& entry)
{
    return {&entry, 1};
}

// Copies the parts end to end in the order given. An empty part adds nothing, and entries that
// share an ID are all kept. Callers name T because it cannot be deduced from a braced list that
// mixes arrays and spans.
template <typename T>
std::vector<T> Joined(std::initializer_list<std::span<const T>> parts)
{
    std::vector<T> all;
    for (const std::span<const T>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

std::span<const DialogTemplate> DialogTemplates()
{
    // The static makes the join run once, even when several threads call, and keeps the vector
    // alive for the returned span. The vector does not change afterwards, so earlier spans stay
    // valid. kRemapTemplates needs no One because it is already an array; it adds two entries.
    static const std::vector<DialogTemplate> all = Joined<DialogTemplate>({
        One(kUnitTemplate),
        kValueControlDialogs,
        kSingleSliderTemplates,
        One(kGammaTemplate),
        One(kLocalHistoTemplate),
        One(kColorResTemplate),
        One(kWindowLevelTemplate),
        kRemapTemplates,
        One(kBalanceColorsTemplate),
        One(kGrayScaleTemplate),
        One(kColoredGrayTemplate),
        One(customize_palette::kCustomizePaletteTemplate),
        One(kColorPickerTemplate),
        One(kIntensityDetectTemplate),
        One(kHalftoneTemplate),
    });
    return all;
}

std::span<const MenuTemplate> MenuTemplates()
{
    // Only the entries themselves are copied. The item arrays they refer to, such as the halftone
    // popup, stay in the static storage of their resource file.
    static const std::vector<MenuTemplate> all = Joined<MenuTemplate>({
        customize_palette::kCustomizePaletteMenus,
        kColorPickerMenus,
        One(kHalftoneMenu),
    });
    return all;
}

std::span<const ToolbarTemplate> ToolbarTemplates()
{
    static const std::vector<ToolbarTemplate> all = Joined<ToolbarTemplate>({
        kFrameworkToolbars,
        kWindowLevelToolbars,
    });
    return all;
}

std::span<const StringEntry> StringTable()
{
    static const std::vector<StringEntry> all = Joined<StringEntry>({
        kFrameworkStrings,
        kWindowLevelStrings,
    });
    return all;
}

std::span<const CursorResource> CursorResources()
{
    static const std::vector<CursorResource> all = Joined<CursorResource>({
        kFrameworkCursors,
        kValueControlCursors,
        kWindowLevelCursors,
        kCurveEditorCursors,
        kColorListCursors,
        customize_palette::kCustomizePaletteCursors,
    });
    return all;
}

std::span<const BitmapResource> BitmapResources()
{
    // kSharedControlBitmaps adds eight entries, in which each flip picture appears under two IDs.
    static const std::vector<BitmapResource> all = Joined<BitmapResource>({
        kFrameworkBitmaps,
        kSharedControlBitmaps,
        kWindowLevelBitmaps,
        customize_palette::kCustomizePaletteBitmaps,
    });
    return all;
}

}  // namespace qvdlg
