// The colour views' gallery: the seven views at the dialog's size (real dialog units, the
// kernel's pre-rendered pictures where a view takes one) at a few colours, beside a colour
// list with a selection, scrolled. Saved as color_views_<name>.png in the test's temporary
// directory for a person to look at; the test checks that the pictures were written and
// that every view shows its pre-rendered or rendered field.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/gdi_defs.h"
#include "qvdlg/color/cube_views.h"
#include "qvdlg/color/hsb_views.h"
#include "qvdlg/color/lab_view.h"
#include "qvdlg/palette/color_list_ctrl.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg::test {
namespace {

// The kernel's picture of `model` for the picker's view size, or an empty record.
struct KernelPicture {
    explicit KernelPicture(int model)
    {
        if (qvdk_load_picker_model_picture(&bitmap, model) != QV_SUCCESS)
            bitmap = QvBitmap{};
    }
    ~KernelPicture() { qvk_free_bitmap(&bitmap); }
    const QvBitmap* get() const { return bitmap.width > 0 ? &bitmap : nullptr; }
    QvBitmap bitmap{};
};

TEST(ColorViewsGallery, SevenViewsAndAColorListAtAFewColours)
{
    ASSERT_EQ(qvdk_init(), QV_SUCCESS);
    qvp::headless::ConfigureScreen(1000, 620, 24);
    qvp::WNDCLASS existing{};
    if (!qvp::GetClassInfo(nullptr, "QVTestGalleryHost", &existing)) {
        qvp::WNDCLASS wc{};
        wc.lpszClassName = "QVTestGalleryHost";
        wc.hbrBackground = reinterpret_cast<qvp::HBRUSH>(static_cast<uintptr_t>(qvp::COLOR_BTNFACE + 1));
        qvp::RegisterClass(&wc);
    }
    qvp::fw::WindowObject host;
    ASSERT_TRUE(host.CreateEx(0, "QVTestGalleryHost", "views", qvp::WS_POPUP | qvp::WS_VISIBLE, {0, 0, 1000, 620},
                              nullptr, 0));
    std::vector<std::unique_ptr<CQVColorModelView>> views;
    {
        const KernelPicture brightness(QVDK_MODEL_HSB_BRIGHTNESS), wheel(QVDK_MODEL_HSB_WHEEL), rgb(QVDK_MODEL_RGB),
            cmy(QVDK_MODEL_CMY), cmyk(QVDK_MODEL_CMYK);
        views.push_back(std::make_unique<CQVHsbHueView>(135, 125));
        views.push_back(std::make_unique<CQVHsbBrightnessView>(135, 125, brightness.get()));
        views.push_back(std::make_unique<CQVHsbWheelView>(135, 125, wheel.get()));
        views.push_back(std::make_unique<CQVRGBView>(135, 125, rgb.get()));
        views.push_back(std::make_unique<CQVCMYView>(135, 125, cmy.get()));
        views.push_back(std::make_unique<CQVCMYKView>(135, 125, cmyk.get()));
        views.push_back(std::make_unique<CQVLabView>(135, 125));
    }  // the views keep their own copies
    const qvp::SIZE size = views.front()->pixel_size();
    for (size_t i = 0; i < views.size(); ++i) {
        const qvp::POINT at{static_cast<int>(i % 4) * (size.cx + 10) + 10, static_cast<int>(i / 4) * (size.cy + 10) + 10};
        ASSERT_EQ(views[i]->Create(at, host.hwnd(), 5000 + static_cast<int>(i), QV_RGB(200, 60, 40)), 1);
        EXPECT_TRUE(views[i]->field_picture().allocated());
    }
    CQVColorListCtrl list;
    const int list_left = 3 * (size.cx + 10) + 10, list_top = size.cy + 20;
    ASSERT_TRUE(list.Create({list_left, list_top, list_left + size.cx, list_top + size.cy / 2}, host.hwnd(), 3333,
                            "Image Colors"));
    std::vector<QVCOLORREF> colors;
    for (int i = 0; i < 256; ++i) colors.push_back(QV_RGB((i % 16) * 17, (i / 16) * 17, 255 - i));
    list.SetColors(colors.data(), 0, 255);
    list.SetSelection({120, 121, 122, 140});  // scrolled to each in turn: the list ends scrolled

    struct Shot {
        const char* name;
        QVCOLORREF color;
    };
    for (const Shot shot : {Shot{"orange", QV_RGB(230, 120, 30)}, Shot{"teal", QV_RGB(20, 160, 170)},
                            Shot{"dark_violet", QV_RGB(70, 20, 110)}}) {
        for (auto& v : views) v->SetPackedColor(shot.color);
        qvp::headless::RunUntilIdle();
        const std::string png = ::testing::TempDir() + "color_views_" + shot.name + ".png";
        EXPECT_TRUE(qvp::headless::SaveWindowPng(host.hwnd(), png.c_str()));
        EXPECT_TRUE(std::filesystem::exists(png));
    }
    list.DestroyWindow();
    views.clear();
    host.DestroyWindow();
    qvp::headless::RunUntilIdle();
    qvp::headless::ConfigureScreen(1024, 768, 24);
}

}  // namespace
}  // namespace qvdlg::test
