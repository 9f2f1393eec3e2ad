// A C++ host built with find_package(qvdlg) against the installed library: it opens
// Brightness on its own image under the automation driver (headless), types a value, presses
// OK and checks the record and the image against the toolkit's brightness operation.
#include <cstdio>
#include <string>

#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"

namespace {

int Fail(const std::string& what)
{
    std::fprintf(stderr, "brightness_host (C++): %s\n", what.c_str());
    return 1;
}

}  // namespace

int main()
{
    if (qvdk_init() != QV_SUCCESS)
        return Fail("qvdk_init failed");
    QvBitmap image{}, expected{};
    if (qvk_alloc_bitmap(&image, sizeof image, QV_MEMORY_CONVENTIONAL, 80, 60, 24, QV_ORDER_BGR, nullptr,
                         QV_VIEW_TOP_LEFT, 0, 0) != QV_SUCCESS ||
        qvk_fill_bitmap(&image, QV_RGB(200, 90, 30)) != QV_SUCCESS ||
        qvk_copy_bitmap(&expected, &image, sizeof expected) != QV_SUCCESS ||
        qvip_brightness(&expected, -250) != QV_SUCCESS)
        return Fail("the test image cannot be made");

    QvSliderParams params{};
    params.size = sizeof params;
    params.bitmap = &image;
    params.zoom = QVDLG_ZOOM_ACTUAL;
    params.value = -250;
    params.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM;

    namespace qa = qvp::automation;
    qa::Script user;
    user.wait(300).click(1);  // OK
    int code = 0;
    const qa::RunResult run = qa::Run(user, [&] { code = Q_DlgBrightness(nullptr, &params); });
    if (!run)
        return Fail("the scripted run failed:\n" + run.message());
    if (code != QVDLG_OK || params.value != -250)
        return Fail("answer " + std::to_string(code) + ", value " + std::to_string(params.value));

    QVCOLORREF got = 0, want = 0;
    qvk_get_pixel(&image, 30, 40, &got, nullptr);
    qvk_get_pixel(&expected, 30, 40, &want, nullptr);
    if (got != want || got == QV_RGB(200, 90, 30))
        return Fail("the image was not darkened as qvip_brightness does");

    qvk_free_bitmap(&expected);
    qvk_free_bitmap(&image);
    qvdk_shutdown();
    std::printf("brightness_host (C++): OK, pixel 0x%06X\n", static_cast<unsigned>(got));
    return 0;
}
