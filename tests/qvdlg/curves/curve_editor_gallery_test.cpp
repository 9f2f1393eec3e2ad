// The curve editor's gallery: one window with the editor in each mode, with a multi-point
// curve, a selected point, a mirrored curve and each channel's colour, saved as
// curve_editor_gallery.png in the test's temporary directory for a person to look at.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "curve_editor_fixture.h"

namespace qvdlg::test {
namespace {

// One gallery cell. The colour is 0x00BBGGRR, so 0x0000FF is red, and factor is read only when
// mode is a function mode.
struct Cell {
    const char* label;
    int32_t mode;
    int32_t factor;
    qvp::COLORREF colour;
    bool select, mirror;
};

TEST_F(CurveEditorFixture, GalleryOfModesSelectionMirrorAndColours)
{
    constexpr int kCell = 150, kLabel = 16, kSide = 136;
    const Cell cells[] = {
        {"Curve Points", 1, 1, 0xFFFFFF, false, false},
        {"Line Points, red", 4, 1, 0x0000FF, false, false},
        {"Exponential 60, green", 2, 60, 0x00FF00, false, false},
        {"Logarithm 40, blue", 3, 40, 0xFF0000, false, false},
        {"New curve", 1, 1, 0xFFFFFF, false, false},
        {"Selected point", 1, 1, 0xFFFFFF, true, false},
        {"Mirrored (both)", 1, 1, 0xFFFFFF, false, true},
        {"Exponential -60", 2, -60, 0xFFFFFF, false, false},
    };
    // The window class was registered by the fixture's SetUp, so this window can reuse it. Its
    // size is 610 x 352, which holds four columns and two rows of cells.
    qvp::HWND gallery = qvp::CreateWindowEx(0, "QVCurveTestHost", "Curve editor", qvp::WS_POPUP | qvp::WS_VISIBLE, 0, 0,
                                            4 * kCell + 10, 2 * (kCell + kLabel) + 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(gallery, nullptr);
    // A deque never moves its elements when it grows at the end, so each editor stays at the
    // address it had when its window was created.
    std::deque<CQVCurveEditor> editors;
    int index = 0;
    for (const Cell& c : cells) {
        // Cells fill row by row: index 5 gives column 1, row 1, so x = 155 and y = 176.
        const int x = 5 + (index % 4) * kCell, y = 5 + (index / 4) * (kCell + kLabel + 5);
        qvp::CreateWindowEx(0, "Static", c.label, qvp::WS_CHILD | qvp::WS_VISIBLE, x, y, kCell - 6, kLabel, gallery,
                            nullptr, nullptr, nullptr);
        CQVCurveEditor& e = editors.emplace_back();
        // The extra 2 pixels are the border, one on each side, which leaves a client square of
        // 136.
        ASSERT_TRUE(e.Create(gallery, {x, y + kLabel, x + kSide + 2, y + kLabel + kSide + 2}, 10902 + index));
        // Built anew for each cell because SetCurve writes the values it reports back into the
        // caller's array.
        std::vector<QvCurvePoint> pts = {{0, 20}, {60, 140}, {120, 90}, {190, 230}, {255, 200}};
        if (c.select)
            pts = {{0, 0}, {70, 180}, {255, 255}};
        // Taken only after pts has its final contents, since the list keeps a raw pointer and a
        // count.
        CurvePointList list{pts.data(), static_cast<int32_t>(pts.size())};
        if (std::string(c.label) == "New curve")
            ;  // as attached
        else if (RemapCurve::IsFunctionMode(c.mode))
            e.SetCurve(c.mode, &c.factor);
        else
            e.SetCurve(c.mode, &list);
        if (c.mirror)
            e.Mirror(RemapCurve::kMirrorBoth);
        e.SetCurveColor(c.colour);
        if (c.select) {
            const CurveEditorGeometry& g = e.geometry();
            // AtPlot works on the fixture's own editor, so the screen point is worked out here.
            // Plot y counts up from the bottom, hence the subtraction.
            qvp::POINT p{g.plot.left + e.plot_points()[1].x, g.plot.bottom - e.plot_points()[1].y};
            qvp::ClientToScreen(e.hwnd(), &p);
            ClickAt(p);
            EXPECT_EQ(e.selected(), 1);
        }
        ++index;
    }
    // Lets pending painting finish before the window is captured.
    qvp::headless::RunUntilIdle();
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "curve_editor_gallery.png").string();
    ASSERT_TRUE(qvp::headless::SaveWindowPng(gallery, path.c_str()));
    std::printf("curve editor gallery: %s\n", path.c_str());

    // Each editor drew its curve in its colour somewhere in its plot.
    auto image = qvp::headless::WindowImage(gallery);
    ASSERT_TRUE(image);
    qvp::RECT origin{};
    qvp::GetWindowRect(gallery, &origin);
    for (size_t i = 0; i < editors.size(); ++i) {
        const CQVCurveEditor& e = editors[i];
        const CurveEditorGeometry& g = e.geometry();
        qvp::POINT p{g.plot.left, g.plot.top};
        qvp::ClientToScreen(e.hwnd(), &p);
        int found = 0;
        // Image pixels are 0x00RRGGBB, so red and blue change places: 0x0000FF becomes 0xFF0000.
        const uint32_t want = ((cells[i].colour & 0xFF) << 16) | (cells[i].colour & 0xFF00) | (cells[i].colour >> 16);
        for (int y = 1; y < g.height; ++y)
            for (int x = 1; x < g.width; ++x)
                found += image->pixel(p.x - origin.left + x, p.y - origin.top + y) == want;
        // Half the plot width is enough, which leaves room for columns where markers cover the
        // curve.
        EXPECT_GT(found, g.width / 2) << cells[i].label;
    }
    // The child editors go before their parent, the same order as in TearDown.
    editors.clear();
    qvp::DestroyWindow(gallery);
}

}  // namespace
}  // namespace qvdlg::test
