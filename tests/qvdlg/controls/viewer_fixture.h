// A visible top-level host window with one image viewer child, recording the viewer's
// notifications, for tests that drive the viewer with headless input and the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/core/styles.h"
#include "platform/gdi/gdi_defs.h"
#include "qvdlg/controls/image_viewer.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg::test {

struct Notice {
    unsigned code;
    intptr_t value;
    qvp::POINT point;  // the point the data names, when it names one
};

class NoticeHost : public qvp::fw::WindowObject {
public:
    std::vector<Notice> notices;

protected:
    bool OnNotify(qvp::WPARAM, qvp::LPARAM lp, qvp::LRESULT* result) override
    {
        const auto* n = reinterpret_cast<const QVVIEWERNOTIFY*>(lp);
        const auto* p = static_cast<const qvp::POINT*>(n->data);
        notices.push_back({n->hdr.code, n->value, p ? *p : qvp::POINT{-1, -1}});
        *result = 0;
        return true;
    }
};

// The fixture over a viewer class, so that viewers derived from the image viewer share it.
template <typename Viewer>
class ViewerFixtureOf : public ::testing::Test {
protected:
    static constexpr int kClientW = 200, kClientH = 150;

    void SetUp() override
    {
        qvp::WNDCLASS existing{};
        if (!qvp::GetClassInfo(nullptr, "QVTestHostClass", &existing)) {
            qvp::WNDCLASS wc{};
            wc.lpszClassName = "QVTestHostClass";
            wc.hbrBackground = reinterpret_cast<qvp::HBRUSH>(static_cast<uintptr_t>(qvp::COLOR_BTNFACE + 1));
            qvp::RegisterClass(&wc);
        }
        ASSERT_TRUE(host.CreateEx(0, "QVTestHostClass", "host", qvp::WS_POPUP | qvp::WS_VISIBLE, {40, 30, 340, 260},
                                  nullptr, 0));
        ASSERT_TRUE(viewer.Create(host.hwnd(), {10, 10, 10 + kClientW, 10 + kClientH}, 27000));
        viewer.SetScrollBars(false);
        qvp::headless::RunUntilIdle();
    }

    void TearDown() override
    {
        viewer.ReleaseBitmap(nullptr, false);
        viewer.DestroyWindow();
        host.DestroyWindow();
        for (QvBitmap& b : bitmaps)
            qvk_free_bitmap(&b);
        qvp::headless::RunUntilIdle();
    }

    // A 24-bit bitmap filled with `colour`, freed at tear-down.
    QvBitmap* Bitmap(int w, int h, QVCOLORREF colour = QV_RGB(200, 40, 40))
    {
        bitmaps.emplace_back();
        QvBitmap* b = &bitmaps.back();
        EXPECT_EQ(qvk_alloc_bitmap(b, 164, 1, w, h, 24, QV_ORDER_BGR, nullptr, 1, 0, 0), QV_SUCCESS);
        qvk_fill_bitmap(b, colour);
        return b;
    }

    qvp::POINT Screen(int x, int y) const
    {
        qvp::POINT p{x, y};
        qvp::ClientToScreen(viewer.hwnd(), &p);
        return p;
    }

    bool Saw(unsigned code) const
    {
        for (const Notice& n : host.notices)
            if (n.code == code)
                return true;
        return false;
    }

    NoticeHost host;
    Viewer viewer;
    std::deque<QvBitmap> bitmaps;
};

using ViewerFixture = ViewerFixtureOf<CQVImageViewer>;

}  // namespace qvdlg::test
