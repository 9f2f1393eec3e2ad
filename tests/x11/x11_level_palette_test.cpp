// Window Level and Customize Palette on a real X display, each run through its export while
// the user (x11_user.h) works the pointer with XTest: Window Level gets a right-button drag to
// the left in its viewer and OK, and must hand back a wider window about the same centre with
// the host's table filled for it; Customize Palette gets a source cell pressed, Add and its
// closing button (OK, or Close with the apply box ticked), and must hand back a palette of that
// one colour. Run by scripts/x11-test.sh under Xvfb; exit code 0 when every check passed.
#include <string>
#include <vector>

#include "platform/dialog/dialog_defs.h"
#include "platform/framework/window_object.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "qvdlg/palette/customize_palette_dialog.h"
#include "qvdlg/palette/source_palettes.h"
#include "qvdlg/qvdlg.h"
#include "qvdlg/resources/customize_palette_resources.h"
#include "qvdlg/windowlevel/window_level_dialog.h"
#include "qvtoolkit/qvdisplay.h"
#include "x11_user.h"

namespace {

using x11test::Check;

template <class Dialog>
Dialog* Running()
{
    return dynamic_cast<Dialog*>(qvp::fw::WindowObject::FromHandlePermanent(qvp::GetActiveWindow()));
}

void WindowLevel()
{
    constexpr int kWidth = 320, kHeight = 240, kLow = 1000, kHigh = 2000;
    QvBitmap host{};
    qvk_alloc_bitmap(&host, 164, 1, kWidth, kHeight, 12, QV_ORDER_GRAY, nullptr, 1, 0, 0);
    for (int y = 0; y < kHeight; ++y) {  // a ramp with a slant: every 12-bit level in use
        void* row = nullptr;
        qvk_get_row_address(&host, y, &row);
        for (int x = 0; x < kWidth; ++x)
            static_cast<uint16_t*>(row)[x] = static_cast<uint16_t>((x * 4096 / kWidth + y * 7) % 4096);
    }
    std::vector<QVCOLORREF> table(4096, 0xDEADBEEFu);
    QvWindowLevelParams rec{};
    rec.size = sizeof rec;
    rec.bitmap = &host;
    rec.table = table.data();
    rec.table_length = static_cast<uint32_t>(table.size());
    rec.high_bit = -1;
    rec.low_level = kLow;
    rec.high_level = kHigh;
    rec.end_color = 0xFFFFFF;
    rec.mode = 0x21;  // carving from the stored centre and width
    rec.flags = QVDLG_FLAG_PREVIEWS;

    qvp::POINT viewer{}, ok{};
    const int32_t result = x11test::RunWithUser(
        [&] {
            auto* d = Running<qvdlg::CQVWindowLevelDialog>();
            if (!d || !d->viewer().hwnd() || !qvp::IsWindowVisible(d->viewer().hwnd()))
                return false;
            viewer = x11test::Middle(d->viewer().hwnd());
            ok = x11test::Middle(qvp::GetDlgItem(d->hwnd(), qvp::IDOK));
            return true;
        },
        [&](Display* d) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first table
            x11test::Drag(d, viewer, {viewer.x - 60, viewer.y}, 3);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            x11test::Click(d, ok);
        },
        [&] { return Q_DlgWindowLevel(nullptr, &rec); });

    Check(result == QVDLG_OK, "Window Level ended with OK (result " + std::to_string(result) + ")");
    const std::string levels = " (" + std::to_string(rec.low_level) + " .. " + std::to_string(rec.high_level) + ")";
    Check(rec.high_level - rec.low_level > kHigh - kLow, "Window Level: the drag to the left widened the window" + levels);
    // The high level is the centre plus half the width, rounded down (an odd width puts the
    // spare level below the centre).
    Check(rec.high_level - (rec.high_level - rec.low_level) / 2 == (kLow + kHigh) / 2,
          "Window Level: the centre stayed" + levels);
    std::vector<QVCOLORREF> expected(table.size());
    qvdsp_fill_wl_table(expected.data(), rec.table_length, rec.start_color, rec.end_color, rec.low_level,
                        rec.high_level, 0, rec.high_bit, 0, 4095, rec.factor, rec.mode);
    Check(table == expected, "Window Level: the host's table is filled for the record's levels");
    qvk_free_bitmap(&host);
}

void CustomizePalette(uint32_t flags, int32_t expected_result)
{
    namespace cp = qvdlg::customize_palette;
    constexpr int kCell = 9;
    QvCustomizePaletteParams rec{};
    rec.size = sizeof rec;
    rec.flags = flags;
    rec.apply = 1;  // ticks the apply box where there is one: Close hands the palette over

    qvp::POINT cell{}, add{}, ok{};
    const std::string mode = flags & qvdlg::CQVCustomizePaletteDlg::kFlagOkCancel ? "OK" : "Close";
    const int32_t result = x11test::RunWithUser(
        [&] {
            auto* d = Running<qvdlg::CQVCustomizePaletteDlg>();
            if (!d || !qvp::IsWindowVisible(d->source_list().hwnd()))
                return false;
            const qvp::RECT r = d->source_list().CellRect(kCell);
            cell = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            qvp::ClientToScreen(d->source_list().hwnd(), &cell);
            add = x11test::Middle(qvp::GetDlgItem(d->hwnd(), cp::kAddButton));
            ok = x11test::Middle(qvp::GetDlgItem(d->hwnd(), qvp::IDOK));
            return true;
        },
        [&](Display* d) {
            for (const qvp::POINT& p : {cell, add, ok}) {
                x11test::Click(d, p);
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
        },
        [&] { return Q_DlgCustomizePalette(nullptr, &rec); });

    Check(result == expected_result, "Customize Palette ended with " + mode + " (result " + std::to_string(result) + ")");
    const auto handle = reinterpret_cast<qvp::HPALETTE>(rec.result);
    qvp::PALETTEENTRY entry{};
    Check(handle && qvp::GetPaletteEntries(handle, 0, 0, nullptr) == 1 && qvp::GetPaletteEntries(handle, 0, 1, &entry) == 1,
          "Customize Palette (" + mode + "): the result is a palette of one colour");
    const uint32_t want = qvdlg::palette::BuiltInSourcePalette(qvdlg::palette::kStandardPalette)[kCell];
    Check(static_cast<uint32_t>(entry.peRed | entry.peGreen << 8 | entry.peBlue << 16) == want,
          "Customize Palette (" + mode + "): the palette holds the source cell's colour");
    if (handle)
        qvp::DeleteObject(handle);
}

}  // namespace

int main()
{
    if (!x11test::StartDialogs())
        return 1;
    WindowLevel();
    CustomizePalette(qvdlg::CQVCustomizePaletteDlg::kFlagOkCancel, QVDLG_OK);
    CustomizePalette(qvdlg::CQVCustomizePaletteDlg::kFlagApplyBox, QVDLG_OK_NOT_APPLIED);
    std::printf("x11 window level and customize palette: %s\n", x11test::g_failures ? "FAILED" : "passed");
    return x11test::g_failures ? 1 : 0;
}
