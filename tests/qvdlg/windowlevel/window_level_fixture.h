// What the Window Level dialog's end-to-end tests share: 12- and 16-bit grey host images
// with a visible structure, a record over the fixture's table, the export run under the
// automation driver, and the running dialog.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/window_object.h"
#include "qvdlg/qvdlg.h"
#include "qvdlg/windowlevel/window_level_dialog.h"
#include "qvdlg/windowlevel/window_level_ids.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"
#include "support/combo_choice.h"

namespace qvdlg::testing {

class WindowLevelFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(qvdk_init(), 1); }
    void TearDown() override { qvk_free_bitmap(&host); }

    // Rings over a ramp, every value inside `bits` bits (signed: centred on 0).
    void MakeHost(int w, int h, int bits, bool is_signed = false)
    {
        qvk_free_bitmap(&host);
        const int bpp = bits <= 12 ? 12 : 16;
        ASSERT_EQ(qvk_alloc_bitmap(&host, 164, 1, w, h, bpp, QV_ORDER_GRAY, nullptr, 1, 0,
                                   is_signed ? QV_FLAG_SIGNED : 0),
                  QV_SUCCESS);
        const int span = 1 << bits;
        for (int y = 0; y < h; ++y) {
            void* row = nullptr;
            ASSERT_EQ(qvk_get_row_address(&host, y, &row), QV_SUCCESS);
            auto* p = static_cast<uint16_t*>(row);
            for (int x = 0; x < w; ++x) {
                const int dx = x - w / 2, dy = y - h / 2;
                const int v = ((dx * dx + dy * dy) * 4 + x * span / w / 2) % span;
                p[x] = static_cast<uint16_t>(is_signed ? v - span / 2 : v);
            }
        }
    }

    QvWindowLevelParams Record(uint32_t flags, uint32_t length, int32_t low, int32_t high, uint32_t mode = 0x21)
    {
        table.assign(length, 0xDEADBEEFu);
        QvWindowLevelParams r{};
        r.size = sizeof r;
        r.bitmap = &host;
        r.table = table.data();
        r.table_length = length;
        r.low_bit = 0;
        r.high_bit = -1;
        r.low_level = low;
        r.high_level = high;
        r.start_color = 0x000000;
        r.end_color = 0xFFFFFF;
        r.mode = mode;
        r.flags = flags;
        return r;
    }

    int32_t Call(qvp::automation::Script& s, QvWindowLevelParams& rec)
    {
        int32_t rc = 0;
        const auto run = qvp::automation::Run(s, [&] { rc = Q_DlgWindowLevel(nullptr, &rec); });
        EXPECT_TRUE(run.ok) << run.message();
        return rc;
    }

    static CQVWindowLevelDialog* Dialog()
    {
        namespace qa = qvp::automation;
        return dynamic_cast<CQVWindowLevelDialog*>(
            qvp::fw::WindowObject::FromHandlePermanent(qa::Target::ActiveDialog().find()));
    }

    // The table the record's settings give, filled by the display library directly.
    static std::vector<uint32_t> ExpectedTable(uint32_t length, QVCOLORREF start, QVCOLORREF end, int32_t low,
                                               int32_t high, int32_t high_bit, int32_t m, int32_t big_m,
                                               int32_t factor, uint32_t flags)
    {
        std::vector<uint32_t> t(length);
        EXPECT_EQ(qvdsp_fill_wl_table(t.data(), length, start, end, low, high, 0, high_bit, m, big_m, factor, flags),
                  QV_SUCCESS);
        return t;
    }

    // Types `text` into a box after selecting what it holds.
    static void TypeInto(qvp::automation::Script& s, int box_id, const std::string& text)
    {
        constexpr unsigned kPastDoubleClickMs = 510;
        s.wait(kPastDoubleClickMs).click(box_id).key('A', qvp::automation::kCtrl).typeText(text);
    }

    QvBitmap host{};
    std::vector<QVCOLORREF> table;
};

}  // namespace qvdlg::testing
