// A host bitmap, a slider record and the dialog kernel initialised, for end-to-end runs of
// the framework's test dialog under the automation driver.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "support/test_solarize_dialog.h"

namespace qvdlg::testing {

class ProcessingDialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qvdk_init(), 1);
        MakeHost(320, 240);
    }
    void TearDown() override
    {
        qvk_free_bitmap(&host);
        qvdk_clear_preview_callback();
    }

    // A gradient, so that the inverted After picture differs everywhere from the Before one.
    void MakeHost(int w, int h)
    {
        qvk_free_bitmap(&host);
        ASSERT_EQ(qvk_alloc_bitmap(&host, 164, 1, w, h, 24, QV_ORDER_BGR, nullptr, 1, 0, 0), QV_SUCCESS);
        for (int y = 0; y < h; ++y) {
            void* row = nullptr;
            ASSERT_EQ(qvk_get_row_address(&host, y, &row), QV_SUCCESS);
            auto* bgr = static_cast<uint8_t*>(row);
            for (int x = 0; x < w; ++x) {
                bgr[3 * x] = 90;
                bgr[3 * x + 1] = static_cast<uint8_t>(y * 255 / h);
                bgr[3 * x + 2] = static_cast<uint8_t>(x * 255 / w);
            }
        }
    }

    QvSliderParams Record(uint32_t flags, int value = 0, int zoom = 0)
    {
        QvSliderParams r{};
        r.size = sizeof r;
        r.bitmap = &host;
        r.zoom = zoom;
        r.value = value;
        r.flags = flags;
        return r;
    }

    // Runs the test dialog under `script`; the driver's failures fail the test.
    int32_t Run(qvp::automation::Script& script, QvSliderParams& record)
    {
        int32_t result = 0;
        const auto run = qvp::automation::Run(script, [&] { result = RunTestSolarize(nullptr, &record); });
        EXPECT_TRUE(run.ok) << run.message();
        return result;
    }

    static std::string PngPath(const char* name)
    {
        return std::string(::testing::TempDir()) + name;
    }

    QvBitmap host{};
};

}  // namespace qvdlg::testing
