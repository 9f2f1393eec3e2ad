#include "local_histo_session.h"

#include <string>

#include "qvplatform/qvp_automation.h"
#include "slider_session.h"

namespace qvdemo {

namespace {
constexpr int kWidthCombo = 8507, kComboEdit = 1000;  // the width's value combo and its box
constexpr int kVirtualKeyA = 'A';
}  // namespace

void LocalHistoSession::Fill(QvBitmap* image)
{
    // A window a tenth of the image high, small extensions, strong equalisation on luminance.
    record_ = QvLocalHistoParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    const int h = image ? image->height : 100;
    record_.width = record_.height = h / 10 > 0 ? h / 10 : 1;
    record_.x_ext = record_.y_ext = record_.height / 4;
    record_.color_space = 1;
    record_.smooth = 0;
    record_.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | QVDLG_FLAG_LIVE_PREVIEW |
                    QVDLG_FLAG_SEND_PREVIEW;
}

std::string LocalHistoSession::RecordText() const
{
    std::string s;
    s += "size        " + std::to_string(record_.size) + "\n";
    s += "bitmap      " + BitmapText(record_.bitmap) + "\n";
    s += "zoom        " + std::to_string(record_.zoom) + "\n";
    s += "width       " + std::to_string(record_.width) + "\n";
    s += "height      " + std::to_string(record_.height) + "\n";
    s += "x extension " + std::to_string(record_.x_ext) + "\n";
    s += "y extension " + std::to_string(record_.y_ext) + "\n";
    s += "colour space " + std::to_string(record_.color_space) + "\n";
    s += "smooth      " + std::to_string(record_.smooth) + "\n";
    s += "flags       " + FlagsText(record_.flags) + "\n";
    return s;
}

void LocalHistoSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    namespace qa = qvp::automation;
    script.click(qa::Target(kComboEdit).within(kWidthCombo)).key(kVirtualKeyA, qa::kCtrl).typeText(std::to_string(value));
}

std::unique_ptr<DialogSession> MakeLocalHistoSession() { return std::make_unique<LocalHistoSession>(); }

}  // namespace qvdemo
