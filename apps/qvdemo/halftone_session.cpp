/*
 * Prepares the halftone dialog's record and drives the dialog in a scripted run. The record points
 * into this session, so the pattern set, the array of selected indices and the output list must
 * outlive the call. Fill sets those pointers along with type 7; SetValue, if used, has to follow
 * it. ChangeSetting either picks a type from the list or adds the missing pattern, depending on
 * the value.
 */
#include "halftone_session.h"

#include <string>

#include "qvplatform/qvp_automation.h"
#include "slider_session.h"

namespace qvdemo {

namespace {
constexpr int kAvailableList = 7114, kSelectedList = 7115, kAdd = 7112, kSplitButton = 7121;
constexpr int kAfterCommand = 7103;
constexpr int kTypeList = 7105;
constexpr int kVirtualKeyEnd = 0x23, kVirtualKeyHome = 0x24, kVirtualKeyDown = 0x28, kVirtualKeyReturn = 0x0D;
}  // namespace

HalftoneSession::HalftoneSession() { qvk_create_bitmap_list(&output_); }

HalftoneSession::~HalftoneSession()
{
    if (output_)
        qvk_free_bitmap_list(output_);  // the list only: the bitmaps are the pattern set's
}

void HalftoneSession::Fill(QvBitmap* image)
{
    // Patterns, 3 x 3 cells; one pattern short of the ten they need until the user adds it.
    record_ = QvHalftoneParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    record_.dimension = 3;
    record_.angle = 4500;
    record_.type = 7;
    // Indices 0 to 8 with ten patterns in the set, which leaves the last one, 9, for ChangeSetting
    // to add.
    for (size_t i = 0; i < selected_.size(); ++i)
        selected_[i] = static_cast<int32_t>(i);
    record_.image_set = patterns_.set();
    record_.selected = selected_.data();
    record_.selected_count = static_cast<uint32_t>(selected_.size());
    record_.output_list = output_;
    record_.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | QVDLG_FLAG_LIVE_PREVIEW |
                    QVDLG_FLAG_SEND_PREVIEW;
}

std::string HalftoneSession::RecordText() const
{
    // Starts at 0 so that the output line can be printed even when there is no list to count.
    uint32_t output = 0;
    if (output_)
        qvk_get_bitmap_list_count(output_, &output);
    std::string s;
    s += "size      " + std::to_string(record_.size) + "\n";
    s += "bitmap    " + BitmapText(record_.bitmap) + "\n";
    s += "zoom      " + std::to_string(record_.zoom) + "\n";
    s += "dimension " + std::to_string(record_.dimension) + "\n";
    s += "angle     " + std::to_string(record_.angle) + " (hundredths of a degree)\n";
    s += "type      " + std::to_string(record_.type) + "\n";
    s += "image set " + std::to_string(PatternSet::kCount) + " built-in patterns, " +
         std::to_string(record_.selected_count) + " selected at the start\n";
    s += "output    " + std::to_string(output) + " bitmaps in the output list\n";
    s += "flags     " + FlagsText(record_.flags) + "\n";
    return s;
}

void HalftoneSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    namespace qa = qvp::automation;
    // Home puts the selection on the first item, so the result does not depend on what was
    // selected before; value 3 then takes three Downs to the fourth item. This holds as long as
    // the list follows the order of the type numbers.
    if (value >= 0 && value < 7) {  // a screen: its item in the type list
        script.click(kTypeList).key(kVirtualKeyHome);
        for (int i = 0; i < value; ++i)
            script.key(kVirtualKeyDown);
        script.key(kVirtualKeyReturn);
        return;
    }
    qa::Answer after;
    after.code = kAfterCommand;
    // The menu's answer goes into the script ahead of the click that opens the menu.
    script.click(kSelectedList).key(kVirtualKeyEnd).answer("menu", after).click(kSplitButton);
    script.click(kAvailableList).key(kVirtualKeyEnd).click(kAdd);
}

std::unique_ptr<DialogSession> MakeHalftoneSession() { return std::make_unique<HalftoneSession>(); }

}  // namespace qvdemo
