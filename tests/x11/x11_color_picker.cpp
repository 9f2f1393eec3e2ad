// The colour picker on a real X display (x11_dialog_test --color): the user (x11_user.h)
// drags in the hue-based view, then on the strip, and presses OK; the record must come back
// with the picked colour, the view and the display model.
#include <string>

#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/qvdlg.h"
#include "x11_user.h"

int RunColorPickerOnX11()
{
    using x11test::Check;
    QvColorParams record{};
    record.size = sizeof record;
    record.color = QV_RGB(200, 90, 40);
    record.view = 0x10;
    record.display_model = 0x1000;
    record.flags = 0x1FFFE;
    qvp::POINT field_from{}, field_to{}, strip{}, ok{};
    const int32_t result = x11test::RunWithUser(
        [&] {  // where the hue view's field and strip and OK are on screen
            const qvp::HWND dialog = qvp::GetActiveWindow();
            const qvp::HWND view = dialog ? qvp::GetDlgItem(dialog, 5000) : nullptr;
            const qvp::HWND ok_button = dialog ? qvp::GetDlgItem(dialog, qvp::IDOK) : nullptr;
            if (!view || !ok_button || !qvp::IsWindowVisible(view))
                return false;
            qvp::RECT v{};
            qvp::GetWindowRect(view, &v);
            const int w = v.right - v.left, h = v.bottom - v.top;
            field_from = {v.left + w / 5, v.top + h / 4};
            field_to = {v.left + w * 3 / 5, v.top + h / 2};
            strip = {v.left + w * 15 / 16, v.top + h / 3};
            ok = x11test::Middle(ok_button);
            return true;
        },
        [&](Display* d) {
            x11test::Drag(d, field_from, field_to);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            x11test::Drag(d, strip, {strip.x, strip.y + 40});
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            x11test::Click(d, ok);
        },
        [&] { return Q_DlgColor(nullptr, &record); });
    Check(result == QVDLG_OK, "the picker ended with OK (result " + std::to_string(result) + ")");
    Check(record.color != QV_RGB(200, 90, 40), "the dragged colour came back");
    Check(record.view == 0x10, "the view came back as the hue-based view");
    Check(record.display_model == 0x1000, "the display model came back as HSB");
    std::printf("x11 colour picker: %s (colour 0x%06X)\n", x11test::g_failures ? "FAILED" : "passed", record.color);
    return x11test::g_failures;
}
