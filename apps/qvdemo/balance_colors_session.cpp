#include "balance_colors_session.h"

#include <cstdio>
#include <string>

#include "qvplatform/qvp_automation.h"
#include "slider_session.h"

namespace qvdemo {

namespace {
constexpr int kRedOfRedCombo = 2705, kComboEdit = 1000;  // the red weights' red value combo and its box
constexpr int kVirtualKeyA = 'A';

std::string WeightsText(const QvWeights& w)
{
    char text[96];
    std::snprintf(text, sizeof text, "size %u, red %g, green %g, blue %g", w.size, w.red, w.green, w.blue);
    return text;
}
}  // namespace

void BalanceColorsSession::Fill(QvBitmap* image)
{
    // Every output channel starts as its own input channel (the identity mix).
    record_ = QvBalanceColorsParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    record_.red = {28, 1.0, 0.0, 0.0};
    record_.green = {28, 0.0, 1.0, 0.0};
    record_.blue = {28, 0.0, 0.0, 1.0};
    record_.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | QVDLG_FLAG_LIVE_PREVIEW |
                    QVDLG_FLAG_SEND_PREVIEW;
}

std::string BalanceColorsSession::RecordText() const
{
    std::string s;
    s += "size      " + std::to_string(record_.size) + "\n";
    s += "bitmap    " + BitmapText(record_.bitmap) + "\n";
    s += "zoom      " + std::to_string(record_.zoom) + "\n";
    s += "red       " + WeightsText(record_.red) + "\n";
    s += "green     " + WeightsText(record_.green) + "\n";
    s += "blue      " + WeightsText(record_.blue) + "\n";
    s += "flags     " + FlagsText(record_.flags) + "\n";
    return s;
}

void BalanceColorsSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    namespace qa = qvp::automation;
    script.click(qa::Target(kComboEdit).within(kRedOfRedCombo)).key(kVirtualKeyA, qa::kCtrl).typeText(std::to_string(value));
}

std::unique_ptr<DialogSession> MakeBalanceColorsSession() { return std::make_unique<BalanceColorsSession>(); }

}  // namespace qvdemo
