/*
 * Runs a CQVEditCtrl inside a modal host dialog, feeds it scripted keys, pastes and focus changes,
 * and compares the text, caret, beeps and parent notifications that follow. The tests go through
 * RunEdit, which configures the control while the dialog initialises, then queues selection,
 * action, check and Cancel as script steps. Nothing queued runs until the dialog is up, so the
 * objects the lambdas capture by reference have to live until RunEdit returns. Two table-driven
 * tests cover typing and pasting, whose rules differ.
 */
#include <gtest/gtest.h>

#include "qvdlg/controls/value/value_fixture.h"

namespace {

using namespace qvdlg;
using namespace qvdlg::testing;

qa::Target PlainEdit() { return qa::Target::Id(kEditId); }

// The case tables fill this by position: numeric, decimals, minus, text, selection start,
// selection end. Equal start and end mean a plain caret, so {true, true, false, "1.25", 4, 4} is a
// decimal box with the caret behind the 5.
struct EditSetup {
    bool numeric = true, decimals = false, minus = false;
    const char* text = "";
    int selStart = 0, selEnd = 0;
};

// Runs the host dialog with its CQVEditCtrl prepared as `setup` says (focused, text and
// selection set), performs `act`, then `check`, then cancels.
void RunEdit(const EditSetup& setup, const std::function<void(qa::Script&)>& act, const std::function<void(HostDialog&)>& check)
{
    HostDialog d(0, 10, 0);
    // The modes are set before the text because changing a mode can rewrite text already in the
    // box, as SettingsRewriteTheText shows. The case text must enter a control that already has
    // its final rules.
    d.onInit = [&](HostDialog& h) {
        h.edit.SetNumeric(setup.numeric);
        h.edit.SetDecimalsAllowed(setup.decimals);
        h.edit.SetMinusAllowed(setup.minus);
        h.edit.SetWindowText(setup.text);
    };
    qa::Script s;
    s.inspect([&] {
        qvp::SetFocus(d.edit.hwnd());
        d.edit.SendMessage(qvp::EM_SETSEL, static_cast<qvp::WPARAM>(setup.selStart), setup.selEnd);
    });
    // This only appends steps to the script. They run between the selection step above and the
    // check below.
    act(s);
    s.inspect([&] { check(d); });
    // Ends the modal loop, without which RunHost would not return.
    s.click(qvp::IDCANCEL);
    const qa::RunResult r = RunHost(d, s);
    EXPECT_TRUE(r) << r.message();
}

// Returns the end of the selection, which is the caret position only while nothing is selected, as
// is the case after a keystroke has gone in.
int Caret(HostDialog& d)
{
    qvp::DWORD start = 0, end = 0;
    d.edit.SendMessage(qvp::EM_GETSEL, reinterpret_cast<qvp::WPARAM>(&start), reinterpret_cast<qvp::LPARAM>(&end));
    return static_cast<int>(end);
}

TEST(ValueEditCtrl, KeystrokeRules)
{
    struct Case {
        const char* name;
        EditSetup setup;
        const char* typed;
        const char* expect;
        size_t beeps;
        // Worth checking where a character lands away from the old caret: "-5" with the caret at 0
        // takes "3" behind the sign, giving "-35" and caret 2.
        int caret;  // -1: not checked
    };
    // A refused character leaves the text alone, and the beep count tells a silent drop from a
    // complaint. A selection is removed before the rule applies: in "123" with 1..2 selected, "-"
    // deletes the 2 and goes in front of "13", leaving the caret at 1.
    const Case cases[] = {
        {"third decimal dropped silently", {true, true, false, "1.25", 4, 4}, "3", "1.25", 0, -1},
        {"digit before the point goes in", {true, true, false, "1.25", 1, 1}, "3", "13.25", 0, 2},
        {"second decimal goes in", {true, true, false, "1.2", 3, 3}, "5", "1.25", 0, -1},
        {"decimal over a selection goes in", {true, true, false, "1.25", 3, 4}, "9", "1.29", 0, -1},
        {"point refused without decimals", {true, false, false, "12", 2, 2}, ".", "12", 1, -1},
        {"second point is not refused", {true, true, false, "1.2", 3, 3}, ".", "1.2.", 0, -1},
        {"minus refused without minus", {true, false, false, "5", 1, 1}, "-", "5", 1, -1},
        {"minus goes in front", {true, false, true, "5", 1, 1}, "-", "-5", 0, 1},
        {"minus on a negative beeps", {true, false, true, "-5", 2, 2}, "-", "-5", 1, -1},
        {"minus on zero beeps", {true, false, true, "0", 1, 1}, "-", "0", 1, -1},
        {"minus on empty text", {true, false, true, "", 0, 0}, "-", "-", 0, 1},
        {"minus over a selection moves to the front", {true, false, true, "123", 1, 2}, "-", "-13", 0, 1},
        {"plus removes the minus", {true, false, true, "-5", 2, 2}, "+", "5", 0, -1},
        {"plus without minus beeps", {true, false, true, "5", 1, 1}, "+", "5", 1, -1},
        {"digit in front of the sign", {true, false, true, "-5", 0, 0}, "3", "-35", 0, 2},
        {"letter beeps", {true, true, true, "12", 2, 2}, "x", "12", 1, -1},
        {"plain mode takes anything", {false, false, false, "12", 2, 2}, "x.-", "12x.-", 0, -1},
    };
    for (const Case& c : cases) {
        size_t before = 0;
        RunEdit(
            c.setup,
            [&](qa::Script& s) {
                // Sampled after focus and selection are set, so the difference taken in the check
                // counts only beeps caused by the typed characters.
                s.inspect([&] { before = qa::BeepCount(); });
                s.typeText(c.typed);
            },
            [&](HostDialog& d) {
                EXPECT_EQ(d.edit.GetWindowText(), c.expect) << c.name;
                EXPECT_EQ(qa::BeepCount() - before, c.beeps) << c.name;
                if (c.caret >= 0) {
                    EXPECT_EQ(Caret(d), c.caret) << c.name;
                }
            });
    }
}

TEST(ValueEditCtrl, PasteRules)
{
    struct Case {
        const char* clip;
        EditSetup setup;
        const char* expect;
    };
    // A paste goes in whole or not at all: "--4" leaves the box empty instead of keeping "-4". It
    // is also stricter than typing, since "1.5." is refused here while a typed second point is
    // accepted. A valid paste replaces the selection, so "42" over the "12" of "123" gives "423".
    const Case cases[] = {
        {"42", {true, false, false, "1", 1, 1}, "142"},
        {"-42", {true, false, true, "", 0, 0}, "-42"},
        {"-42", {true, false, false, "", 0, 0}, ""},
        {"--4", {true, false, true, "", 0, 0}, ""},
        {"1.5", {true, true, false, "", 0, 0}, "1.5"},
        {"1.5.", {true, true, false, "", 0, 0}, ""},
        {"1.5", {true, false, false, "", 0, 0}, ""},
        {"abc", {true, true, true, "7", 1, 1}, "7"},
        {"42", {true, false, true, "123", 0, 2}, "423"},
        {"-4", {true, false, true, "123", 0, 2}, "123"},  // over a selection: digits only
        {"abc", {false, false, false, "", 0, 0}, "abc"},
    };
    for (const Case& c : cases) {
        RunEdit(
            c.setup,
            [&](qa::Script& s) {
                s.inspect([&] { qvp::SetClipboardText(c.clip); });
                s.key('V', qa::kCtrl);
            },
            [&](HostDialog& d) { EXPECT_EQ(d.edit.GetWindowText(), c.expect) << c.clip << " over " << c.setup.text; });
    }
    // WM_PASTE follows the same rules.
    RunEdit(
        {true, false, false, "", 0, 0},
        [&](qa::Script& s) {
            // The 9 alone would be valid, but the minus, which is not allowed here, makes the
            // whole paste fail.
            s.inspect([] { qvp::SetClipboardText("9-"); });
            s.inspect([&] { qvp::SendMessage(qa::FindWindow(PlainEdit()), qvp::WM_PASTE, 0, 0); });
        },
        [](HostDialog& d) { EXPECT_EQ(d.edit.GetWindowText(), ""); });
}

TEST(ValueEditCtrl, SettingsRewriteTheText)
{
    // The steps build on each other, so their order matters: dropping decimals cuts -13.25 to -13,
    // then dropping the minus leaves 13. With no minus allowed, -5 is written as its unsigned
    // 32-bit value, 4294967296 - 5 = 4294967291.
    RunEdit(
        {true, true, true, "-13.25", 0, 0}, [](qa::Script&) {},
        [](HostDialog& d) {
            EXPECT_DOUBLE_EQ(d.edit.GetDouble(), -13.25);
            d.edit.SetDecimalsAllowed(false);
            EXPECT_EQ(d.edit.GetWindowText(), "-13");
            d.edit.SetMinusAllowed(false);
            EXPECT_EQ(d.edit.GetWindowText(), "13");
            d.edit.SetInteger(-5);
            EXPECT_EQ(d.edit.GetWindowText(), "4294967291");  // "%u" without the minus sign
            d.edit.SetMinusAllowed(true);
            d.edit.SetInteger(-5);
            EXPECT_EQ(d.edit.GetWindowText(), "-5");
            d.edit.SetNumeric(false);
            EXPECT_EQ(d.edit.GetDouble(), 0.0);
        });
}

TEST(ValueEditCtrl, LosingTheFocusNotifiesTheParentInEveryMode)
{
    for (bool numeric : {true, false}) {
        RunEdit(
            {numeric, false, false, "1", 1, 1}, [](qa::Script& s) { s.click(kOtherId); },
            [&](HostDialog& d) {
                // Stops the check before the index below if no notification came; a second one
                // would fail here too.
                ASSERT_EQ(d.editNotes.size(), 1u) << numeric;
                EXPECT_EQ(d.editNotes[0], CQVEditCtrl::kNotifyKillFocus);
            });
    }
}

}  // namespace
