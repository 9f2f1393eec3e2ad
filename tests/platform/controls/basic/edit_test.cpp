// The single-line edit: typing, selection by keys and mouse, clipboard, limit, read-only,
// scrolling, positions and the caret timer.
#include "platform/controls/basic/basic_control_fixture.h"
#include "platform/controls/basic/edit_control.h"
#include "platform/controls/basic/edit_text.h"

namespace {

using namespace qvp;
using namespace qvp::testing;
namespace hl = qvp::headless;

// Adds one focused, empty edit to the host. Type and Key handle all pending messages before
// returning, so a test can check the text straight after them.
class EditControlTest : public BasicControlTest {
protected:
    void SetUp() override
    {
        BasicControlTest::SetUp();
        edit = Make(kEditClass, "", ES_AUTOHSCROLL | WS_TABSTOP, 5, {10, 10, 150, 32}, WS_EX_CLIENTEDGE);
        SetFocus(edit);
        // Setting the focus has already sent a notification. Clearing the list lets each test
        // count from zero.
        hostObject.notifications.clear();
    }
    void Type(const char* text)
    {
        hl::Type(text);
        hl::RunUntilIdle();
    }
    void Key(int vk, bool shift = false, bool ctrl = false)
    {
        // The modifiers are held down around the key and released in reverse order, so none stays
        // pressed for the next call.
        if (ctrl) hl::KeyDown(VK_CONTROL);
        if (shift) hl::KeyDown(VK_SHIFT);
        hl::Key(vk);
        if (shift) hl::KeyUp(VK_SHIFT);
        if (ctrl) hl::KeyUp(VK_CONTROL);
        hl::RunUntilIdle();
    }
    std::string Text() const { return GetWindowTextString(edit); }
    std::pair<DWORD, DWORD> Sel() const
    {
        DWORD s = 0, e = 0;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return {s, e};
    }
    HWND edit = nullptr;
};

TEST_F(EditControlTest, TypingEditsAtTheCaretAndNotifiesEachChange)
{
    Type("Hello");
    EXPECT_EQ(Text(), "Hello");
    // One EN_CHANGE for each typed character, not one for the whole word.
    EXPECT_EQ(hostObject.Count(EN_CHANGE), 5);
    // Two steps left put the caret at 3. Backspace removes the first "l", giving "Helo" with the
    // caret at 2, and "L" goes in there: "HeLlo".
    Key(VK_LEFT);
    Key(VK_LEFT);
    Key(VK_BACK);
    Type("L");
    EXPECT_EQ(Text(), "HeLlo");
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Text(), "eLlo");
    Key(VK_END);
    Key(VK_LEFT, true);
    Key(VK_LEFT, true);
    // From the end at 4, two steps with Shift select 2 to 4, the "lo" of "eLlo". Typing X replaces
    // both letters, which gives "eLX".
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{2, 4}));
    Type("X");
    EXPECT_EQ(Text(), "eLX");
    Key('A', false, true);
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{0, 3}));
    EXPECT_EQ(Text(), "eLX") << "Ctrl+A selects without typing";
}

TEST_F(EditControlTest, CutCopyPasteGoThroughTheClipboard)
{
    SetWindowText(edit, "alpha beta");
    SendMessage(edit, EM_SETSEL, 6, 10);
    Key('C', false, true);
    EXPECT_EQ(GetClipboardText().value_or(""), "beta");
    // An empty selection at 0 makes the paste an insertion at the front, without replacing
    // anything.
    SendMessage(edit, EM_SETSEL, 0, 0);
    Key('V', false, true);
    EXPECT_EQ(Text(), "betaalpha beta");
    SendMessage(edit, EM_SETSEL, 0, 4);
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(Text(), "alpha beta");
    SetClipboardText("one\r\ntwo");
    SendMessage(edit, EM_SETSEL, -1, -1);
    // Places the caret after the tenth and last character of "alpha beta", so the paste is
    // appended.
    SendMessage(edit, EM_SETSEL, 10, 10);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), "alpha betaone") << "a single line keeps the first line of the clipboard";
    // A paste is undone as one step, which removes all of "one".
    EXPECT_TRUE(SendMessage(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(), "alpha beta");
}

TEST_F(EditControlTest, TextIsCutToTheLimitAndReadOnlyRefusesEdits)
{
    SendMessage(edit, EM_LIMITTEXT, 4, 0);
    Type("123456");
    EXPECT_EQ(Text(), "1234");
    // The limit of 4 refuses "5" and "6", and each refused character has to be reported.
    EXPECT_GE(hostObject.Count(EN_MAXTEXT), 2);
    SetWindowText(edit, "abcdefgh");
    EXPECT_EQ(Text(), "abcd") << "text longer than the limit is cut to it";
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 4);

    SendMessage(edit, EM_SETREADONLY, TRUE, 0);
    // Beeps recorded earlier, perhaps while the limit refused characters, must not enter the count
    // below.
    ClearRecordedBeeps();
    // From 0 to -1 selects the whole text, so an edit that got through would plainly change or
    // empty it.
    SendMessage(edit, EM_SETSEL, 0, -1);
    Type("z");
    Key(VK_BACK);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), "abcd");
    // One beep for each refused edit: the typed letter, Backspace and the paste.
    EXPECT_EQ(RecordedBeeps().size(), 3u);
    Key('C', false, true);  // copying is still allowed
    EXPECT_EQ(GetClipboardText().value_or(""), "abcd");
}

TEST_F(EditControlTest, MousePlacesTheCaretAndDragsASelection)
{
    SetWindowText(edit, "0123456789");
    const LRESULT p3 = SendMessage(edit, EM_POSFROMCHAR, 3, 0);
    const LRESULT p7 = SendMessage(edit, EM_POSFROMCHAR, 7, 0);
    ASSERT_NE(p3, -1);
    // The position comes packed, with x in the low 16 bits. It is read as signed because text
    // scrolled to the left has a negative x.
    POINT a{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(p3))), 8};
    POINT b{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(p7))), 8};
    EXPECT_EQ(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(a.x, a.y)) & 0xFFFF, 3);
    // The text has 10 characters, so 11 lies beyond its end and has no position.
    EXPECT_EQ(SendMessage(edit, EM_POSFROMCHAR, 11, 0), -1);
    ClientToScreen(edit, &a);
    ClientToScreen(edit, &b);
    hl::MouseDown(MouseButton::Left, a);
    hl::MouseMove(b);
    hl::MouseUp(MouseButton::Left, b);
    hl::RunUntilIdle();
    EXPECT_EQ(Sel(), (std::pair<DWORD, DWORD>{3, 7}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditControlTest, LongTextScrollsTheCaretIntoViewAndMarginsMoveTheText)
{
    const LRESULT start = SendMessage(edit, EM_POSFROMCHAR, 0, 0);
    // The new left margin of 6 moves the text by only 5, because the text started with a margin of
    // 1.
    SendMessage(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(6, 6));
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(SendMessage(edit, EM_POSFROMCHAR, 0, 0))),
              LOWORD(static_cast<uintptr_t>(start)) + 5);
    Type("the quick brown fox jumps over the lazy dog again and again");
    RECT rc{};
    GetClientRect(edit, &rc);
    // The text has 59 characters, so index 58 is the last one. Its position is used to show that
    // the end of the text is in view.
    const int caretX = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(SendMessage(edit, EM_POSFROMCHAR, 58, 0))));
    EXPECT_GT(caretX, 0);
    EXPECT_LE(caretX, rc.right);
    EXPECT_LT(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(SendMessage(edit, EM_POSFROMCHAR, 0, 0)))), 0)
        << "the start has scrolled out on the left";

    // Without ES_AUTOHSCROLL the text stops where the window ends.
    HWND fixed = Make(kEditClass, "", 0, 6, {10, 50, 60, 72}, WS_EX_CLIENTEDGE);
    SetFocus(fixed);
    Type("wwwwwwwwwwwwwwwwwwww");
    // How many letters fit depends on the font, so the test only asks that some were taken and
    // some refused.
    EXPECT_LT(GetWindowTextLength(fixed), 20);
    EXPECT_GT(GetWindowTextLength(fixed), 0);
}

TEST_F(EditControlTest, FocusNotificationsAndTheBlinkingCaret)
{
    // The caret's on and off state cannot be asked for by message, so the test reaches the control
    // object behind the window.
    auto* object = dynamic_cast<EditControl*>(GetWindowObject(edit));
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->caretShown());
    // Moves the platform's clock on by one blink period instead of waiting. Each period flips the
    // caret, and losing the focus hides it.
    hl::AdvanceClock(EditControl::kCaretBlinkMs);
    EXPECT_FALSE(object->caretShown());
    hl::AdvanceClock(EditControl::kCaretBlinkMs);
    EXPECT_TRUE(object->caretShown());
    SetFocus(host);
    EXPECT_FALSE(object->caretShown());
    SetFocus(edit);
    // One each, since SetUp cleared what the first SetFocus had sent.
    EXPECT_EQ(hostObject.Count(EN_KILLFOCUS), 1);
    EXPECT_EQ(hostObject.Count(EN_SETFOCUS), 1);
}

TEST(EditText, SelectionAndLimitRules)
{
    EditText t;
    t.SetLimit(8);
    // The text is cut at the line break. "é" takes two bytes in UTF-8 but counts as one character,
    // so the length is 5 and not 6.
    t.SetUtf8("héllo\nworld");
    EXPECT_EQ(t.Utf8(), "héllo") << "one line, counted in characters";
    EXPECT_EQ(t.length(), 5u);
    struct Case {
        long start, end;
        size_t selStart, selEnd;
    };
    // Reversed ends are swapped, an end of -1 means the end of the text, and 99 is cut back to the
    // length of 5. A start of -1 leaves nothing selected, here with both ends at 5.
    const Case cases[] = {{1, 3, 1, 3}, {3, 1, 1, 3}, {0, -1, 0, 5}, {2, 99, 2, 5}, {-1, 0, 5, 5}};
    for (const Case& c : cases) {
        t.SetSel(c.start, c.end);
        EXPECT_EQ(t.selStart(), c.selStart) << c.start << "," << c.end;
        EXPECT_EQ(t.selEnd(), c.selEnd) << c.start << "," << c.end;
    }
    t.SetSel(5, 5);
    // Five characters plus six would make 11, but the limit is 8, so only " th" goes in. FALSE
    // reports that something was cut off, not that nothing changed.
    EXPECT_FALSE(t.ReplaceSelection(U" there"));
    EXPECT_EQ(t.Utf8(), "héllo th");
    t.SetSel(0, 1);
    // One character replaces one, so the text stays at the limit of 8 and all of the new text
    // fits.
    EXPECT_TRUE(t.ReplaceSelection(U"H"));
    EXPECT_EQ(t.Utf8(), "Héllo th");
    // In "Héllo th" the second word starts at 6. Both searches find it, going back from the end
    // and forward from the start.
    EXPECT_EQ(t.PreviousWordStart(8), 6u);
    EXPECT_EQ(t.NextWordStart(0), 6u);
}

}  // namespace
