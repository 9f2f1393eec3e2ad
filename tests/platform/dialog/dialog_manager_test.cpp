// Creation from templates, dialog units, the modal run and its bad inputs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog/dialog_manager.h"
#include "platform/dialog/dialog_window.h"
#include "platform/dialog/mul_div.h"
#include "platform/dialog/sample_templates.h"
#include "platform/controls/basic/basic_controls.h"
#include "platform/platform.h"
#include "platform/resources/resource_module.h"
#include "qvplatform/qvp_automation.h"

namespace {

using namespace qvp;
using namespace qvp::testing;
namespace qa = qvp::automation;

// Shared between a test and LoggingProc: the first three fields are what the procedure saw, the
// last two are orders that a test must set before it creates the dialog.
struct Log {
    std::vector<UINT> messages;
    HWND focusAtInit = nullptr;
    bool itemsAtInit = false;
    intptr_t endWith = 0;      // EndDialog during WM_INITDIALOG when nonzero
    bool placeFocus = false;   // answer FALSE after focusing the value edit
};
// A dialog procedure is a plain function without captures, so it reaches the running test's log
// through this pointer. The fixture sets it in SetUp and clears it in TearDown.
Log* g_log = nullptr;

// Serves the modeless and the modal tests alike. OK and Cancel end the dialog with their own ID,
// so the modal result tells which button was pressed.
intptr_t LoggingProc(HWND h, UINT msg, WPARAM wp, LPARAM)
{
    if (!g_log) return FALSE;
    // Just these two messages are logged, so a test can compare the whole list and its order.
    if (msg == WM_SETFONT || msg == WM_INITDIALOG) g_log->messages.push_back(msg);
    if (msg == WM_INITDIALOG) {
        // Help is the last item of the sample template, so finding it here means that creation in
        // template order has reached the end.
        g_log->itemsAtInit = GetDlgItem(h, IDHELP) != nullptr;
        g_log->focusAtInit = reinterpret_cast<HWND>(wp);
        // Zero stands for "don't end", so a result of 0 can't be asked for through this field.
        if (g_log->endWith) EndDialog(h, g_log->endWith);
        if (g_log->placeFocus) {
            // FALSE tells the dialog manager that the focus is already placed; with TRUE it would
            // move it to the control passed in wParam.
            SetFocus(GetDlgItem(h, kValueEdit));
            return FALSE;
        }
        return TRUE;
    }
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
        EndDialog(h, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

class DialogManager : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    Log log;
};

// Gives an item's rectangle in the dialog's client coordinates, the space in which template
// positions are expressed once they are converted to pixels.
RECT ItemRectInDialog(HWND dialog, int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    // A RECT is laid out as two POINTs, so both corners are mapped in one call; the null source
    // window means screen coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(DialogManager, ItemsAreCreatedInOrderInDialogUnitsOfTheTemplateFont)
{
    HWND d = CreateDialogIndirectParam(nullptr, &kSampleDialog, nullptr, LoggingProc, 0);
    ASSERT_TRUE(d);
    SIZE units{};
    ASSERT_TRUE(GetDialogBaseUnitsForFace("MS Sans Serif", 8, &units));
    EXPECT_GT(units.cx, 3);
    EXPECT_GT(units.cy, 8);

    // The edit sits where MulDiv(x, cx, 4), MulDiv(y, cy, 8) of its template rectangle puts it.
    const RECT edit = ItemRectInDialog(d, kNameEdit);
    EXPECT_EQ(edit.left, MulDiv(50, units.cx, 4));
    EXPECT_EQ(edit.top, MulDiv(7, units.cy, 8));
    // 140 is the template's x of 50 plus its width of 90, and 19 is y 7 plus height 12. With a
    // base width of 6 pixels, for instance, the right edge would be 140 * 6 / 4 = 210.
    EXPECT_EQ(edit.right, MulDiv(140, units.cx, 4));
    EXPECT_EQ(edit.bottom, MulDiv(19, units.cy, 8));
    // 207 × 97 is the size in the sample template. It describes the client area, so the caption
    // and the frame come on top of it.
    RECT mapped{0, 0, 207, 97};
    ASSERT_TRUE(MapDialogRect(d, &mapped));
    RECT client{};
    GetClientRect(d, &client);
    EXPECT_EQ(RectWidth(client), RectWidth(mapped));
    EXPECT_EQ(RectHeight(client), RectHeight(mapped));

    // Font first, then WM_INITDIALOG with every item made and the first tab stop in wParam.
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0], WM_SETFONT);
    EXPECT_EQ(log.messages[1], WM_INITDIALOG);
    EXPECT_TRUE(log.itemsAtInit);
    EXPECT_EQ(log.focusAtInit, GetDlgItem(d, kNameEdit));
    EXPECT_EQ(GetFocus(), GetDlgItem(d, kNameEdit));
    // The items must carry the dialog's own font, since their rectangles were computed from that
    // font's units.
    EXPECT_EQ(SendDlgItemMessage(d, kNameEdit, WM_GETFONT, 0, 0), SendMessage(d, WM_GETFONT, 0, 0));
    DestroyWindow(d);
}

TEST_F(DialogManager, FocusRuleFollowsTheAnswerOfInitDialog)
{
    // Has to be set before creation, because WM_INITDIALOG arrives inside the create call.
    log.placeFocus = true;
    HWND d = CreateDialogIndirectParam(nullptr, &kSampleDialog, nullptr, LoggingProc, 0);
    ASSERT_TRUE(d);
    // By default the focus would be on the name edit, the first tab stop, so finding it here shows
    // that the procedure's choice was kept.
    EXPECT_EQ(GetFocus(), GetDlgItem(d, kValueEdit));
    DestroyWindow(d);
}

TEST_F(DialogManager, HiddenTemplateConversionMatchesTheFaceUnits)
{
    // The 50 × 50 unit rectangle of an empty hidden template, as the library's template 751 is used.
    static constexpr DialogTemplate kUnits{751, "", WS_POPUP, 0, 0, 0, 50, 50, "MS Sans Serif", 8, {}};
    // The module is registered by address and refers to this array, so all three objects are
    // static and outlive the call.
    static constexpr std::array<DialogTemplate, 1> kTemplates{kUnits};
    static const ResourceModule kModule{"dialog-tests-units", kTemplates};
    HINSTANCE module = RegisterResourceModule(&kModule);
    RECT r{0, 0, 50, 50};
    ASSERT_TRUE(MapDialogRectByTemplate(module, 751, &r));
    SIZE units{};
    ASSERT_TRUE(GetDialogBaseUnitsForFace("MS Sans Serif", 8, &units));
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height: with a base of 6 × 13 the corner would be 75, 81.
    EXPECT_EQ(r.right, MulDiv(50, units.cx, 4));
    EXPECT_EQ(r.bottom, MulDiv(50, units.cy, 8));
    RECT missing{0, 0, 50, 50};
    EXPECT_FALSE(MapDialogRectByTemplate(module, 752, &missing));
}

TEST_F(DialogManager, BadTemplatesFailCleanly)
{
    // Failure to create is told by -1. The first call names an ID with no template, the second
    // passes no template at all.
    EXPECT_EQ(DialogBoxParam(nullptr, 999999, nullptr, LoggingProc, 0), -1);
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, nullptr, nullptr, LoggingProc, 0), -1);

    // The first item is valid and the second names an unknown class, so creation breaks off when
    // the dialog is already partly built.
    static const std::array<DialogItemTemplate, 2> kItems{{
        {"Button", "OK", IDOK, 5, 5, 40, 14, WS_VISIBLE | BS_PUSHBUTTON},
        {"NoSuchClass", "", 77, 5, 25, 40, 14, WS_VISIBLE},
    }};
    static const DialogTemplate kBad{1, "Bad", WS_POPUP | WS_CAPTION, 0, 0, 0, 100, 50, "MS Sans Serif", 8, kItems};
    // Top-level windows are counted before and after instead of expecting none, so windows that
    // exist for other reasons don't matter. The lambda can't capture, so the counter travels
    // through the LPARAM.
    int before = 0;
    EnumWindows([](HWND, LPARAM lp) { ++*reinterpret_cast<int*>(lp); return TRUE; }, reinterpret_cast<LPARAM>(&before));
    EXPECT_EQ(CreateDialogIndirectParam(nullptr, &kBad, nullptr, LoggingProc, 0), nullptr);
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &kBad, nullptr, LoggingProc, 0), -1);
    int after = 0;
    EnumWindows([](HWND, LPARAM lp) { ++*reinterpret_cast<int*>(lp); return TRUE; }, reinterpret_cast<LPARAM>(&after));
    EXPECT_EQ(after, before) << "a half-made dialog was left behind";
    // WM_SETFONT may have been logged before the failing item, but WM_INITDIALOG must not follow
    // when items are missing.
    EXPECT_TRUE(log.messages.empty() || log.messages.back() != WM_INITDIALOG);
}

TEST_F(DialogManager, EndDialogDuringInitAnswersAnyIntegerWithoutWaiting)
{
    // A large, a negative and an ordinary button value show that the result isn't cut to a command
    // ID or a BOOL. The log is reused, so endWith is set anew on each pass.
    for (intptr_t value : {intptr_t{12345}, intptr_t{-7}, intptr_t{IDOK}}) {
        log.endWith = value;
        qa::Script none;  // nothing may be needed: the run ends before the loop waits
        intptr_t result = 0;
        const qa::RunResult r = qa::Run(none, [&] {
            result = DialogBoxIndirectParam(nullptr, &kSampleDialog, nullptr, LoggingProc, 0);
        });
        EXPECT_TRUE(r.ok) << r.message();
        EXPECT_EQ(result, value);
    }
}

TEST_F(DialogManager, ModalRunDisablesTheOwnerAndActivatesItAfterwards)
{
    // The owner is a static control used as a top-level window, and its class must be registered
    // before CreateWindowEx can find it.
    EnsureBasicControlsRegistered();
    HWND owner = CreateWindowEx(0, kStaticClass, "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 10, 10, 600, 400,
                                nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    // Starts as true so that the check below fails if the inspect step never runs.
    bool ownerEnabledDuring = true;
    HWND dialogDuring = nullptr;
    RECT dialogRect{};
    qa::Script s;
    // These steps run while DialogBoxIndirectParam is still inside its modal loop, the only time
    // the disabled owner and the dialog's window can be observed.
    s.inspect([&] {
         ownerEnabledDuring = IsWindowEnabled(owner);
         dialogDuring = GetActiveWindow();
         GetWindowRect(dialogDuring, &dialogRect);
     })
        .click(IDCANCEL);
    intptr_t result = 0;
    const qa::RunResult r = qa::Run(s, [&] { result = DialogBoxIndirectParam(nullptr, &kSampleDialog, owner, LoggingProc, 0); });
    EXPECT_TRUE(r.ok) << r.message();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_NE(dialogDuring, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // The handle was saved during the run; it must be dead by now, as the modal call destroys its
    // dialog before returning.
    EXPECT_FALSE(IsWindow(dialogDuring));
    // DS_CENTER: centred on the visible owner.
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    // The owner spans x 10 to 610, so its centre is 310; one pixel of tolerance covers the
    // rounding when odd widths are halved.
    EXPECT_NEAR((dialogRect.left + dialogRect.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
    DestroyWindow(owner);
}

// The outer dialog opens the same template again from its Help button.
intptr_t NestingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND && LOWORD(wp) == IDHELP) {
        // Blocks until the inner dialog ends. Passing h as the owner is what disables the outer
        // dialog meanwhile, and the inner one uses LoggingProc, so its Help button can't nest any
        // deeper.
        const intptr_t inner = DialogBoxIndirectParam(nullptr, &kSampleDialog, h, LoggingProc, 0);
        SetDlgItemInt(h, kValueEdit, static_cast<UINT>(inner), TRUE);
        return TRUE;
    }
    return LoggingProc(h, msg, wp, lp);
}

TEST_F(DialogManager, NestedModalDialogsRunAndEndInOrder)
{
    HWND outer = nullptr;
    bool outerEnabledDuringInner = true;
    std::string valueAfterInner;
    qa::Script s;
    // One script drives both dialogs. The outer handle is taken in the first step, while it is the
    // only dialog, because the active window changes once Help is clicked.
    s.inspect([&] { outer = GetActiveWindow(); })
        .click(IDHELP)
        .inspect([&] { outerEnabledDuringInner = IsWindowEnabled(outer); })
        .click(IDOK)  // the inner dialog's OK: the topmost window with that ID
        .inspect([&] { valueAfterInner = qa::Text(qa::Target(kValueEdit).within(qa::Target::Window(outer))); })
        .click(IDCANCEL);
    intptr_t result = 0;
    const qa::RunResult r = qa::Run(s, [&] { result = DialogBoxIndirectParam(nullptr, &kSampleDialog, nullptr, NestingProc, 0); });
    EXPECT_TRUE(r.ok) << r.message();
    EXPECT_FALSE(outerEnabledDuringInner);
    // IDOK is 1, and the outer procedure wrote that result into its value edit after the inner run
    // returned.
    EXPECT_EQ(valueAfterInner, "1");
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogManager, ItemHelpersReadAndWriteControls)
{
    HWND d = CreateDialogIndirectParam(nullptr, &kSampleDialog, nullptr, LoggingProc, 0);
    ASSERT_TRUE(d);
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL ok;
    };
    // Blanks around a number are accepted. A minus sign in unsigned mode, trailing letters, empty
    // text and a value beyond 32 bits all give 0 with the flag FALSE, so the flag alone tells a
    // failure from a real zero.
    const Case cases[] = {{"42", TRUE, 42, TRUE},   {" -17 ", TRUE, static_cast<UINT>(-17), TRUE},
                          {"-17", FALSE, 0, FALSE}, {"12x", TRUE, 0, FALSE},
                          {"", TRUE, 0, FALSE},     {"99999999999", TRUE, 0, FALSE}};
    for (const Case& c : cases) {
        SetDlgItemText(d, kValueEdit, c.text);
        // 2 is neither TRUE nor FALSE, so the comparison below also proves that the call wrote the
        // flag.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(d, kValueEdit, &ok, c.isSigned), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    EXPECT_EQ(IsDlgButtonChecked(d, kCheck), static_cast<UINT>(BST_UNCHECKED));
    CheckDlgButton(d, kCheck, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, kCheck), static_cast<UINT>(BST_CHECKED));
    // Checks the last argument and clears the rest of the range from the first ID to the second.
    CheckRadioButton(d, kRadioA, kRadioB, kRadioB);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioB), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioA), static_cast<UINT>(BST_UNCHECKED));
    // No item has this ID: sending to it yields 0 and setting its text reports failure.
    EXPECT_EQ(SendDlgItemMessage(d, 31337, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(SetDlgItemText(d, 31337, "x"));
    DestroyWindow(d);
}

}  // namespace
