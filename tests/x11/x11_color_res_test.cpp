// The Color Resolution dialog on a real X display, driven by XTest from a second thread with
// its own connection: the bits-per-pixel list (which has the focus) goes to its first item
// with Home, the After preview follows, and Return presses OK. The host's bitmap must come
// back at 1 bit per pixel, the record saying so. Run by scripts/x11-test.sh under Xvfb;
// exit code 0 when every check passed. QV_X11_TEST_SHOT=file.ppm saves the screen.
#include <cstdlib>
#include <string>

#include "platform/core/window_api.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"
#include "x11_user.h"

namespace {

constexpr int kBitsList = 3501, kAfterViewer = 27001;

using x11test::Check;

// Inside the dialog's loop: is the dialog up with its lists?
bool Ready()
{
    const qvp::HWND dialog = qvp::GetActiveWindow();
    return dialog && qvp::GetDlgItem(dialog, kBitsList) && qvp::GetDlgItem(dialog, kAfterViewer);
}

void Drive(Display* d)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x11test::Key(d, XK_Home);  // 1 bit per pixel
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    if (const char* shot = std::getenv("QV_X11_TEST_SHOT"))
        x11test::SaveScreen(d, shot);
    x11test::Key(d, XK_Return);  // OK
}

}  // namespace

int main()
{
    if (!x11test::StartDialogs())
        return 1;
    QvBitmap host{};
    qvk_alloc_bitmap(&host, 164, 1, 160, 120, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            qvk_put_pixel(&host, y, x, QV_RGB(x * 255 / 160, y * 255 / 120, 90));

    QvColorResParams rec{};
    rec.size = sizeof rec;
    rec.bitmap = &host;
    rec.bits_per_pixel = 24;
    rec.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | 0x10 | 0x20;  // byte order and file button shown
    rec.options = 0x3FFFFFFF;
    const int32_t result = x11test::RunWithUser(Ready, Drive, [&] { return Q_DlgColorRes(nullptr, &rec); });

    Check(result == QVDLG_OK, "the dialog ended with OK (result " + std::to_string(result) + ")");
    Check(rec.bits_per_pixel == 1, "the record holds 1 bit per pixel (" + std::to_string(rec.bits_per_pixel) + ")");
    Check(rec.conversion_flags == 1, "the conversion flags are the fixed palette without dithering");
    Check(host.bits_per_pixel == 1, "the host's bitmap came back at 1 bit per pixel");
    qvk_free_bitmap(&host);
    std::printf("x11 colour resolution: %s\n", x11test::g_failures ? "FAILED" : "passed");
    return x11test::g_failures ? 1 : 0;
}
