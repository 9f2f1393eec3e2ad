/*
 * Opens the number entry dialog in both of its forms, types into the combo's edit box and checks
 * the value and result code it leaves behind. Enter does the common round trip: range and value
 * are set before DoModal, the text is replaced by script, a button closes the dialog, and the
 * value is read afterwards. The remaining tests run the dialog themselves to look at fonts, size
 * and the current resource handle while it is open.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "qvdlgkernel/qvdlgkernel.h"

#include "platform/dialog/dialog_manager.h"
#include "platform/resources/resource_module.h"
#include "qvdlg/controls/value/number_entry_dialog.h"
#include "qvdlg/controls/value/value_resources.h"
#include "qvdlg/resources/value_control_resources.h"
#include "qvdlg/controls/value/value_fixture.h"

namespace {

using namespace qvdlg;
namespace qa = qvp::automation;
using Form = CQVNumberEntryDlg::Form;

// The two forms give the value control different ids, so a lookup has to know which form is open.
int PlaceholderOf(Form form) { return form == Form::k13150 ? kNumberEntryValueId : kNumberEntryValueId2; }

// The edit box has the same id in both forms, so it is searched for inside the form's own
// placeholder.
qa::Target EntryEdit(Form form)
{
    return qa::Target::Id(CQVValueCombo::kEditId).within(qa::Target::Id(PlaceholderOf(form)));
}

struct Outcome {
    intptr_t result = 0;
    int value = 0;
};

// Opens the number entry dialog with `minimum`..`maximum` and `value`, replaces the text
// with `typed`, and presses `button`.
Outcome Enter(Form form, int minimum, int maximum, int value, const std::string& typed, int button,
              const std::string& snapshot = "")
{
    CQVNumberEntryDlg dialog(nullptr, form);
    dialog.SetRange(minimum, maximum);
    dialog.SetValue(value);
    qa::Script s;
    s.inspect([&] {
        // The edit window exists only while the dialog runs, which is why it is reached inside a
        // script step and not when the script is built.
        qvp::SetFocus(dialog.combo().edit().hwnd());
        dialog.combo().edit().SendMessage(qvp::EM_SETSEL, 0, -1);
    });
    // With the old text selected, Backspace empties the box. Typing an empty string would press
    // nothing and leave the old number there.
    if (typed.empty()) s.key(qvp::VK_BACK);
    else s.typeText(typed);
    if (!snapshot.empty()) s.snapshot(qa::Target::ActiveDialog(), snapshot);
    s.click(button);
    Outcome out;
    const qa::RunResult r = qa::Run(s, [&] { out.result = dialog.DoModal(); });
    EXPECT_TRUE(r) << r.message();
    // Read after the dialog has closed, so it shows what the button left in the dialog object.
    out.value = dialog.GetValue();
    return out;
}

// The large numbers are chosen so that 32-bit wrapping would show: 4294967296 would become 0, and
// -9999999999 would become -1410065407, which lies inside INT32_MIN..-5 and so would pass a range
// check unnoticed. An empty box ends at the minimum, 5, and not at the 10 set beforehand.
TEST(ValueNumberEntry, OkClampsTheTypedValueToTheRange)
{
    struct Case {
        int minimum, maximum;
        const char* typed;
        int expect;
    };
    // Numbers past the 32-bit limits clamp to the nearer end of the range, never wrap.
    const Case cases[] = {{0, 255, "300", 255},
                          {-10, 10, "-50", -10},
                          {0, 255, "77", 77},
                          {5, 255, "", 5},
                          {0, INT32_MAX, "4294967296", INT32_MAX},
                          {0, INT32_MAX, "3000000000", INT32_MAX},
                          {INT32_MIN, 0, "-2147483649", INT32_MIN},
                          {INT32_MIN, -5, "-9999999999", INT32_MIN}};
    for (Form form : {Form::k13150, Form::k21107}) {
        for (const Case& c : cases) {
            // Only the "300" row expects 255, so one picture is taken, and only for the first
            // form.
            const Outcome o = Enter(form, c.minimum, c.maximum, 10, c.typed, qvp::IDOK,
                                    form == Form::k13150 && c.expect == 255 ? "/tmp/qvdlg_number_entry.png" : "");
            EXPECT_EQ(o.result, qvp::IDOK);
            EXPECT_EQ(o.value, c.expect) << c.typed;
        }
    }
}

// A font the host chose reaches every window of the dialog, the combo's own edit box too.
TEST(ValueNumberEntry, HostFontReachesTheComboEditBox)
{
    ASSERT_EQ(qvdk_init(), 1);
    ASSERT_EQ(qvdk_set_dialog_font(L"DejaVu Sans", 14), 1);
    const auto font = reinterpret_cast<qvp::WPARAM>(qvdk_get_dialog_font());
    ASSERT_NE(font, 0u);
    CQVNumberEntryDlg dialog(nullptr, Form::k13150);
    dialog.SetRange(0, 100);
    qa::Script s;
    s.inspect([&] {
        // Returning TRUE keeps the enumeration going; FALSE would end it after the first child.
        qvp::EnumChildWindows(dialog.hwnd(), [&](qvp::HWND child) -> qvp::BOOL {
            EXPECT_EQ(static_cast<qvp::WPARAM>(qvp::SendMessage(child, qvp::WM_GETFONT, 0, 0)), font)
                << "control " << qvp::GetDlgCtrlID(child);
            return qvp::TRUE;
        });
        EXPECT_EQ(static_cast<qvp::WPARAM>(dialog.combo().edit().SendMessage(qvp::WM_GETFONT, 0, 0)), font);
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(qa::Run(s, [&] { dialog.DoModal(); }));
    qvdk_shutdown();
}

TEST(ValueNumberEntry, CancelKeepsTheValueSetBefore)
{
    // 100 is a valid entry for 0..255, so only the Cancel button can be the reason that 42
    // survives.
    const Outcome o = Enter(Form::k13150, 0, 255, 42, "100", qvp::IDCANCEL);
    EXPECT_EQ(o.result, qvp::IDCANCEL);
    EXPECT_EQ(o.value, 42);
}

TEST(ValueNumberEntry, TemplatesAndTheResourceHandle)
{
    for (Form form : {Form::k13150, Form::k21107}) {
        // The host's module is current; the 21107 form switches to the library's until its
        // initialisation.
        static const qvp::ResourceModule host{"value-test-host"};
        // Registration gets the address of a static object, which stays valid through both turns
        // of the loop.
        const qvp::HINSTANCE before = qvp::RegisterResourceModule(&host);
        // Makes the host's module current for this turn. It is declared before the dialog and so
        // is destroyed after it.
        qvp::ResourceHandleScope hostCurrent(before);
        CQVNumberEntryDlg dialog(nullptr, form);
        if (form == Form::k21107) {
            EXPECT_EQ(qvp::GetResourceHandle(), ValueControlResources());
        }
        dialog.SetRange(0, 100);
        dialog.SetValue(30);
        qa::Script s;
        s.inspect([&] {
            EXPECT_EQ(qvp::GetResourceHandle(), before) << "restored at initialisation";
            EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), "Enter a number");
            EXPECT_EQ(qa::Text(EntryEdit(form)), "30");
            // The expected client size is 115 by 55 dialog units. MapDialogRect converts them with
            // this dialog's font, so the check does not depend on fixed pixel sizes.
            qvp::RECT units{0, 0, 115, 55};
            qvp::MapDialogRect(dialog.hwnd(), &units);
            const qvp::RECT client = dialog.GetClientRect();
            EXPECT_EQ(client.right, units.right);
            EXPECT_EQ(client.bottom, units.bottom);
            dialog.SetValue(60);  // passed on while the combo exists
            EXPECT_EQ(qa::Text(EntryEdit(form)), "60");
            EXPECT_EQ(dialog.GetValue(), 60);
        });
        s.click(qvp::IDOK);
        // OK has to hand back the 60 set while the dialog was open, not the 30 it started with.
        ASSERT_TRUE(qa::Run(s, [&] { EXPECT_EQ(dialog.DoModal(), qvp::IDOK); }));
        EXPECT_EQ(dialog.GetValue(), 60);
        EXPECT_EQ(qvp::GetResourceHandle(), before);
    }
}

}  // namespace
