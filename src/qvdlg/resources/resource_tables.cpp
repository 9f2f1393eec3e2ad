// The lists of the library's resources, by kind. Add a dialog's resources to these lists.
#include "qvdlg/resources/resource_tables.h"

#include <array>

#include "platform/dialog/dialog_defs.h"
#include "qvdlg/resources/color_list_resources.h"
#include "qvdlg/resources/color_picker_resources.h"
#include "qvdlg/resources/framework_resources.h"
#include "qvdlg/resources/library_resources.h"
#include "qvdlg/resources/shared_control_resources.h"
#include "qvdlg/resources/single_slider_resources.h"
#include "qvdlg/resources/value_control_resources.h"

namespace qvdlg {
namespace {

using namespace qvp;

// 751: empty, hidden, "MS Sans Serif" 8 pt; used only to convert dialog units.
constexpr DialogTemplate kUnitTemplate{kUnitTemplateId, "", WS_POPUP | DS_SETFONT, 0, 0, 0, 50, 50, "MS Sans Serif", 8, {}};

const std::array<DialogTemplate, 11> kDialogs{kUnitTemplate, kValueControlDialogs[0], kValueControlDialogs[1],
    kSingleSliderTemplates[0], kSingleSliderTemplates[1], kSingleSliderTemplates[2], kSingleSliderTemplates[3],
    kSingleSliderTemplates[4], kSingleSliderTemplates[5], kSingleSliderTemplates[6],
    kColorPickerTemplate};
const std::array<CursorResource, 5> kCursors{kFrameworkCursors[0], kFrameworkCursors[1], kValueControlCursors[0],
                                             kValueControlCursors[1],
                                             kColorListCursors[0]};
const std::array<BitmapResource, 9> kBitmaps{kFrameworkBitmaps[0], kSharedControlBitmaps[0], kSharedControlBitmaps[1],
    kSharedControlBitmaps[2], kSharedControlBitmaps[3], kSharedControlBitmaps[4], kSharedControlBitmaps[5],
    kSharedControlBitmaps[6], kSharedControlBitmaps[7]};

}  // namespace

const std::span<const DialogTemplate> kDialogTemplates{kDialogs};
const std::span<const MenuTemplate> kMenuTemplates{kColorPickerMenus};
const std::span<const ToolbarTemplate> kToolbarTemplates{kFrameworkToolbars};
const std::span<const StringEntry> kStringTable{kFrameworkStrings};
const std::span<const CursorResource> kCursorResources{kCursors};
const std::span<const BitmapResource> kBitmapResources{kBitmaps};

}  // namespace qvdlg
