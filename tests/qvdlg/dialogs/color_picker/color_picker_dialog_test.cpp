// The colour picker through its export under the automation driver, as a host calls it:
// record checks, the view and display fallbacks, the image colour list, typed values in
// every display model, the name box, Cancel leaving the record as it was, and the picker
// button remembering the last view and display model.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/menu/menu_api.h"
#include "platform/platform.h"
#include "qvdlg/color/color_picker_ctrl.h"
#include "qvdlg/dialogs/color_picker/color_picker_dialog.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"

namespace {

namespace qa = qvp::automation;

// Drives the colour picker as a host program does: a test fills a record, queues user actions in a
// script, runs the export under it and compares the record that comes back. Controls exist just
// while the dialog is up, so inspect steps copy their state into locals that are checked after the
// run. Later groups go around the export: the view menu is built directly, a small host dialog
// carries the picker button, and a callback records the help request. The export blocks until the
// dialog closes, so a script has to end with a click that closes it.
constexpr uint32_t kAll = 0x1FFFE;
// The four value fields are containers, each with an edit control of its own inside. The fourth is
// used by the CMYK model alone.
constexpr int kCombo = 3307, kNameBox = 3309, kFields[4] = {3312, 3313, 3314, 3315};

class ColorPickerDialog : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no dialog is opened on
    // a kernel that did not start.
    void SetUp() override { ASSERT_EQ(qvdk_init(), 1); }

    // Value initialisation leaves the members not set here, such as the palette and the help
    // callback, at zero or null.
    static QvColorParams Record(QVCOLORREF color, int32_t view, int32_t display, uint32_t flags)
    {
        QvColorParams r{};
        r.size = sizeof r;
        r.color = color;
        r.view = view;
        r.display_model = display;
        r.flags = flags;
        return r;
    }

    // Runs the export under `script` (which should end the dialog).
    int32_t Run(QvColorParams& record, qa::Script& script)
    {
        int32_t rc = 0;
        // The lambda writes rc when the modal export returns. A failed run is reported without
        // stopping the test, and rc then keeps whatever it held, 0 if the export did not return.
        const qa::RunResult run = qa::Run(script, [&] { rc = Q_DlgColor(nullptr, &record); });
        EXPECT_TRUE(run) << run.message();
        return rc;
    }

    // Looks in the dialog that is active at the moment of the call, so it belongs inside inspect
    // steps and not in the code that builds the script.
    static qvp::HWND Item(int id) { return qvp::GetDlgItem(reinterpret_cast<qvp::HWND>(qa::Target::ActiveDialog().find()), id); }

    // Types `value` into value field `field` and leaves it with Tab.
    static void TypeInto(qa::Script& s, int field, int value)
    {
        // The edit has the same id, 1000, in each value field, so the search must be narrowed to
        // the field's container.
        const qa::Target edit = qa::Target(1000).within(qa::Target(field));
        // Going to the end and pressing Backspace five times clears up to five characters, enough
        // for an old value such as 255 or -128. Without this the new digits would be added to the
        // old ones.
        s.click(edit).key(qvp::VK_END);
        for (int i = 0; i < 5; ++i) s.key(qvp::VK_BACK);
        s.typeText(std::to_string(value)).key(qvp::VK_TAB);
    }
};

TEST_F(ColorPickerDialog, BadRecordsAreRefusedAndCancelLeavesTheRecordAlone)
{
    EXPECT_EQ(Q_DlgColor(nullptr, nullptr), QVDLG_ERR_BAD_RECORD);
    QvColorParams wrong = Record(0x123456, 16, 0x800, kAll);
    // Everything but the size is a usable record, so the result can come from the size check
    // alone.
    wrong.size = 31;
    EXPECT_EQ(Q_DlgColor(nullptr, &wrong), QVDLG_ERR_RECORD_SIZE);

    QvColorParams record = Record(0x00336699, 16, 0x1000, kAll);
    const QvColorParams before = record;
    qa::Script s;
    s.wait(50);
    // Command 3343 switches to the RGB view, so the dialog's state differs from the record's view
    // 16 before Cancel. Posting returns at once and lets the dialog handle the command in its own
    // message loop, hence the wait that follows.
    s.inspect([&] { qvp::PostMessage(reinterpret_cast<qvp::HWND>(qa::Target::ActiveDialog().find()), qvp::WM_COMMAND, 3343, 0); });
    s.wait(50).click(qvp::IDCANCEL);
    EXPECT_EQ(Run(record, s), QVDLG_CANCEL);
    // Comparing raw bytes covers all members, including ones this test does not name.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST_F(ColorPickerDialog, HostileFlagsAndPaletteHandlesAreNeverRefusedNorFollowed)
{
    struct Case {
        int32_t view, display;
        uint32_t flags;
        QVHPALETTE palette;
    };
    // Nothing offered at all, every bit set with unknown flag values, a handle that names no
    // palette: the dialog runs, shows what it can and hands back a view and a display model.
    for (const Case c : {Case{0, 0, 0, nullptr}, Case{-1, -1, 0xFFFFFFFF, nullptr},
                         Case{0x7FFFFFFF, 0x20000, 0x1FFFE, reinterpret_cast<QVHPALETTE>(uintptr_t{0x5150})}}) {
        // The top byte 0xFF is not part of a red, green and blue colour. It must come back as
        // zero, while the low byte, red 0x56, may shift by up to two steps.
        QvColorParams record = Record(0xFF123456u, c.view, c.display, c.flags);
        record.palette = c.palette;
        qa::Script s;
        s.wait(50).click(qvp::IDOK);
        EXPECT_EQ(Run(record, s), QVDLG_OK);
        // The three rows ask for views 0, -1 and 0x7FFFFFFF, none of which exists, and end on the
        // hue view with the RGB display model.
        EXPECT_EQ(record.view, 16);
        EXPECT_EQ(record.display_model, 0x800);
        EXPECT_EQ(record.color >> 24, 0u);
        EXPECT_LE(std::abs(static_cast<int>(record.color & 0xFF) - 0x56), 2);
    }
}

TEST_F(ColorPickerDialog, ARequestedViewTheFlagsDoNotOfferFallsBackInOrder)
{
    struct Case {
        int32_t view;
        uint32_t flags;
        int32_t out;
    };
    // 128 (RGB) not offered: the hue view comes first; then RGB, brightness … in that order.
    for (const Case c : {Case{128, 0x10 | 0x20 | 0x800, 16}, Case{999, 0x20 | 0x80 | 0x800, 128},
                         Case{1024, 0x400 | 0x800, 1024}, Case{16, 0x40 | 0x200 | 0x800, 64},
                         Case{-5, 0x100 | 0x800, 256}}) {
        // The RGB display model 0x800 is requested and offered in all rows, so the view is the one
        // thing that can fall back. A view's number is also its flag bit: 999 with 0x20 | 0x80
        // offered gives 128, because RGB comes before brightness.
        QvColorParams record = Record(QV_RGB(10, 120, 200), c.view, 0x800, c.flags);
        qa::Script s;
        s.wait(50).click(qvp::IDOK);
        EXPECT_EQ(Run(record, s), QVDLG_OK);
        EXPECT_EQ(record.view, c.out) << c.view << " with " << std::hex << c.flags;
    }
}

TEST_F(ColorPickerDialog, ASingleDisplayModelLeavesOneComboEntry)
{
    // The record asks for CMY (0x4000) while the flags offer RGB (0x800) alone, so the display
    // model handed back has to change as well.
    QvColorParams record = Record(QV_RGB(200, 30, 30), 16, 0x4000, 0x10 | 0x800);
    // Starting at -1 makes the test fail if the inspect step did not run.
    int count = -1;
    std::string entry;
    qa::Script s;
    s.wait(50).inspect([&] {
        count = static_cast<int>(qvp::SendMessage(Item(kCombo), qvp::CB_GETCOUNT, 0, 0));
        char text[32] = {};
        qvp::SendMessage(Item(kCombo), qvp::CB_GETLBTEXT, 0, reinterpret_cast<qvp::LPARAM>(text));
        entry = text;
    });
    s.click(qvp::IDOK);
    EXPECT_EQ(Run(record, s), QVDLG_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(entry, "RGB");
    EXPECT_EQ(record.display_model, 0x800);
}

TEST_F(ColorPickerDialog, AnImagePaletteReturnsViewMinusOneAndTheSelectedEntry)
{
    // LOGPALETTE already contains one entry, so three more make room for four.
    std::vector<uint8_t> block(sizeof(qvp::LOGPALETTE) + 3 * sizeof(qvp::PALETTEENTRY));
    auto* lp = reinterpret_cast<qvp::LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 4;
    lp->palPalEntry[0] = {0, 0, 0, 0};
    lp->palPalEntry[1] = {250, 0, 0, 0};
    lp->palPalEntry[2] = {0, 250, 0, 0};
    lp->palPalEntry[3] = {0, 0, 250, 0};
    const qvp::HPALETTE palette = qvp::CreatePalette(lp);
    // The nearest entry is 2: its squared distance from (20, 230, 40) is 20² + 20² + 40² = 2400,
    // against 54900 for black.
    QvColorParams record = Record(QV_RGB(20, 230, 40), 16, 0x800, kAll);
    record.palette = reinterpret_cast<QVHPALETTE>(palette);
    // Starts as true, so the check for disabled fields cannot pass by default.
    bool fields_enabled = true;
    qa::Script s;
    s.wait(50).inspect([&] { fields_enabled = qvp::IsWindowEnabled(Item(kFields[0])); });
    s.click(qvp::IDOK);
    EXPECT_EQ(Run(record, s), QVDLG_OK);
    // With a palette in the record the picker shows a colour list instead of a view, and -1 tells
    // the host so.
    EXPECT_EQ(record.view, -1);
    EXPECT_EQ(record.color, QV_RGB(0, 250, 0));  // the entry nearest the initial colour
    EXPECT_FALSE(fields_enabled);
    // The palette still belongs to the caller after the dialog, so it is freed here, once the
    // record has been checked.
    qvp::DeleteObject(palette);
}

TEST_F(ColorPickerDialog, TypedValuesInEveryDisplayModelReachTheColour)
{
    struct Case {
        int32_t display;
        std::array<int, 4> typed;
        int32_t view;
    };
    // Computes the wanted colour with the kernel's own conversions, so the test checks the path
    // from typed text to record and not the colour formulas. The leading 0 in the initialisers
    // fills the member ahead of the channels.
    auto expected = [](const Case& c) {
        QvdkRGB rgb{};
        switch (c.display) {
        case 0x800: rgb = {0, c.typed[0], c.typed[1], c.typed[2]}; break;
        case 0x4000: { QvdkCMY v{0, c.typed[0], c.typed[1], c.typed[2]}; qvdk_cmy_to_rgb(&v, &rgb); break; }
        case 0x8000: { QvdkCMYK v{0, c.typed[0], c.typed[1], c.typed[2], c.typed[3]}; qvdk_cmyk_to_rgb(&v, &rgb); break; }
        case 0x1000: { QvdkHSB v{0, c.typed[0], c.typed[1], c.typed[2]}; qvdk_hsb_to_rgb(&v, &rgb); break; }
        case 0x2000: { QvdkHLS v{0, c.typed[0], c.typed[1], c.typed[2]}; qvdk_hls_to_rgb(&v, &rgb); break; }
        // Lab needs its own casts: a and b are signed, as in the row 60, -30, 40, while L is
        // unsigned.
        default: {
            QvdkLab v{};
            v.L = static_cast<uint8_t>(c.typed[0]);
            v.a = static_cast<int8_t>(c.typed[1]);
            v.b = static_cast<int8_t>(c.typed[2]);
            qvdk_lab_to_rgb(&v, &rgb);
        }
        }
        return qvdk_pack_record(&rgb);
    };
    // Each through the view of its own model where there is one, else the RGB view.
    for (const Case c : {Case{0x800, {200, 100, 50, 0}, 128}, Case{0x4000, {30, 140, 220, 0}, 256},
                         Case{0x8000, {10, 60, 90, 20}, 512}, Case{0x1000, {210, 70, 80, 0}, 16},
                         Case{0x2000, {120, 40, 60, 0}, 128}, Case{0x10000, {60, -30, 40, 0}, 1024}}) {
        QvColorParams record = Record(QV_RGB(128, 128, 128), c.view, c.display, kAll);
        qa::Script s;
        s.wait(50);
        // CMYK has a fourth value to type; the other models use three fields. TypeInto leaves a
        // field with Tab before the next one is filled.
        for (int i = 0; i < (c.display == 0x8000 ? 4 : 3); ++i) TypeInto(s, kFields[i], c.typed[static_cast<size_t>(i)]);
        s.wait(50).click(qvp::IDOK);
        EXPECT_EQ(Run(record, s), QVDLG_OK);
        const QVCOLORREF want = expected(c);
        // The channels are compared one by one with a margin of two, since the colour may be
        // rounded on its way through the view and the display model. Comparing the packed numbers
        // would turn a small difference in blue into a huge one.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((record.color >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 2)
                << std::hex << c.display << " channel " << shift;
        EXPECT_EQ(record.display_model, c.display);
    }
}

TEST_F(ColorPickerDialog, OutOfRangeTypedValuesAreClampedOnLeavingTheField)
{
    // The RGB view is combined with the HSB fields, so the typed numbers are in a different model
    // from the one the view shows.
    QvColorParams record = Record(QV_RGB(0, 0, 0), 128, 0x1000, kAll);
    qa::Script s;
    s.wait(50);
    TypeInto(s, kFields[0], 999);  // hue beyond its maximum
    TypeInto(s, kFields[1], 100);
    TypeInto(s, kFields[2], 100);
    s.wait(50).click(qvp::IDOK);
    EXPECT_EQ(Run(record, s), QVDLG_OK);
    // The typed hue 999 is expected to count as 360. The comparison below is exact, with no
    // rounding margin.
    QvdkHSB hsb{0, 360, 100, 100};
    QvdkRGB rgb{};
    qvdk_hsb_to_rgb(&hsb, &rgb);
    EXPECT_EQ(record.color, qvdk_pack_record(&rgb));
}

TEST_F(ColorPickerDialog, TheNameBoxShowsTheKernelsNameOrNothing)
{
    struct Case {
        QVCOLORREF color;
        bool named;
    };
    // One row has a name in the kernel and the other has none. The test checks this against the
    // kernel as well as the box, so a changed name table shows up as a wrong row and not as a
    // dialog error.
    for (const Case c : {Case{QV_RGB(255, 0, 0), true}, Case{QV_RGB(13, 97, 151), false}}) {
        QvColorParams record = Record(c.color, 128, 0x800, kAll);
        std::string shown;
        qa::Script s;
        s.wait(50).inspect([&] {
            char text[128] = {};
            qvp::GetWindowText(Item(kNameBox), text, sizeof text);
            shown = text;
        });
        s.click(qvp::IDOK);
        EXPECT_EQ(Run(record, s), QVDLG_OK);
        // A length above zero means that the kernel knows a name for exactly this colour.
        const int32_t length = qvdk_get_color_name_length(c.color);
        EXPECT_EQ(length > 0, c.named);
        EXPECT_EQ(shown.empty(), !c.named) << shown;
    }
}

TEST_F(ColorPickerDialog, EveryViewIsShownAfterAScriptedPick)
{
    // The two arrays run in parallel, and the view's child window is 5000 plus the same index. The
    // flags are not in ascending order: index 4 is 512 and index 5 is 256, so sorting one array
    // alone would break the pairing.
    const int commands[7] = {3340, 3341, 3342, 3343, 3344, 3345, 3346};
    const int32_t flags[7] = {16, 32, 64, 128, 512, 256, 1024};
    for (int i = 0; i < 7; ++i) {
        QvColorParams record = Record(QV_RGB(40, 160, 90), 16, 0x1000, kAll);
        qa::Script s;
        // The loop index is captured by value, because the step runs later, inside Run.
        s.wait(50).inspect([&, i] {
            qvp::PostMessage(reinterpret_cast<qvp::HWND>(qa::Target::ActiveDialog().find()), qvp::WM_COMMAND,
                             static_cast<qvp::WPARAM>(commands[i]), 0);
        });
        // The wait lets the posted command switch the view first. The click addresses the new
        // view's window and would otherwise find it hidden.
        s.wait(50).click(qa::Target(5000 + i).at(60, 60));
        s.wait(50).snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "color_picker_view" + std::to_string(i) + ".png");
        s.click(qvp::IDOK);
        EXPECT_EQ(Run(record, s), QVDLG_OK);
        EXPECT_EQ(record.view, flags[i]);
        // A pick that lands on the starting colour would fail here, so the start colour and the
        // point (60, 60) have to be chosen together.
        EXPECT_NE(record.color, QV_RGB(40, 160, 90)) << "the pick at (60, 60) changed the colour";
    }
}

}  // namespace

// ---- The view menu and the picker button, with the library's classes ----


namespace {

TEST(ColorPickerViewMenu, OnlyTheOfferedViewsWithTheirSeparatorRule)
{
    struct Case {
        uint32_t flags;
        int kind;
        std::vector<unsigned> ids;  // 0 for the separator
    };
    // The separator stands between the hue view and the items after it. It is absent when hue is
    // the sole view (0x10) and when hue is not offered (0x20 | 0x400).
    for (const Case& c : {Case{0x7F0, 4, {3319, 0, 3320, 3321, 3322, 3324, 3323, 3325}},
                          Case{0x10, 1, {3319}},
                          Case{0x20 | 0x400, 2, {3320, 3325}},
                          Case{0x10 | 0x80, 4, {3319, 0, 3322}}}) {
        // The result is a menu whose first submenu holds the view items, as a context menu
        // resource is laid out.
        qvp::HMENU menu = qvdlg::MakeViewMenu(c.flags, c.kind);
        ASSERT_NE(menu, nullptr);
        qvp::HMENU popup = qvp::GetSubMenu(menu, 0);
        std::vector<unsigned> ids;
        for (int i = 0; i < qvp::GetMenuItemCount(popup); ++i) {
            // GetMenuItemID gives 0 for a separator, which is how the expected lists mark it.
            const unsigned id = qvp::GetMenuItemID(popup, i);
            ids.push_back(id);
        }
        EXPECT_EQ(ids, c.ids) << std::hex << c.flags;
        // Kind 4 is the RGB view, 1 the hue view and 2 the brightness view, the three kinds that
        // the table uses.
        const unsigned checked = static_cast<unsigned>(c.kind == 4 ? 3322 : c.kind == 1 ? 3319 : 3320);
        EXPECT_TRUE(qvp::GetMenuState(popup, checked, qvp::MF_BYCOMMAND) & qvp::MF_CHECKED);
        EXPECT_EQ(qvp::GetMenuStringValue(popup, checked, qvp::MF_BYCOMMAND),
                  checked == 3322 ? "&RGB" : checked == 3319 ? "HSB, &Hue Based" : "HSB, &Brightness Based");
        // Destroying the menu also destroys its submenu, so popup must not be used or freed after
        // this.
        qvp::DestroyMenu(menu);
    }
}

constexpr int kPickerId = 700;
constexpr qvp::DialogItemTemplate kHostItems[] = {
    {"Button", "", kPickerId, 10, 10, 40, 16, qvp::BS_PUSHBUTTON | qvp::WS_VISIBLE},
    {"Button", "Done", 3, 60, 10, 40, 14, qvp::BS_PUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
};
constexpr qvp::DialogTemplate kHostTemplate{1, "Picker host", qvp::DS_MODALFRAME | qvp::WS_POPUP | qvp::WS_CAPTION | qvp::DS_SETFONT,
                                            0, 0, 0, 110, 40, "MS Sans Serif", 8, kHostItems};

// Smallest dialog that can carry the picker button. The data exchange ties the member to the
// button's window, notifications from it are counted, and the button with id 3 ends the dialog so
// that a script can close it.
class PickerButtonHost : public qvp::fw::Dialog {
public:
    PickerButtonHost() { SetTemplate(&kHostTemplate); }
    qvdlg::CQVColorPickerCtrl picker;
    int color_notes = 0;

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override { qvp::fw::ExchangeControl(dx, kPickerId, picker); }
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override
    {
        // The low word of wp is the control id; the high word, the notification code, is ignored.
        if (qvp::LOWORD(wp) == 3) {
            EndDialog(1);
            return true;
        }
        return qvp::fw::Dialog::OnCommand(wp, lp);
    }
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override
    {
        const auto* hdr = reinterpret_cast<const qvp::NMHDR*>(lp);
        if (hdr && hdr->code == qvdlg::CQVColorPickerCtrl::kNotifyColorChanged) ++color_notes;
        *result = 0;
        // Notifications from the picker button stop here, whatever their code. The rest goes to
        // the base class, which may overwrite the result set above.
        return hdr && static_cast<int>(hdr->idFrom) == kPickerId ? true : qvp::fw::Dialog::OnNotify(wp, lp, result);
    }
};

TEST(ColorPickerButton, OpensThePickerAgainOnTheViewAndDisplayModelLastUsed)
{
    // This test uses no fixture, so it starts the kernel itself.
    ASSERT_EQ(qvdk_init(), 1);
    PickerButtonHost host;
    qa::Script s;
    // Set from within the script, when the host dialog is up and the button has its window.
    s.inspect([&] { host.picker.SetColor(QV_RGB(30, 60, 90)); });
    s.click(kPickerId).wait(50);  // the picker opens
    qa::Answer rgb, cmyk;
    rgb.code = 3322;
    cmyk.code = 3337;
    // The answer is queued before the click that opens the menu, so that it is ready when the menu
    // asks for a choice.
    s.answer("menu", rgb).click(3308).wait(50);                           // the view menu: RGB
    s.answer("menu", cmyk).rightClick(qa::Target(3318).at(2, 2)).wait(50);  // the context menu: CMYK
    s.click(qvp::IDOK).wait(50);
    s.inspect([&] {
        EXPECT_EQ(host.picker.last_view(), 128);
        EXPECT_EQ(host.picker.last_display(), 0x8000);
        EXPECT_EQ(host.picker.PickerRecord().view, 128);
        EXPECT_EQ(host.picker.PickerRecord().display_model, 0x8000);
        // Accepting the picker notifies the host once, even though the script changed just the
        // view and the display model.
        EXPECT_EQ(host.color_notes, 1);
        // Red was set to 30 and may move by up to two steps in the conversions between the models.
        EXPECT_NEAR(static_cast<int>(host.picker.GetColor() & 0xFF), 30, 2);
    });
    // Opened again: it starts on the RGB view with the CMYK fields (the fourth enabled).
    s.click(kPickerId).wait(50);
    // Child 5003 is the RGB view and 5000 the hue view. A picker that forgot its last state would
    // not show this pair.
    s.inspect([&] {
        const qvp::HWND dialog = reinterpret_cast<qvp::HWND>(qa::Target::ActiveDialog().find());
        EXPECT_TRUE(qvp::IsWindowVisible(qvp::GetDlgItem(dialog, 5003)));
        EXPECT_FALSE(qvp::IsWindowVisible(qvp::GetDlgItem(dialog, 5000)));
        EXPECT_TRUE(qvp::IsWindowEnabled(qvp::GetDlgItem(dialog, 3315)));
    });
    // Two dialogs are open here: Cancel closes the picker, then button 3 closes its host and lets
    // DoModal return.
    s.click(qvp::IDCANCEL).wait(50).click(3);
    const qa::RunResult run = qa::Run(s, [&] { host.DoModal(); });
    EXPECT_TRUE(run) << run.message();
}

}  // namespace

namespace {

// Collects the callback's arguments in call order, so the test can check the number of calls as
// well as their values.
struct HelpCalls {
    std::vector<std::pair<int32_t, int32_t>> calls;
};
// The host's data pointer comes back untyped and is cast to HelpCalls, so help_data must point to
// one that outlives the dialog.
int32_t RecordHelp(int32_t help_id, int32_t control_id, void* data)
{
    static_cast<HelpCalls*>(data)->calls.push_back({help_id, control_id});
    return 1;
}

TEST(ColorPickerHelp, TheHelpButtonCallsTheHostWith54AndMinusOne)
{
    ASSERT_EQ(qvdk_init(), 1);
    HelpCalls help;
    QvColorParams record{};
    record.size = sizeof record;
    record.view = 16;
    record.display_model = 0x800;
    record.flags = 0x1FFFE;
    record.help = RecordHelp;
    record.help_data = &help;
    bool help_visible = false;
    qa::Script s;
    s.wait(50).inspect([&] {
        const auto dialog = reinterpret_cast<qvp::HWND>(qa::Target::ActiveDialog().find());
        help_visible = qvp::IsWindowVisible(qvp::GetDlgItem(dialog, 9));
    });
    // Help must not close the dialog: the Cancel click still needs it open, and the result is
    // checked to be a cancel.
    s.click(9).wait(20).click(qvp::IDCANCEL);
    int32_t rc = 0;
    const qa::RunResult run = qa::Run(s, [&] { rc = Q_DlgColor(nullptr, &record); });
    EXPECT_TRUE(run) << run.message();
    EXPECT_EQ(rc, QVDLG_CANCEL);
    EXPECT_TRUE(help_visible);
    // Fatal on purpose, because the next line reads the first element.
    ASSERT_EQ(help.calls.size(), 1u);
    EXPECT_EQ(help.calls[0], (std::pair<int32_t, int32_t>{54, -1}));
}

}  // namespace
