#include "gamma_session.h"

#include <string>

#include "qvplatform/qvp_automation.h"
#include "slider_session.h"

namespace qvdemo {

namespace {
constexpr int kRedCombo = 6204, kComboEdit = 1000;  // the red gamma's value combo and its box
constexpr int kVirtualKeyA = 'A';
}  // namespace

void GammaSession::Fill(QvBitmap* image)
{
    // Gammas at 1.0, channels not linked; the toolbar's preview buttons sit at 0x20/0x40 here.
    record_ = QvGammaParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    record_.red = record_.green = record_.blue = 100;
    record_.all_channels = 0;
    record_.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | 0x20u | 0x40u;
}

std::string GammaSession::RecordText() const
{
    std::string s;
    s += "size      " + std::to_string(record_.size) + "\n";
    s += "bitmap    " + BitmapText(record_.bitmap) + "\n";
    s += "zoom      " + std::to_string(record_.zoom) + "\n";
    s += "red       " + std::to_string(record_.red) + "\n";
    s += "green     " + std::to_string(record_.green) + "\n";
    s += "blue      " + std::to_string(record_.blue) + "\n";
    s += "linked    " + std::to_string(record_.all_channels) + "\n";
    s += "flags     " + FlagsText(record_.flags) + " (0x20/0x40 are this dialog's preview buttons)\n";
    return s;
}

void GammaSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    namespace qa = qvp::automation;
    script.click(qa::Target(kComboEdit).within(kRedCombo)).key(kVirtualKeyA, qa::kCtrl).typeText(std::to_string(value));
}

std::unique_ptr<DialogSession> MakeGammaSession() { return std::make_unique<GammaSession>(); }

}  // namespace qvdemo
