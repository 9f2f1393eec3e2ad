// The colour picker button in a host dialog: snapping to a 16-colour palette at once with
// notification 1, the display palette, the record it opens the picker with, the parent's
// veto of the press, the system colour dialog when the picker cannot be shown, and what it
// paints.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/paint.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/platform.h"
#include "qvdlg/color/color_picker_ctrl.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"

namespace qvdlg::test {
namespace {

namespace qa = qvp::automation;
// One number ties together the template item, the control exchange, the filter in OnNotify and the
// scripted clicks.
constexpr int kPickerId = 700;

// The picker's item has no WS_TABSTOP here, yet the first test expects to find that style on the
// live control. The OK button is what the scripts click to end the modal dialog.
constexpr qvp::DialogItemTemplate kItems[] = {
    {"Button", "", kPickerId, 10, 10, 40, 16, qvp::BS_PUSHBUTTON | qvp::WS_VISIBLE},
    {"Button", "OK", qvp::IDOK, 60, 10, 40, 14, qvp::BS_DEFPUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
};
constexpr qvp::DialogTemplate kTemplate{1, "Picker host", qvp::DS_MODALFRAME | qvp::WS_POPUP | qvp::WS_CAPTION | qvp::DS_SETFONT,
                                        0, 0, 0, 110, 40, "MS Sans Serif", 8, kItems};

// One received notification. The colour is 0 for codes that carry none.
struct Note {
    qvp::UINT code;
    QVCOLORREF color;
};

// The dialog attaches the picker to its button and records each notification the picker sends.
// Tests read notes from the script's steps while the dialog is open, and set press_answer to
// choose the reply to a press.
class PickerHost : public qvp::fw::Dialog {
public:
    PickerHost() { SetTemplate(&kTemplate); }
    CQVColorPickerCtrl picker;
    std::vector<Note> notes;
    // Returned for the drop-down notification: 0 lets the press go on and 1 vetoes it.
    qvp::LRESULT press_answer = 0;

protected:
    // Connects the member to the button with kPickerId, so picker has a window only once the
    // dialog exists.
    void DoDataExchange(qvp::fw::DataExchange& dx) override { qvp::fw::ExchangeControl(dx, kPickerId, picker); }
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override
    {
        const auto* hdr = reinterpret_cast<const qvp::NMHDR*>(lp);
        if (hdr && static_cast<int>(hdr->idFrom) == kPickerId) {
            // The longer NMCOLORPICKER is read only for the colour-changed code. For other codes
            // lp is known only to point to a plain NMHDR, and reading a colour from it could run
            // past the end.
            const QVCOLORREF color = hdr->code == CQVColorPickerCtrl::kNotifyColorChanged
                                         ? reinterpret_cast<const CQVColorPickerCtrl::NMCOLORPICKER*>(lp)->color
                                         : 0;
            notes.push_back({hdr->code, color});
            *result = hdr->code == CQVBitmapButton::kNotifyDropDown ? press_answer : 0;
            return true;
        }
        // Notifications from other controls keep the dialog's default handling.
        return qvp::fw::Dialog::OnNotify(wp, lp, result);
    }
};

// Builds a logical palette from packed colours. The caller owns the returned handle and deletes
// it.
qvp::HPALETTE MakePalette(const std::vector<QVCOLORREF>& colors)
{
    // LOGPALETTE already contains one entry, so only size - 1 more are added: 16 colours need room
    // for 15 extra.
    std::vector<uint8_t> block(sizeof(qvp::LOGPALETTE) + (colors.size() - 1) * sizeof(qvp::PALETTEENTRY));
    auto* lp = reinterpret_cast<qvp::LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<qvp::WORD>(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
        lp->palPalEntry[i] = {static_cast<qvp::BYTE>(colors[i]), static_cast<qvp::BYTE>(colors[i] >> 8),
                              static_cast<qvp::BYTE>(colors[i] >> 16), 0};
    return qvp::CreatePalette(lp);
}

// The 16 colours of the classic VGA palette.
std::vector<QVCOLORREF> Vga16()
{
    // The values are packed with red in the low byte, so 0x000080 is dark red and 0x0000FF is pure
    // red.
    return {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
            0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
}

// All checks run in one step while the dialog is open, so each SetPalettes call acts on the state
// left by the previous one.
TEST(ColorPickerCtrl, ASnapPaletteReplacesTheColourAtOnceAndNotifies)
{
    PickerHost host;
    qa::Script s;
    // The step runs inside the modal dialog, because the control has no window before that. A
    // failed ASSERT leaves only this lambda, and the script still goes on to click OK.
    s.inspect([&] {
        CQVColorPickerCtrl& p = host.picker;
        EXPECT_NE(qvp::GetWindowLong(p.hwnd(), qvp::GWL_STYLE) & qvp::WS_TABSTOP, 0u);
        p.SetColor(QV_RGB(250, 10, 20));
        EXPECT_EQ(p.GetColor(), QV_RGB(250, 10, 20));
        const qvp::HPALETTE vga = MakePalette(Vga16());
        p.SetPalettes(vga, nullptr);
        qvp::DeleteObject(vga);  // the control keeps its own copy
        EXPECT_TRUE(p.snapping());
        // Pure red is the nearest entry to (250, 10, 20): the differences are only 5, 10 and 20.
        EXPECT_EQ(p.GetColor(), QV_RGB(255, 0, 0));
        // One note in total means that the SetColor before it sent none and that the change came
        // from SetPalettes.
        ASSERT_EQ(host.notes.size(), 1u);
        EXPECT_EQ(host.notes[0].code, CQVColorPickerCtrl::kNotifyColorChanged);
        EXPECT_EQ(host.notes[0].color, QV_RGB(255, 0, 0));
        // With a snap palette set, SetColor snaps as well. Grey 128 is nearest to (100, 100, 110),
        // being off by 28, 28 and 18, while the grey at 192 is off by more than 80 in each
        // channel.
        p.SetColor(QV_RGB(100, 100, 110));
        EXPECT_EQ(p.GetColor(), QV_RGB(128, 128, 128));
        const QvColorParams r = p.PickerRecord();
        EXPECT_EQ(r.size, sizeof(QvColorParams));
        EXPECT_EQ(r.flags, 0x1FFFEu);
        EXPECT_NE(r.palette, nullptr);  // the snap palette is offered as the image colours
        EXPECT_EQ(r.view, -1);
        EXPECT_EQ(r.display_model, -1);
        // A display palette alone turns snapping off and is not offered.
        const qvp::HPALETTE display = MakePalette({0x112233, 0x445566});
        p.SetPalettes(nullptr, display);
        qvp::DeleteObject(display);
        EXPECT_FALSE(p.snapping());
        p.SetColor(QV_RGB(100, 100, 110));
        EXPECT_EQ(p.GetColor(), QV_RGB(100, 100, 110));
        EXPECT_EQ(p.PickerRecord().palette, nullptr);
        // Context help adds the lowest bit to the flags, so 0x1FFFE becomes 0x1FFFF and the other
        // bits stay.
        p.SetContextHelp(true);
        EXPECT_EQ(p.PickerRecord().flags, 0x1FFFFu);
        const qvp::HPALETTE empty = nullptr;
        p.SetPalettes(empty, empty);
        EXPECT_FALSE(p.snapping());
    });
    s.click(qvp::IDOK);
    ASSERT_TRUE(qa::Run(s, [&] { host.DoModal(); }));
}

// The script clicks the picker twice: first with the host answering 1, then with 0 after the
// kernel has been shut down. The notes tell the two outcomes apart.
TEST(ColorPickerCtrl, AVetoedPressOpensNothingAndAFailedPickerFallsBackToTheSystemDialog)
{
    qvdk_shutdown();  // the picker refuses to start without the kernel: the fallback shows
    PickerHost host;
    host.press_answer = 1;
    qa::Script s;
    s.inspect([&] { host.picker.SetColor(QV_RGB(1, 2, 3)); });
    s.click(kPickerId);
    s.inspect([&] {
        // A single drop-down note shows that the vetoed press went no further: no colour change
        // followed it.
        ASSERT_EQ(host.notes.size(), 1u);
        EXPECT_EQ(host.notes[0].code, CQVBitmapButton::kNotifyDropDown);
        // From here on a press is allowed. The notes are emptied so that the next count covers the
        // second click alone.
        host.press_answer = 0;
        host.notes.clear();
    });
    qa::Answer colour;
    colour.code = qvp::IDOK;
    colour.colour = QV_RGB(10, 200, 30);
    // The answer is queued before the click, because the dialog is modal and the click does not
    // finish until it has been answered.
    s.answer("colour", colour);
    s.click(kPickerId);
    s.inspect([&] {
        // The press notification comes first, so the colour change is the second note.
        ASSERT_EQ(host.notes.size(), 2u);
        EXPECT_EQ(host.notes[1].code, CQVColorPickerCtrl::kNotifyColorChanged);
        EXPECT_EQ(host.notes[1].color, QV_RGB(10, 200, 30));
        EXPECT_EQ(host.picker.GetColor(), QV_RGB(10, 200, 30));
        EXPECT_EQ(host.picker.last_view(), -1);  // only the picker's OK is remembered
        // The swatch: a shadow frame filled with the colour.
        const qvp::RECT r = host.picker.swatch();
        // Paints any pending area at once, so that GetPixel below reads the new colour and not an
        // earlier one.
        qvp::UpdateWindow(host.picker.hwnd());
        qvp::HDC dc = qvp::GetDC(host.picker.hwnd());
        // The middle of the swatch is sampled to stay clear of the frame around it.
        EXPECT_EQ(qvp::GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2), qvp::RGB(10, 200, 30));
        qvp::ReleaseDC(host.picker.hwnd(), dc);
    });
    s.click(qvp::IDOK);
    // The result is checked with EXPECT so that a failed run still reaches qvdk_init below, which
    // later tests in the same process rely on.
    const qa::RunResult run = qa::Run(s, [&] { host.DoModal(); });
    EXPECT_TRUE(run) << run.message();
    qvdk_init();
}

}  // namespace
}  // namespace qvdlg::test
