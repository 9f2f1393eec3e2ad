// Intensity Detect and Halftone on a real X display, each run through its export while the
// user (x11_user.h) works the keyboard with XTest: Intensity Detect gets its low box clicked,
// a new low level typed and Return (OK), and must hand back that level with the host's bitmap
// detected as the operation called directly on a copy does it; Halftone in its short form gets
// Down in its type list (which has the focus) and Return, and must hand back the next type
// with the host's bitmap halftoned for it. Run by scripts/x11-test.sh under Xvfb; exit
// code 0 when every check passed.
#include <string>

#include "platform/core/input.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/halftone/halftone_ids.h"
#include "qvdlg/dialogs/intensity_detect/intensity_detect_ids.h"
#include "qvdlg/qvdlg.h"
#include "qvtoolkit/qvprocess.h"
#include "x11_user.h"

namespace {

using x11test::Check;

constexpr int kWidth = 160, kHeight = 120;

// A 24-bit host with every intensity band in use, and a copy for the operation called directly.
void MakeHost(QvBitmap& host, QvBitmap& copy)
{
    qvk_alloc_bitmap(&host, 164, 1, kWidth, kHeight, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            qvk_put_pixel(&host, y, x, QV_RGB(x * 255 / kWidth, y * 255 / kHeight, (x + y) % 200 + 30));
    qvk_copy_bitmap(&copy, &host, 164);
}

// A key, with the time a typist leaves before the next.
void Type(Display* d, KeySym sym, bool ctrl = false)
{
    x11test::Key(d, sym, ctrl);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

void IntensityDetect()
{
    namespace ids = qvdlg::intensity_detect_ids;
    QvBitmap host{}, expected{};
    MakeHost(host, expected);
    QvIntensityDetectParams rec{};
    rec.size = sizeof rec;
    rec.bitmap = &host;
    rec.low = 40;
    rec.high = 200;
    rec.channel = 0;  // the whole intensity
    rec.in_color = 0x00FFFF;
    rec.out_color = 0x400000;
    rec.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS;

    qvp::POINT low_box{};
    const int32_t result = x11test::RunWithUser(
        [&] {
            const qvp::HWND dialog = qvp::GetActiveWindow();
            const qvp::HWND box = dialog ? qvp::GetDlgItem(dialog, ids::kLowEditId) : nullptr;
            if (!box || !qvp::IsWindowVisible(box))
                return false;
            low_box = x11test::Middle(box);
            return true;
        },
        [&](Display* d) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first preview
            x11test::Click(d, low_box);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Type(d, XK_a, true);
            Type(d, XK_9);
            Type(d, XK_0);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the preview of 90
            Type(d, XK_Return);
        },
        [&] { return Q_DlgIntensityDetect(nullptr, &rec); });

    Check(result == QVDLG_OK, "Intensity Detect ended with OK (result " + std::to_string(result) + ")");
    Check(rec.low == 90 && rec.high == 200 && rec.channel == 0,
          "Intensity Detect: the record holds the typed low level (" + std::to_string(rec.low) + " .. " +
              std::to_string(rec.high) + ", channel " + std::to_string(rec.channel) + ")");
    Check(rec.in_color == 0x00FFFF && rec.out_color == 0x400000, "Intensity Detect: the colours stayed");
    x11test::CheckHostHoldsResult("Intensity Detect", qvip_intensity_detect(&expected, 90, 200, 0x00FFFF, 0x400000, 0),
                                  host, expected);
}

void Halftone()
{
    namespace ids = qvdlg::halftone_ids;
    QvBitmap host{}, expected{};
    MakeHost(host, expected);
    QvHalftoneParams rec{};
    rec.size = sizeof rec;
    rec.bitmap = &host;
    rec.dimension = 4;
    rec.angle = 0;
    rec.type = 2;
    rec.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS;  // no image set: the short form

    const int32_t result = x11test::RunWithUser(
        [&] {
            // Type 2 takes no angle: the type list is the first enabled control and has the focus.
            const qvp::HWND dialog = qvp::GetActiveWindow();
            const qvp::HWND list = dialog ? qvp::GetDlgItem(dialog, ids::kTypeListId) : nullptr;
            return list && qvp::GetFocus() == list;
        },
        [&](Display* d) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first preview
            Type(d, XK_Down);  // type 3
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            Type(d, XK_Return);
        },
        [&] { return Q_DlgHalftone(nullptr, &rec); });

    Check(result == QVDLG_OK, "Halftone ended with OK (result " + std::to_string(result) + ")");
    Check(rec.type == 3 && rec.dimension == 4 && rec.angle == 0,
          "Halftone: the record holds the next type (type " + std::to_string(rec.type) + ", dimension " +
              std::to_string(rec.dimension) + ", angle " + std::to_string(rec.angle) + ")");
    x11test::CheckHostHoldsResult("Halftone", qvip_halftone(&expected, 3, 0, 4, nullptr), host, expected);
}

}  // namespace

int main()
{
    if (!x11test::StartDialogs())
        return 1;
    IntensityDetect();
    Halftone();
    std::printf("x11 intensity detect and halftone: %s\n", x11test::g_failures ? "FAILED" : "passed");
    return x11test::g_failures ? 1 : 0;
}
