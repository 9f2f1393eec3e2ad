// The Remap Intensity and Remap Hue exports run end to end: the dialog kernel initialised,
// host bitmaps of each kind, records with their sizes, the running dialog found from its
// window for inspection steps, and the user's selections in the lists as a user makes them
// (the list's selection set, then its selection-change notification to the dialog).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/framework/window_object.h"
#include "platform/system/global_memory.h"
#include "qvdlg/curves/remap_dialog.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg::testing {

namespace qa = qvp::automation;

class RemapFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_EQ(qvdk_init(), 1);
        MakeHost(120, 90, 24, QV_ORDER_BGR);
    }
    void TearDown() override { qvk_free_bitmap(&host); }

    void MakeHost(int w, int h, int bpp, int order)
    {
        qvk_free_bitmap(&host);
        ASSERT_EQ(qvk_alloc_bitmap(&host, 164, 1, w, h, bpp, order, nullptr, 1, 0, 0), QV_SUCCESS);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                qvk_put_pixel(&host, y, x, QV_RGB(x * 255 / w, y * 255 / h, (x * 3 + y) % 200 + 30));
    }

    QvRemapIntensityParams IntensityRecord(uint32_t flags, int32_t channel = 0)
    {
        QvRemapIntensityParams r{};
        r.size = sizeof r;
        r.bitmap = &host;
        r.channel = channel;
        r.flags = flags;
        return r;
    }
    QvRemapHueParams HueRecord(uint32_t flags)
    {
        QvRemapHueParams r{};
        r.size = sizeof r;
        r.bitmap = &host;
        r.flags = flags;
        return r;
    }

    template <typename Record>
    int32_t Run(qa::Script& script, Record& record)
    {
        int32_t result = 0;
        const auto run = qa::Run(script, [&] {
            if constexpr (std::is_same_v<Record, QvRemapHueParams>)
                result = Q_DlgRemapHue(nullptr, &record);
            else
                result = Q_DlgRemapIntensity(nullptr, &record);
        });
        EXPECT_TRUE(run.ok) << run.message();
        return result;
    }

    static CQVRemapDialog* Running()
    {
        return dynamic_cast<CQVRemapDialog*>(qvp::fw::WindowObject::FromHandlePermanent(qa::Target::ActiveDialog().find()));
    }

    // Picks item `index` of list `id` and tells the dialog, as the list does for a user.
    static void Select(int id, int index)
    {
        const qvp::HWND list = qa::FindById(id);
        ASSERT_NE(list, nullptr) << id;
        qvp::SendMessage(list, qvp::CB_SETCURSEL, static_cast<qvp::WPARAM>(index), 0);
        qvp::SendMessage(qvp::GetParent(list), qvp::WM_COMMAND, qvp::MAKEWPARAM(id, qvp::CBN_SELCHANGE),
                         reinterpret_cast<qvp::LPARAM>(list));
    }
    static int Selection(int id)
    {
        return static_cast<int>(qvp::SendMessage(qa::FindById(id), qvp::CB_GETCURSEL, 0, 0));
    }
    static bool Enabled(int id) { return qvp::IsWindowEnabled(qa::FindById(id)) != 0; }

    // A point of the editor's plot (x right, y up, plot pixels) as a target.
    static qa::Target AtPlot(int editor_id, int x, int y)
    {
        CQVRemapDialog* d = Running();
        const CurveEditorGeometry& g = d->editor().geometry();
        return qa::Target(editor_id).at(g.plot.left + x, g.plot.bottom - y);
    }

    static std::vector<uint32_t> Block(const int32_t* p, int32_t n)
    {
        return p ? std::vector<uint32_t>(reinterpret_cast<const uint32_t*>(p), reinterpret_cast<const uint32_t*>(p) + n)
                 : std::vector<uint32_t>();
    }
    // The host owns handed-out blocks and frees them with the global memory API.
    static void Free(int32_t* p)
    {
        if (p) {
            EXPECT_EQ(qvp::GlobalFree(qvp::GlobalHandle(p)), nullptr);
        }
    }
    static std::vector<uint32_t> Identity(uint32_t n)
    {
        std::vector<uint32_t> t(n);
        for (uint32_t i = 0; i < n; ++i)
            t[i] = i;
        return t;
    }

    QvBitmap host{};
};

}  // namespace qvdlg::testing
