// A visible host window for colour model views, recording their notifications, with the
// dialog-unit mapping set so that 50 dialog units are 80 × 100 pixels (a 135 × 125 view is
// then 216 × 250 pixels).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/core/input.h"
#include "platform/core/messages.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/gdi_defs.h"
#include "qvdlg/color/color_model_view.h"

namespace qvdlg::test {

// The parent window for the views under test. It stores the code of each notification in order of
// arrival and answers 0, so a test can count what a view sent.
class ViewHost : public qvp::fw::WindowObject {
public:
    std::vector<unsigned> codes;
    int Count(unsigned code) const
    {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (unsigned c : codes) n += c == code;
        return n;
    }

protected:
    bool OnNotify(qvp::WPARAM, qvp::LPARAM lp, qvp::LRESULT* result) override
    {
        codes.push_back(reinterpret_cast<const qvp::NMHDR*>(lp)->code);
        *result = 0;
        // Reports the message as handled, so nothing further is done with it.
        return true;
    }
};

class ColorViewFixture : public ::testing::Test {
protected:
    static constexpr int kWidthDu = 135, kHeightDu = 125;

    void SetUp() override
    {
        // Set before any view is made, since a view works out its pixel size from this scale. The
        // setting is global, hence the reset in TearDown.
        color::OverrideDialogUnitScale(qvp::SIZE{80, 100});
        qvp::WNDCLASS existing{};
        // A window class stays registered for the whole process, so only the first test registers
        // it.
        if (!qvp::GetClassInfo(nullptr, "QVTestViewHost", &existing)) {
            qvp::WNDCLASS wc{};
            wc.lpszClassName = "QVTestViewHost";
            // A system colour index plus 1 may stand in for a brush handle in a window class.
            wc.hbrBackground = reinterpret_cast<qvp::HBRUSH>(static_cast<uintptr_t>(qvp::COLOR_BTNFACE + 1));
            qvp::RegisterClass(&wc);
        }
        ASSERT_TRUE(host.CreateEx(0, "QVTestViewHost", "host", qvp::WS_POPUP | qvp::WS_VISIBLE, {10, 10, 290, 300},
                                  nullptr, 0));
    }

    void TearDown() override
    {
        // Views go before their parent window. Pending messages are then run, and the scale is
        // reset last, when no view is left to use it.
        views.clear();
        host.DestroyWindow();
        qvp::headless::RunUntilIdle();
        color::OverrideDialogUnitScale(std::nullopt);
    }

    // Builds a view of the standard size, shows it and hands ownership to the fixture. The
    // reference stays valid when more views are added, because the vector moves only the pointers.
    template <typename View, typename... Args>
    View& Make(QVCOLORREF initial, Args... args)
    {
        auto view = std::make_unique<View>(kWidthDu, kHeightDu, args...);
        View& ref = *view;
        EXPECT_EQ(ref.Create({8, 8}, host.hwnd(), 5000, initial), 1);
        views.push_back(std::move(view));
        // Creation messages are handled first and their notifications dropped, so a test counts
        // only what it causes itself.
        qvp::headless::RunUntilIdle();
        host.codes.clear();
        return ref;
    }

    // Input is injected in screen coordinates, while tests think in the view's client coordinates.
    qvp::POINT Screen(const CQVColorModelView& view, qvp::POINT client) const
    {
        qvp::ClientToScreen(view.hwnd(), &client);
        return client;
    }
    // Like Move and Release, this runs the message loop until idle, so the view has reacted by the
    // time the call returns.
    void Press(const CQVColorModelView& v, qvp::POINT p)
    {
        qvp::headless::MouseDown(qvp::MouseButton::Left, Screen(v, p));
        qvp::headless::RunUntilIdle();
    }
    void Move(const CQVColorModelView& v, qvp::POINT p)
    {
        qvp::headless::MouseMove(Screen(v, p));
        qvp::headless::RunUntilIdle();
    }
    void Release(const CQVColorModelView& v, qvp::POINT p)
    {
        qvp::headless::MouseUp(qvp::MouseButton::Left, Screen(v, p));
        qvp::headless::RunUntilIdle();
    }
    void Click(const CQVColorModelView& v, qvp::POINT p)
    {
        Press(v, p);
        Release(v, p);
    }

    ViewHost host;
    std::vector<std::unique_ptr<CQVColorModelView>> views;
};

}  // namespace qvdlg::test
