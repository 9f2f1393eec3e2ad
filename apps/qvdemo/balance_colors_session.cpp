/*
 * Supplies the record, the printed state and the scripted user for a dialog that mixes each output
 * channel from three input factors. Fill has to run first, as it resets the whole record; SetValue
 * and the dialog then work on that same record, and RecordText prints it.
 */
#include "balance_colors_session.h"

#include <cstdio>
#include <string>

#include "session_text.h"
#include "slider_session.h"

namespace qvdemo {

namespace {
constexpr int kRedOfRedCombo = 2705;  // the red weights' red value combo

std::string WeightsText(const QvWeights& w)
{
    // Even a ten-digit size and three 13-character numbers such as -1.79769e+308 make 75
    // characters, so the text fits.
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
    return HeadLines(record_.size, record_.bitmap, record_.zoom) + FieldLine("red", WeightsText(record_.red)) +
           FieldLine("green", WeightsText(record_.green)) + FieldLine("blue", WeightsText(record_.blue)) +
           FieldLine("flags", FlagsText(record_.flags));
}

void BalanceColorsSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    // The box takes the percentage itself, while SetValue stores it as a factor: 50 is typed as 50
    // but recorded as 0.5.
    TypeIntoCombo(script, kRedOfRedCombo, value);
}

std::unique_ptr<DialogSession> MakeBalanceColorsSession() { return std::make_unique<BalanceColorsSession>(); }

}  // namespace qvdemo
