// The seven single-slider exports run end to end: the dialog kernel initialised, a 24-bit
// host gradient, a slider record, a table of the members with their exports, and the
// running dialog found from its window for inspection steps.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/message_api.h"
#include "platform/framework/window_object.h"
#include "qvdlg/dialogs/single_slider/single_slider_dialog.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "support/host_bitmaps.h"

namespace qvdlg::testing {

using SliderExport = int32_t (*)(QVHWND, QvSliderParams*);

struct SliderCase {
    const char* name;
    SliderExport run;
    uint32_t template_id;
    const SliderMember& member() const { return *SliderMemberFor(template_id); }
};

inline void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

inline const SliderCase kSliderCases[] = {
    {"Solarize", Q_DlgSolarize, 12200},     {"Posterize", Q_DlgPosterize, 10300},
    {"Brightness", Q_DlgBrightness, 3100},  {"Contrast", Q_DlgContrast, 3700},
    {"Hue", Q_DlgHue, 7500},                {"Saturation", Q_DlgSaturation, 11500},
    {"HistoContrast", Q_DlgHistoContrast, 7200},
};

inline const SliderCase& CaseOf(uint32_t template_id)
{
    for (const SliderCase& c : kSliderCases)
        if (c.template_id == template_id)
            return c;
    return kSliderCases[0];
}

class SliderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qvdk_init(), 1);
        MakeHost(160, 120);
    }
    void TearDown() override { qvk_free_bitmap(&host); }

    // A gradient with every channel spread, so each operation changes many pixels.
    void MakeHost(int w, int h) { ASSERT_TRUE(MakeGradientHost(host, w, h)); }

    QvSliderParams Record(uint32_t flags, int value, int zoom = 0)
    {
        QvSliderParams r{};
        r.size = sizeof r;
        r.bitmap = &host;
        r.zoom = zoom;
        r.value = value;
        r.flags = flags;
        return r;
    }

    // Runs `c`'s export under `script`; the driver's failures fail the test.
    int32_t Run(const SliderCase& c, qvp::automation::Script& script, QvSliderParams& record)
    {
        int32_t result = 0;
        const auto run = qvp::automation::Run(script, [&] { result = c.run(nullptr, &record); });
        EXPECT_TRUE(run.ok) << c.name << ": " << run.message();
        return result;
    }

    // The dialog that has the input, during a script.
    static CQVSingleSliderDialog* Running()
    {
        namespace qa = qvp::automation;
        return dynamic_cast<CQVSingleSliderDialog*>(
            qvp::fw::WindowObject::FromHandlePermanent(qa::Target::ActiveDialog().find()));
    }

    static int TrackBarPosition(const SliderMember& m)
    {
        return static_cast<int>(
            qvp::SendMessage(qvp::automation::FindById(m.trackbar_id), qvp::TBM_GETPOS, 0, 0));
    }
    static int Refreshes() { return Running() ? Running()->refreshes_done() : -1; }

    QvBitmap host{};
};

}  // namespace qvdlg::testing
