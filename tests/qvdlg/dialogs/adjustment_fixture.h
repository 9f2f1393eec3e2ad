// What the multi-parameter adjustment dialogs' end-to-end tests share: the dialog kernel
// initialised, host bitmaps of any format filled with gradients, their pixels as bytes
// (stored rows, so that a change of format or a single changed byte shows), an export run
// under the automation driver, and the running dialog found from its window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/window_object.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg::testing {

// Stored rows of a bitmap (each its significant bytes only), with its format in front.
inline std::vector<uint8_t> StoredBytes(const QvBitmap& b)
{
    std::vector<uint8_t> out{static_cast<uint8_t>(b.bits_per_pixel), static_cast<uint8_t>(b.order)};
    const size_t row_bytes = (static_cast<size_t>(b.width) * b.bits_per_pixel + 7) / 8;
    for (int y = 0; y < b.height; ++y) {
        void* row = nullptr;
        if (qvk_get_row_address(&b, y, &row) != QV_SUCCESS)
            return {};
        const auto* p = static_cast<const uint8_t*>(row);
        out.insert(out.end(), p, p + row_bytes);
    }
    return out;
}

// Every pixel as the colour it shows (palette entries looked up), 0x00BBGGRR.
inline std::vector<QVCOLORREF> ShownColors(const QvBitmap& b)
{
    std::vector<QVCOLORREF> out;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            QVCOLORREF c = 0;
            qvk_get_pixel(&b, y, x, &c, nullptr);
            out.push_back(c);
        }
    return out;
}

class AdjustmentFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(qvdk_init(), 1); }
    void TearDown() override { qvk_free_bitmap(&host); }

    // A gradient with every channel spread, in the given format.
    void MakeHost(int w, int h, int bpp = 24, int order = QV_ORDER_BGR)
    {
        qvk_free_bitmap(&host);
        ASSERT_EQ(qvk_alloc_bitmap(&host, 164, 1, w, h, bpp, order, nullptr, 1, 0, 0), QV_SUCCESS);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                qvk_put_pixel(&host, y, x, QV_RGB(x * 255 / w, y * 255 / h, (x + y) * 127 / (w + h) + 40));
    }

    // A full copy of the host, for the operation called directly.
    QvBitmap CopyOfHost() const
    {
        QvBitmap copy{};
        EXPECT_EQ(qvk_copy_bitmap(&copy, &host, 164), QV_SUCCESS);
        return copy;
    }

    // Runs `body` (the export's call) under `script`; the driver's failures fail the test.
    static void Run(qvp::automation::Script& script, const std::function<void()>& body)
    {
        const auto run = qvp::automation::Run(script, body);
        EXPECT_TRUE(run.ok) << run.message();
    }

    // Runs `run` (an export) with `record` under `script`; answers the export's result.
    template <class Record>
    static int32_t RunExport(qvp::automation::Script& script, int32_t (*run)(QVHWND, Record*), Record& record)
    {
        int32_t rc = 0;
        Run(script, [&] { rc = run(nullptr, &record); });
        return rc;
    }

    // The dialog that has the input, during a script.
    template <class Dialog>
    static Dialog* Running()
    {
        namespace qa = qvp::automation;
        return dynamic_cast<Dialog*>(qvp::fw::WindowObject::FromHandlePermanent(qa::Target::ActiveDialog().find()));
    }

    // The edit box of the value combo `combo_id`.
    static qvp::automation::Target ComboEdit(int combo_id)
    {
        return qvp::automation::Target(CQVValueCombo::kEditId).within(combo_id);
    }

    // Selects everything in the combo's box and types `text` (a number, or anything). The
    // click comes after the double-click time, so that it is never the second of a pair.
    static void TypeInto(qvp::automation::Script& s, int combo_id, const std::string& text)
    {
        constexpr unsigned kPastDoubleClickMs = 510;
        s.wait(kPastDoubleClickMs).click(ComboEdit(combo_id)).key('A', qvp::automation::kCtrl).typeText(text);
    }

    // Selects everything in the plain edit box `id` and types `text`.
    static void TypeIntoEdit(qvp::automation::Script& s, int id, const std::string& text)
    {
        constexpr unsigned kPastDoubleClickMs = 510;
        s.wait(kPastDoubleClickMs).click(id).key('A', qvp::automation::kCtrl).typeText(text);
    }

    // Chooses item `index` of the drop-down list `id` with the keyboard.
    static void ChooseListItem(qvp::automation::Script& s, int id, int index)
    {
        constexpr int kHome = 0x24, kDown = 0x28, kReturn = 0x0D;
        s.wait(20).click(id).wait(20).key(kHome);
        for (int i = 0; i < index; ++i)
            s.key(kDown);
        s.key(kReturn).wait(50);
    }

    QvBitmap host{};
};

}  // namespace qvdlg::testing
