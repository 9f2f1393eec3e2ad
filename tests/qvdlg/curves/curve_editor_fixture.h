// A visible top-level host with one CQVCurveEditor child, recording the editor's
// notifications, for tests that drive the editor with headless input. The editor's client
// area is 200 x 188 pixels, so its square is 188 and its plot W = H = 182 (C = 183).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/beep.h"
#include "qvdlg/curves/curve_editor.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace qvdlg::test {

struct CurveNotice {
    unsigned code;
    int32_t mode, x, y;
};

class CurveNoticeHost : public qvp::fw::WindowObject {
public:
    std::vector<CurveNotice> notices;
    int changes() const
    {
        int n = 0;
        for (const CurveNotice& c : notices)
            n += c.code == CQVCurveEditor::kNotifyCurveChanged;
        return n;
    }

protected:
    bool OnNotify(qvp::WPARAM, qvp::LPARAM lp, qvp::LRESULT* result) override
    {
        const auto* n = reinterpret_cast<const NMCURVEEDITOR*>(lp);
        notices.push_back({n->hdr.code, n->mode, n->x, n->y});
        *result = 0;
        return true;
    }
};

class CurveEditorFixture : public ::testing::Test {
protected:
    static constexpr int kClientW = 200, kClientH = 188;  // the editor's client area

    void SetUp() override
    {
        ASSERT_EQ(qvdk_init(), 1);
        qvp::WNDCLASS existing{};
        if (!qvp::GetClassInfo(nullptr, "QVCurveTestHost", &existing)) {
            qvp::WNDCLASS wc{};
            wc.lpszClassName = "QVCurveTestHost";
            wc.hbrBackground = reinterpret_cast<qvp::HBRUSH>(static_cast<uintptr_t>(qvp::COLOR_BTNFACE + 1));
            qvp::RegisterClass(&wc);
        }
        ASSERT_TRUE(host.CreateEx(0, "QVCurveTestHost", "host", qvp::WS_POPUP | qvp::WS_VISIBLE, {40, 30, 300, 260},
                                  nullptr, 0));
        // WS_BORDER takes one pixel on every side.
        ASSERT_TRUE(editor.Create(host.hwnd(), {10, 10, 10 + kClientW + 2, 10 + kClientH + 2}, 10902));
        qvp::headless::RunUntilIdle();
        qvp::ClearRecordedBeeps();
    }

    void TearDown() override
    {
        editor.DestroyWindow();
        host.DestroyWindow();
        qvp::headless::RunUntilIdle();
    }

    // Screen point of a plot point (x right from the plot's left, y up from its bottom).
    qvp::POINT AtPlot(int x, int y) const
    {
        const CurveEditorGeometry& g = editor.geometry();
        qvp::POINT p{g.plot.left + x, g.plot.bottom - y};
        qvp::ClientToScreen(editor.hwnd(), &p);
        return p;
    }
    // The editor's client pixel (x, y) on the host's surface (0x00RRGGBB).
    uint32_t ClientPixel(int x, int y) const
    {
        qvp::POINT p{x, y};
        qvp::ClientToScreen(editor.hwnd(), &p);
        qvp::RECT host_rect{};
        qvp::GetWindowRect(host.hwnd(), &host_rect);
        auto image = qvp::headless::WindowImage(host.hwnd());
        return image ? image->pixel(p.x - host_rect.left, p.y - host_rect.top) : 0xFFFFFFFF;
    }
    uint32_t PlotPixel(int x, int y) const
    {
        const CurveEditorGeometry& g = editor.geometry();
        return ClientPixel(g.plot.left + x, g.plot.bottom - y);
    }

    void Press(qvp::POINT at)
    {
        qvp::headless::MouseMove(at);
        qvp::headless::MouseDown(qvp::MouseButton::Left, at);
        qvp::headless::RunUntilIdle();
    }
    void MoveTo(qvp::POINT at)
    {
        qvp::headless::MouseMove(at);
        qvp::headless::RunUntilIdle();
    }
    void Release(qvp::POINT at)
    {
        qvp::headless::MouseUp(qvp::MouseButton::Left, at);
        qvp::headless::RunUntilIdle();
    }
    void ClickAt(qvp::POINT at)
    {
        Press(at);
        Release(at);
    }
    void Drag(qvp::POINT from, qvp::POINT to)
    {
        Press(from);
        MoveTo(to);
        Release(to);
    }

    std::vector<QvCurvePoint> Points() const
    {
        std::vector<QvCurvePoint> p(32);
        int32_t n = 0;
        editor.GetPoints(p.data(), &n);
        p.resize(static_cast<size_t>(n));
        return p;
    }

    CurveNoticeHost host;
    CQVCurveEditor editor;
};

}  // namespace qvdlg::test
