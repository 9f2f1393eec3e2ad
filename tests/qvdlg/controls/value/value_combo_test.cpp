/*
 * Exercises CQVValueCombo, an edit box and a spin button working as one number field, through
 * scripted typing, clicks and focus changes. Typed text is taken over and reported only while it
 * is a number within the range; text outside it stays visible until the focus leaves, when it is
 * clamped and written back. The tests compare the host dialog's recorded notifications with the
 * expected order, so SelectAllInComboEdit clears that record before typing starts. Others check
 * the text limit, the layout, the flags and changes of range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "qvdlg/controls/value/value_fixture.h"

namespace {

using namespace qvdlg;
using namespace qvdlg::testing;

// Puts the focus into the combo's edit box, selects its whole text and forgets what the
// dialog's initial focus moves sent.
void SelectAllInComboEdit(HostDialog& d)
{
    // Comes before the clearing, because the focus change itself can send notifications.
    qvp::SetFocus(d.combo.edit().hwnd());
    d.notes.clear();
    // From 0 to -1 selects the whole text, so the next key replaces it.
    d.combo.edit().SendMessage(qvp::EM_SETSEL, 0, -1);
}

// Builds an expected list from pairs of code and value, in order. The time is filled with 0, as
// these comparisons are about codes and values.
std::vector<Notification> Notes(std::initializer_list<std::pair<qvp::UINT, int>> list)
{
    std::vector<Notification> out;
    for (auto [code, value] : list) out.push_back({code, value, 0});
    return out;
}

TEST(ValueComboLimits, TextLimitFollowsTheLargerBoundAndTheSign)
{
    struct Case {
        int minimum, maximum, limit;
    };
    // The limit is the digit count of the bound with the larger magnitude plus one, and one more
    // if the minimum is negative. 10..500 gives 3 + 1 = 4, -1000..5 gives 4 + 1 + 1 = 6, and
    // INT_MIN gives 10 + 1 + 1 = 12. The spare character lets a number just past the range be
    // typed and then clamped.
    const Case cases[] = {
        {10, 500, 4}, {-100, 100, 5}, {0, 255, 4}, {0, 0, 2}, {-5, 3, 3}, {-1000, 5, 6}, {-5, 1000, 6}, {INT_MIN, 0, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQVValueCombo::TextLimit(c.minimum, c.maximum), c.limit) << c.minimum << ".." << c.maximum;
}

TEST(ValueCombo, AttachmentLaysOutEditAndSpinOverThePlaceholder)
{
    HostDialog d(10, 500, 100);
    qa::Script s;
    s.inspect([&] {
        const qvp::RECT box = qa::Rect(qa::Target::Id(kComboId));
        const qvp::RECT edit = qa::Rect(ComboEdit()), spin = qa::Rect(ComboSpin());
        EXPECT_EQ(edit.left, box.left);
        // Here the two children touch, unlike in a combo made with Create, which keeps one pixel
        // between them.
        EXPECT_EQ(edit.right, spin.left);
        EXPECT_EQ(spin.right, box.right - 1);
        EXPECT_EQ(spin.bottom - spin.top, box.bottom - box.top);
        EXPECT_EQ(spin.right - spin.left, DialogUnitsToPixelsX(10) + 1 - 1);  // the last column is left free
        EXPECT_EQ(qa::Text(ComboEdit()), "100");
        EXPECT_EQ(d.combo.edit().SendMessage(qvp::EM_GETLIMITTEXT), 4);
        // This style lets the dialog's keyboard navigation go into the combo and reach the
        // children inside it.
        EXPECT_TRUE(qvp::GetWindowLong(d.combo.hwnd(), qvp::GWL_EXSTYLE) & qvp::WS_EX_CONTROLPARENT);
        EXPECT_TRUE(qa::IsVisible(qa::Target::Id(kComboId)));
        EXPECT_EQ(d.combo.spin().dragMode(), 1);
        EXPECT_EQ(d.combo.currentValue(), 100);
    });
    s.snapshot(qa::Target::ActiveDialog(), "/tmp/qvdlg_value_combo.png");
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
    // Setting up the range and the first value must not look like a change made by the user.
    EXPECT_TRUE(d.ValueChanges().empty());
}

TEST(ValueCombo, TypingAcceptsOnlyInRangeNumbersAndLeavingClamps)
{
    HostDialog d(10, 500, 100);
    qa::Script s;
    s.inspect([&] { SelectAllInComboEdit(d); }).key(qvp::VK_BACK);
    s.typeText("5").inspect([&] {
        EXPECT_TRUE(d.notes.empty()) << "5 lies outside 10..500";
        EXPECT_EQ(d.combo.currentValue(), 100);
    });
    // "50" is the first text inside 10..500, so it alone is reported; the empty box and the "5"
    // before it sent nothing.
    s.typeText("0").inspect([&] { EXPECT_EQ(d.notes, Notes({{1, 50}})); });
    // Backspace leaves "5", which is out of range and not reported. When the focus leaves, the
    // minimum 10 is written and reported as a change, and the 0x21 note follows last.
    s.key(qvp::VK_BACK).click(kOtherId).inspect([&] {
        EXPECT_EQ(qa::Text(ComboEdit()), "10");
        EXPECT_EQ(d.combo.currentValue(), 10);
        EXPECT_EQ(d.notes, Notes({{1, 50}, {1, 10}, {0x21, 10}}));
    });
    // The text limit of 10..500 is four characters; above the maximum clamps down.
    s.inspect([&] { SelectAllInComboEdit(d); }).typeText("98765").inspect([&] {
        EXPECT_EQ(qa::Text(ComboEdit()), "9876");
    });
    s.click(kOtherId).inspect([&] {
        EXPECT_EQ(qa::Text(ComboEdit()), "500");
        EXPECT_EQ(d.combo.currentValue(), 500);
        // Only the last change is compared, since 98 lies inside the range on the way to 9876 and
        // can be reported too.
        EXPECT_EQ(d.ValueChanges().back(), 500);
        EXPECT_EQ(d.notes.back().code, CQVValueCombo::kNotifyEditFinished);
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

// Numbers past the 32-bit limits: the box clamps to the nearer end of the range when the
// focus leaves, never to a wrapped value.
TEST(ValueCombo, NumbersPast32BitsClampToTheNearerEnd)
{
    struct Case {
        int minimum, maximum;
        const char* typed;
        int expect;
    };
    const Case cases[] = {{0, INT32_MAX, "4294967296", INT32_MAX},
                          {0, INT32_MAX, "3000000000", INT32_MAX},
                          {INT32_MIN, 0, "-2147483649", INT32_MIN},
                          {INT32_MIN, -5, "-9999999999", INT32_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts at the maximum, a value that is valid in all four ranges.
        HostDialog d(c.minimum, c.maximum, c.maximum);
        qa::Script s;
        s.inspect([&] { SelectAllInComboEdit(d); }).typeText(c.typed).inspect([&] {
            // The number has to stand in the box unchanged until the focus leaves. The text limits
            // of 11 and 12 characters leave room for these strings.
            EXPECT_EQ(qa::Text(ComboEdit()), c.typed);
        });
        s.click(kOtherId).inspect([&] {
            EXPECT_EQ(qa::Text(ComboEdit()), std::to_string(c.expect));
            EXPECT_EQ(d.combo.currentValue(), c.expect);
            EXPECT_EQ(d.combo.GetValue(), c.expect);
        });
        s.click(qvp::IDCANCEL);
        EXPECT_TRUE(RunHost(d, s));
    }
}

TEST(ValueCombo, MinusSignOnlyWhenTheRangeHasNegatives)
{
    struct Case {
        int minimum, maximum;
        const char* expectText;
        size_t beeps;
    };
    // Over 0..100 the minus is refused with one beep and the 5 still goes in, so the same keys end
    // as 5 and not as -5.
    const Case cases[] = {{-100, 100, "-5", 0}, {0, 100, "5", 1}};
    for (const Case& c : cases) {
        HostDialog d(c.minimum, c.maximum, 0);
        qa::Script s;
        size_t beepsBefore = 0;
        s.inspect([&] {
            SelectAllInComboEdit(d);
            beepsBefore = qa::BeepCount();
        });
        s.typeText("-5").inspect([&] {
            EXPECT_EQ(qa::Text(ComboEdit()), c.expectText);
            EXPECT_EQ(qa::BeepCount() - beepsBefore, c.beeps);
            EXPECT_EQ(d.combo.currentValue(), std::atoi(c.expectText));
        });
        s.click(qvp::IDCANCEL);
        EXPECT_TRUE(RunHost(d, s)) << c.minimum;
    }
}

TEST(ValueCombo, AnEmptyBoxBecomesTheMinimumWhenTheFocusLeaves)
{
    // The range includes 0, so emptying the box is itself reported as a change to 0. In a range
    // such as 10..500 the same key sends nothing.
    HostDialog d(-100, 100, 20);
    qa::Script s;
    s.inspect([&] { SelectAllInComboEdit(d); }).key(qvp::VK_BACK).click(kOtherId);
    s.inspect([&] {
        EXPECT_EQ(qa::Text(ComboEdit()), "-100");
        EXPECT_EQ(d.combo.currentValue(), -100);
        // The empty text reads as 0 (inside the range), then the minimum is written.
        EXPECT_EQ(d.notes, Notes({{1, 0}, {1, -100}, {0x21, -100}}));
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

TEST(ValueCombo, SilentFlagSendsNothing)
{
    HostDialog d(0, 100, 50);
    d.onInit = [](HostDialog& h) { h.combo.SetFlags(CQVValueCombo::kFlagSilent); };
    qa::Script s;
    s.inspect([&] { SelectAllInComboEdit(d); }).typeText("7").click(kOtherId);
    // The step up from the typed 7 to 8 shows that the flag silences only the notifications; both
    // the edit box and the arrow still change the value.
    s.inspect([&](qa::Script& more) { more.click(SpinPart(d.combo.spin(), CQVSpinButton::kFirstArrow)); });
    s.inspect([&] {
        EXPECT_EQ(d.combo.currentValue(), 8);
        EXPECT_TRUE(d.notes.empty());
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

TEST(ValueCombo, ReleaseFlagNotifiesOnceWhenTheSpinIsReleased)
{
    HostDialog d(0, 1000, 0);
    d.onInit = [](HostDialog& h) { h.combo.SetFlags(CQVValueCombo::kFlagNotifyOnRelease); };
    qa::Script s;
    s.inspect([&](qa::Script& more) {
        SelectAllInComboEdit(d);
        const qa::Target up = SpinPart(d.combo.spin(), CQVSpinButton::kFirstArrow);
        // By the timetable checked in the spin tests, 2000 ms is time for 17 steps, comfortably
        // more than the 10 asked for.
        more.press(up).wait(2000).inspect([&] {
            EXPECT_GT(d.combo.currentValue(), 10);
            EXPECT_TRUE(d.notes.empty()) << "nothing while the arrow is held";
        });
        more.release(up).inspect([&] {
            // However many steps were made, the release sends a single note with the final value.
            // The assertion also guards the index below.
            ASSERT_EQ(d.notes.size(), 1u);
            EXPECT_EQ(d.notes[0].code, CQVValueCombo::kNotifyValueChanged);
            EXPECT_EQ(d.notes[0].value, d.combo.currentValue());
            EXPECT_EQ(qa::Text(ComboEdit()), std::to_string(d.combo.currentValue()));
        });
        // A single click steps once and counts as a change at its release.
        more.click(up).inspect([&] {
            ASSERT_EQ(d.notes.size(), 2u);
            EXPECT_EQ(d.notes[1].value, d.notes[0].value + 1);
        });
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

TEST(ValueCombo, CreateMakesAWindowOfTheComboClass)
{
    HostDialog d(0, 10, 0);
    // Built with its range and value before any window exists; Create, called while the dialog
    // initialises, has to carry them over.
    CQVValueCombo created(-5, 5, 3);
    bool ok = false;
    d.onInit = [&](HostDialog& h) { ok = created.Create("never shown", qvp::RECT{10, 60, 90, 80}, h.hwnd(), 600, 0x2); };
    qa::Script s;
    s.inspect([&] {
        ASSERT_TRUE(ok);
        char name[64] = {};
        qvp::GetClassName(created.hwnd(), name, sizeof name);
        EXPECT_STREQ(name, "QVValueComboClass");
        EXPECT_EQ(created.GetFlags(), 0x2u);
        EXPECT_EQ(created.GetValue(), 3);
        const qvp::RECT box = qa::Rect(qa::Target::Id(600));
        const qvp::RECT spin = qa::Rect(qa::Target::Id(CQVValueCombo::kSpinId).within(qa::Target::Id(600)));
        // A combo made with Create uses its full width, whereas one attached to a placeholder
        // leaves the last column free.
        EXPECT_EQ(spin.right, box.right);
        // The range -5..5 has negatives, so the edit box must accept a minus.
        EXPECT_TRUE(created.edit().minusAllowed());
        // Disabling the combo disables both children.
        created.EnableWindow(false);
        EXPECT_FALSE(qvp::IsWindowEnabled(created.edit().hwnd()));
        EXPECT_FALSE(qvp::IsWindowEnabled(created.spin().hwnd()));
        created.EnableWindow(true);
        EXPECT_TRUE(qvp::IsWindowEnabled(created.spin().hwnd()));
        // Resizing keeps the spin at the right edge, one pixel apart from the edit box.
        const int spinWidth = DialogUnitsToPixelsX(CQVValueCombo::kSpinWidthUnits) + 1;
        // The new width of 120 has to go to the edit box alone, because the spin keeps its width
        // and only moves with the right edge.
        qvp::MoveWindow(created.hwnd(), 10, 60, 120, 20, qvp::TRUE);
        const qvp::RECT edit = created.edit().GetWindowRect(), moved = created.spin().GetWindowRect();
        const qvp::RECT combo = created.GetWindowRect();
        EXPECT_EQ(moved.right, combo.right);
        EXPECT_EQ(moved.right - moved.left, spinWidth);
        EXPECT_EQ(edit.right, moved.left - 1);
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

TEST(ValueCombo, SetRangeMovesTheLimitAndTheMinusRule)
{
    HostDialog d(-50, 50, -20);
    qa::Script s;
    s.inspect([&] {
        EXPECT_EQ(qa::Text(ComboEdit()), "-20");
        EXPECT_TRUE(d.combo.edit().minusAllowed());
        d.combo.SetRange(0, 2000);
        // 2000 has four digits and the new range needs no sign, so the limit is 4 + 1 = 5. The old
        // range -50..50 gave 2 + 1 + 1 = 4.
        EXPECT_EQ(d.combo.edit().SendMessage(qvp::EM_GETLIMITTEXT), 5);
        EXPECT_FALSE(d.combo.edit().minusAllowed());
        int lo = 0, hi = 0;
        // The spin keeps a range of its own, which must follow the combo's, or the arrows would
        // stop at the old bounds.
        d.combo.spin().GetRange(lo, hi);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 2000);
    });
    s.click(qvp::IDCANCEL);
    EXPECT_TRUE(RunHost(d, s));
}

}  // namespace
