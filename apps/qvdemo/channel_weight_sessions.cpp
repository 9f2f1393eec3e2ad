/*
 * Drives two dialogs whose colour weights are whole thousandths. Each session fills its own
 * record, lets the dialog edit it in place and prints it for comparison. The scripted users
 * differ: one drags a slider thumb, for which WeightPoint turns weights into pixels, the other
 * types into an edit box. Fill must come before SetValue, which for the grey scale works out green
 * from the blue already in the record.
 */
#include "channel_weight_sessions.h"

#include <string>

#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/message_api.h"
#include "qvplatform/qvp_automation.h"
#include "session_text.h"
#include "slider_session.h"

namespace qvdemo {

namespace {

constexpr int kGrayScaleSlider = 7002, kGreyRedEdit = 3407;
constexpr int kVirtualKeyA = 'A';
constexpr uint32_t kFlags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | QVDLG_FLAG_LIVE_PREVIEW |
                            QVDLG_FLAG_SEND_PREVIEW;

// Where a weight (0 .. 1000) lies on the slider: its track is the track bar's channel moved
// down 4 pixels, 2 pixels shorter at each end; the thumbs hang just below the channel top.
qvp::POINT WeightPoint(QVHWND slider, int weight)
{
    qvp::RECT channel{};
    qvp::SendMessage(slider, qvp::TBM_GETCHANNELRECT, 0, reinterpret_cast<qvp::LPARAM>(&channel));
    // Adding 500 rounds to the nearest pixel: for a channel from 10 to 214 the track starts at 12
    // and is 200 wide, so weight 333 gives (66600 + 500) / 1000 = 67 and x = 79.
    const int left = channel.left + 2, width = channel.right - channel.left - 4;
    return {left + (weight * width + 500) / 1000, channel.top + 4 + 4};
}

}  // namespace

void GrayScaleSession::Fill(QvBitmap* image)
{
    record_ = QvGrayScaleParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    // The odd thousandth goes to blue so that the three sum to exactly 1000.
    record_.red = 333;
    record_.green = 333;
    record_.blue = 334;
    record_.flags = kFlags;
}

void GrayScaleSession::SetValue(int value)
{
    record_.red = value;
    // Blue stays as it is. With the 334 from Fill, a red of 500 leaves 166 for green, and red has
    // to stay within 0 to 666 for green not to fall below zero.
    record_.green = 1000 - value - record_.blue;
}

std::string GrayScaleSession::RecordText() const
{
    return HeadLines(record_.size, record_.bitmap, record_.zoom) + FieldLine("red", record_.red) +
           FieldLine("green", record_.green) + FieldLine("blue", record_.blue) + FieldLine("flags", FlagsText(record_.flags));
}

void GrayScaleSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    namespace qa = qvp::automation;
    const int from = record_.red;
    // The slider's geometry can be asked for only once the dialog is open, so the drag is worked
    // out inside a step of the running script. Both weights are captured by value because that
    // step runs after this method has returned. The drag keeps the height of its starting point.
    script.inspect([from, value](qa::Script& more) {
        const QVHWND slider = qa::FindById(kGrayScaleSlider);
        const qvp::POINT a = WeightPoint(slider, from), b = WeightPoint(slider, value);
        more.drag(qa::Target(kGrayScaleSlider).at(a.x, a.y), qa::Target(kGrayScaleSlider).at(b.x, a.y));
    });
}

void ColoredGraySession::Fill(QvBitmap* image)
{
    // BT.601 colour weights; every channel at its grey (grey weights 0): a plain grey picture
    // until the user brings a channel's colour back.
    record_ = QvColoredGrayParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    record_.red = 299;
    record_.green = 587;
    record_.blue = 114;
    record_.gray_red = record_.gray_green = record_.gray_blue = 0;
    record_.flags = kFlags;
}

std::string ColoredGraySession::RecordText() const
{
    return HeadLines(record_.size, record_.bitmap, record_.zoom) + FieldLine("red", record_.red) +
           FieldLine("green", record_.green) + FieldLine("blue", record_.blue) + FieldLine("grey red", record_.gray_red) +
           FieldLine("grey green", record_.gray_green) + FieldLine("grey blue", record_.gray_blue) +
           FieldLine("flags", FlagsText(record_.flags));
}

void ColoredGraySession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    namespace qa = qvp::automation;
    // Ctrl+A selects the old number, so the typed one replaces it instead of being added to it.
    script.click(kGreyRedEdit).key(kVirtualKeyA, qa::kCtrl).typeText(std::to_string(value));
}

std::unique_ptr<DialogSession> MakeGrayScaleSession() { return std::make_unique<GrayScaleSession>(); }
std::unique_ptr<DialogSession> MakeColoredGraySession() { return std::make_unique<ColoredGraySession>(); }

}  // namespace qvdemo
