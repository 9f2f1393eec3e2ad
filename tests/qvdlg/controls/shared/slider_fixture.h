// A host dialog for the multi-thumb slider's tests: a track bar in the dialogs' form
// (automatic ticks, thumbs pointing up, selection range) bound to a CQVMultiThumbSlider
// (kSliderId), a button to take the focus (kOtherId), OK and Cancel. It records every
// thumb-moved notification with the slider's values when it arrived.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/platform.h"
#include "qvdlg/controls/qv_multi_thumb_slider.h"
#include "qvplatform/qvp_automation.h"

namespace qvdlg::testing {

namespace qa = qvp::automation;

inline constexpr int kSliderId = 610, kSliderOtherId = 611;

inline constexpr qvp::DialogItemTemplate kSliderHostItems[] = {
    {"msctls_trackbar32", "", kSliderId, 7, 7, 160, 24,
     qvp::TBS_AUTOTICKS | qvp::TBS_TOP | qvp::TBS_ENABLESELRANGE | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
    {"Button", "Other", kSliderOtherId, 7, 38, 40, 14, qvp::BS_PUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
    {"Button", "OK", qvp::IDOK, 82, 38, 40, 14, qvp::BS_DEFPUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
    {"Button", "Cancel", qvp::IDCANCEL, 127, 38, 40, 14, qvp::BS_PUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
};

inline constexpr qvp::DialogTemplate kSliderHostTemplate{
    1, "Slider host", qvp::DS_MODALFRAME | qvp::WS_POPUP | qvp::WS_CAPTION | qvp::DS_SETFONT, 0, 0, 0, 174, 58,
    "MS Sans Serif", 8, kSliderHostItems};

inline constexpr qvp::COLORREF kRed = qvp::RGB(255, 0, 0), kGreen = qvp::RGB(0, 255, 0), kBlue = qvp::RGB(0, 0, 255);

class SliderHostDialog : public qvp::fw::Dialog {
public:
    explicit SliderHostDialog(std::function<void(CQVMultiThumbSlider&)> setup) : setup_(std::move(setup))
    {
        SetTemplate(&kSliderHostTemplate);
    }

    CQVMultiThumbSlider slider;
    std::vector<std::vector<double>> moves;  // the values at each thumb-moved notification
    std::function<void(CQVMultiThumbSlider&)> onMove;  // runs after a notification was recorded

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override { qvp::fw::ExchangeControl(dx, kSliderId, slider); }
    bool OnInitDialog() override
    {
        qvp::fw::Dialog::OnInitDialog();
        if (setup_) setup_(slider);
        moves.clear();
        return true;
    }
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override
    {
        const auto* hdr = reinterpret_cast<const qvp::NMHDR*>(lp);
        if (hdr && hdr->idFrom == static_cast<qvp::UINT_PTR>(kSliderId)) {
            EXPECT_EQ(hdr->hwndFrom, slider.hwnd());
            EXPECT_EQ(hdr->code, CQVMultiThumbSlider::kNotifyThumbMoved);
            moves.push_back(slider.Values());
            if (onMove) onMove(slider);
            return true;
        }
        return qvp::fw::Dialog::OnNotify(wp, lp, result);
    }

private:
    std::function<void(CQVMultiThumbSlider&)> setup_;
};

// The dialogs' two-thumb slider: 0-1000, ticks every 10 of the track bar's 100, 333 and 666.
inline void SetupWeights(CQVMultiThumbSlider& s)
{
    const double values[] = {333, 666};
    const qvp::COLORREF colours[] = {kRed, kGreen, kBlue};
    s.Setup(0, 1000, 10, 2, values, colours, CQVMultiThumbSlider::kTwoThumbStyle);
}

// A point on thumb `index`'s body (client coordinates of the slider), or `dx` beside it.
inline qa::Target OnThumb(const CQVMultiThumbSlider& s, int index, int dx = 0)
{
    const qvp::RECT& b = s.ThumbAt(index).body;
    return qa::Target::Id(kSliderId).at((b.left + b.right) / 2 + dx, (b.top + b.bottom) / 2);
}
// A point at the pixel of `value`, at the height of the thumbs' bodies.
inline qa::Target AtValue(const CQVMultiThumbSlider& s, double value)
{
    const qvp::RECT& c = s.ChannelRect();
    return qa::Target::Id(kSliderId).at(s.PixelOfValue(value), (c.top + c.bottom) / 2 + 2);
}

inline qa::RunResult RunSliderHost(SliderHostDialog& dialog, qa::Script& script)
{
    return qa::Run(script, [&] { dialog.DoModal(); });
}

}  // namespace qvdlg::testing
