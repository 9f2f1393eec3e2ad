/* A C host built with nothing but `pkg-config --cflags --libs qvdlg` against the installed
 * library: it opens Brightness on its own image under the automation driver (headless),
 * presses OK, and checks that the dialog changed the image exactly as the toolkit's
 * brightness operation does. Exit 0 when every check holds. */
#include <stdio.h>

#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"

static QvSliderParams g_params;

static int OpenBrightness(void* user)
{
    (void)user;
    return Q_DlgBrightness(0, &g_params);
}

static int Fail(const char* what)
{
    fprintf(stderr, "brightness_host (C): %s\n", what);
    return 1;
}

int main(void)
{
    if (qvdk_init() != QV_SUCCESS)
        return Fail("qvdk_init failed");
    QvBitmap image = {0}, expected = {0};
    if (qvk_alloc_bitmap(&image, sizeof image, QV_MEMORY_CONVENTIONAL, 64, 48, 24, QV_ORDER_BGR, 0,
                         QV_VIEW_TOP_LEFT, 0, 0) != QV_SUCCESS ||
        qvk_fill_bitmap(&image, QV_RGB(40, 120, 200)) != QV_SUCCESS ||
        qvk_copy_bitmap(&expected, &image, sizeof expected) != QV_SUCCESS ||
        qvip_brightness(&expected, 300) != QV_SUCCESS)
        return Fail("the test image cannot be made");

    g_params.size = sizeof g_params;
    g_params.bitmap = &image;
    g_params.zoom = QVDLG_ZOOM_ACTUAL;
    g_params.value = 300;
    g_params.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS;

    QVPSCRIPT user = qvp_script_create();
    int code = 0;
    if (!user || !qvp_script_wait(user, 200) || !qvp_script_click(user, 1 /* OK */, 0))
        return Fail("the script cannot be built");
    const int ran = qvp_script_run(user, OpenBrightness, 0, &code);
    if (!ran) {
        fprintf(stderr, "%s", qvp_script_failures(user));
        return Fail("the scripted run failed");
    }
    qvp_script_destroy(user);
    if (code != QVDLG_OK)
        return Fail("Q_DlgBrightness did not answer QVDLG_OK");
    if (g_params.value != 300)
        return Fail("the record's value changed");

    QVCOLORREF got = 0, want = 0;
    if (qvk_get_pixel(&image, 10, 10, &got, 0) != QV_SUCCESS || qvk_get_pixel(&expected, 10, 10, &want, 0) != QV_SUCCESS)
        return Fail("the pixels cannot be read");
    if (got != want || got == QV_RGB(40, 120, 200))
        return Fail("the image was not brightened as qvip_brightness does");

    qvk_free_bitmap(&expected);
    qvk_free_bitmap(&image);
    qvdk_shutdown();
    printf("brightness_host (C): OK, pixel 0x%06X\n", (unsigned)got);
    return 0;
}
