// The automation driver: steps during a pumping callback, the exhausted-script failure,
// missing targets, time, queries, extensions and the C interface.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog/dialog_manager.h"
#include "platform/dialog/sample_templates.h"
#include "platform/framework/dialog.h"
#include "platform/platform.h"
#include "qvplatform/qvp_automation.h"

namespace {

using namespace qvp;
using namespace qvp::testing;
namespace qa = qvp::automation;

// The Help button runs a "long operation" of 50 rounds that pumps one message each round
// and stops early when the check box gets checked, as a computation whose progress callback
// keeps the dialog responsive does.
struct Pumping {
    // Counts from 1 and is set before the pump, so a round that is broken off is included.
    int roundsRun = 0;
    // Counts from 0; -1 means that no round found the box checked.
    int checkedAtRound = -1;
    // Makes the procedure swallow IDCANCEL, so the dialog does not close itself.
    bool ignoreCancel = false;
    std::vector<UINT> timerOrder;
};
// PumpingProc is a plain function and the sample dialog is started with no parameter, so it
// reaches the current test's record through this pointer. It is valid between SetUp and TearDown,
// and a nested dialog shares it with the outer one.
Pumping* g_pump = nullptr;

// Serves the outer and the nested dialog alike. TRUE says that a message was handled, FALSE leaves
// it to the dialog's default handling.
intptr_t PumpingProc(HWND h, UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_TIMER) {
        g_pump->timerOrder.push_back(static_cast<UINT>(wp));
        // Timer 2 fires once; timer 1 repeats until a script step kills it.
        if (wp == 2) KillTimer(h, 2);
        return TRUE;
    }
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return FALSE;
    switch (LOWORD(wp)) {
    case IDHELP:
        for (int round = 0; round < 50; ++round) {
            g_pump->roundsRun = round + 1;
            // A false answer breaks off the operation, so the remaining rounds do not hold up a
            // loop that is ending.
            if (!qvp::fw::PumpMessage()) break;
            if (IsDlgButtonChecked(h, kCheck) == BST_CHECKED) {
                g_pump->checkedAtRound = round;
                break;
            }
        }
        return TRUE;
    case IDOK:
    case IDCANCEL:
        if (LOWORD(wp) == IDCANCEL && g_pump->ignoreCancel) return TRUE;
        // The button's ID becomes the result of the modal call, which RunSample hands back.
        EndDialog(h, LOWORD(wp));
        return TRUE;
    default: return FALSE;
    }
}

class Driver : public ::testing::Test {
protected:
    void SetUp() override { g_pump = &pump; }
    void TearDown() override { g_pump = nullptr; }
    // Opens the sample dialog inside the run and blocks until it has closed. Tests look at both
    // results, because the dialog's return value and the run's verdict are independent: a dialog
    // can end with IDOK in a run that failed, and with IDCANCEL in one that succeeded.
    intptr_t RunSample(qa::Script& s, qa::RunResult* out)
    {
        intptr_t result = 0;
        *out = qa::Run(s, [&] { result = DialogBoxIndirectParam(nullptr, &kSampleDialog, nullptr, PumpingProc, 0); });
        return result;
    }
    Pumping pump;
};

TEST_F(Driver, AStepMarkedForThePeekArrivesWhileTheCallbackPumps)
{
    qa::Script s;
    // Each round fetches one message and then looks at the box. The move comes in round 0, the
    // press in round 1 and the release, which checks the box, in round 2.
    s.click(IDHELP).atNextPeek().click(kCheck).inspect([] {}).click(IDOK);
    qa::RunResult r;
    EXPECT_EQ(RunSample(s, &r), IDOK);
    EXPECT_TRUE(r.ok) << r.message();
    // Move, press and release of the click are the first three messages the rounds fetch.
    EXPECT_EQ(pump.checkedAtRound, 2) << "the click came while the operation pumped";
}

TEST_F(Driver, AStepAfterNPeeksArrivesLater)
{
    qa::Script s;
    // The first peek is the one atNextPeek uses, so waiting for the sixth delays the click by five
    // rounds, from round 2 to round 7.
    s.click(IDHELP).afterPeeks(6).click(kCheck).click(IDOK);
    qa::RunResult r;
    EXPECT_EQ(RunSample(s, &r), IDOK);
    EXPECT_TRUE(r.ok) << r.message();
    EXPECT_EQ(pump.checkedAtRound, 2 + 5);
}

// The clock moves by the set amount on every peek, so a pumping computation sees time pass.
TEST_F(Driver, TheClockAdvancesPerPeekWhileTheCallbackPumps)
{
    DWORD before = 0, after = 0;
    qa::Script s;
    s.clockPerPeek(10).inspect([&] {
        // Read inside the step, so peeks made while the dialog started up do not count. Five peeks
        // at 10 ms each give the 50 expected below; PM_NOREMOVE leaves waiting messages in the
        // queue.
        before = GetTickCount();
        MSG m;
        for (int i = 0; i < 5; ++i) PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
        after = GetTickCount();
    }).clockPerPeek(0).click(IDOK);
    qa::RunResult r;
    EXPECT_EQ(RunSample(s, &r), IDOK);
    EXPECT_TRUE(r.ok) << r.message();
    EXPECT_EQ(after - before, 50u);
}

// The single step checks a box and leaves the dialog open with nothing more to come. The run has
// to report this and close the dialog, or the modal call would wait forever.
TEST_F(Driver, AnExhaustedScriptFailsNamingTheDialogAndCancelsIt)
{
    qa::Script s;
    s.click(kCheck);
    qa::RunResult r;
    EXPECT_EQ(RunSample(s, &r), IDCANCEL);
    ASSERT_FALSE(r.ok);
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_NE(r.failures[0].find("script exhausted"), std::string::npos) << r.failures[0];
    EXPECT_NE(r.failures[0].find("\"Sample Settings\""), std::string::npos) << r.failures[0];
    EXPECT_EQ(r.stepsRun, 1u);
}

TEST_F(Driver, ADialogThatRefusesCancelIsStillEndedAndNestedLoopsAllEnd)
{
    // The procedure now ignores Cancel, so the IDCANCEL result cannot have come from its own
    // EndDialog. The script is empty and is therefore exhausted from the start.
    pump.ignoreCancel = true;
    qa::Script s;
    qa::RunResult r;
    EXPECT_EQ(RunSample(s, &r), IDCANCEL);
    EXPECT_FALSE(r.ok);

    // A modal run nested inside the pumping callback: both loops end, the failure names the inner one.
    pump.ignoreCancel = false;
    qa::Script nested;
    // The inner dialog opens from a step that runs during the Help rounds. The outer modal loop,
    // the pumping callback and the inner modal loop are then all on the stack, and each has to
    // unwind.
    nested.click(IDHELP).atNextPeek().inspect([] {
        DialogBoxIndirectParam(nullptr, &kSampleDialog, qa::Target::ActiveDialog().find(), PumpingProc, 0);
    });
    EXPECT_EQ(RunSample(nested, &r), IDCANCEL);
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.message().find("script exhausted"), std::string::npos);
    int left = 0;
    // The callback captures nothing, so the counter travels through the LPARAM. Returning TRUE
    // keeps the enumeration going past hidden windows.
    EnumWindows([](HWND h, LPARAM lp) { *reinterpret_cast<int*>(lp) += IsWindowVisible(h) ? 1 : 0; return TRUE; },
                reinterpret_cast<LPARAM>(&left));
    EXPECT_EQ(left, 0) << "no dialog is left on the screen";
}

TEST_F(Driver, AStepNamingAMissingWindowFailsWithItsName)
{
    qa::Script s;
    // The OK click is never carried out: the failed step ends the dialog, which is why the result
    // is IDCANCEL.
    s.click(9999).click(IDOK);
    qa::RunResult r;
    EXPECT_EQ(RunSample(s, &r), IDCANCEL);
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.failures[0].find("control ID 9999"), std::string::npos) << r.failures[0];
    EXPECT_NE(r.failures[0].find("no such window"), std::string::npos) << r.failures[0];
}

TEST_F(Driver, UnusedStepsAreReported)
{
    qa::Script s;
    // The first click closes the dialog, so the second has nothing to act on. The dialog's own
    // result stays IDOK although the run counts as failed.
    s.click(IDOK).click(kCheck);
    qa::RunResult r;
    EXPECT_EQ(RunSample(s, &r), IDOK);
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.message().find("1 steps were not used"), std::string::npos) << r.message();
}

TEST_F(Driver, WaitsFireTimersInTimeOrder)
{
    qa::Script s;
    // Within the 100 ms wait timer 1 is due at 30, 60 and 90, and timer 2 at 50, where the
    // procedure kills it. That gives the order 1, 2, 1, 1.
    s.inspect([] {
         HWND d = qa::Target::ActiveDialog().find();
         SetTimer(d, 1, 30, nullptr);
         SetTimer(d, 2, 50, nullptr);
     })
        .wait(100)
        .inspect([] { KillTimer(qa::Target::ActiveDialog().find(), 1); })
        .click(IDOK);
    qa::RunResult r;
    const uint64_t before = headless::Now();
    EXPECT_EQ(RunSample(s, &r), IDOK);
    EXPECT_TRUE(r.ok) << r.message();
    // The wait is the sole thing that moves the virtual clock in this run, so the difference is
    // exact.
    EXPECT_EQ(headless::Now() - before, 100u);
    EXPECT_EQ(pump.timerOrder, (std::vector<UINT>{1, 2, 1, 1}));
}

TEST_F(Driver, QueriesSeeWhatTheUserWouldSee)
{
    // Drops beeps left by earlier tests, since the step below expects exactly one.
    ClearRecordedBeeps();
    qa::Script s;
    // Ctrl+A selects what the edit already holds, so the typed digits replace it instead of being
    // added to it.
    s.click(kValueEdit)
        .key('A', qa::kCtrl)
        .typeText("42")
        .click(kCheck)
        .inspect([] {
            EXPECT_EQ(qa::Text(kValueEdit), "42");
            EXPECT_EQ(qa::CheckState(kCheck), BST_CHECKED);
            EXPECT_TRUE(qa::IsEnabled(IDOK));
            EXPECT_TRUE(qa::IsVisible(IDOK));
            EXPECT_FALSE(qa::IsVisible(kPlaceholder));
            EXPECT_EQ(qa::FindByCaption("Sample Settings"), qa::Target::ActiveDialog().find());
            EXPECT_EQ(qa::FindByClass("#32770"), qa::Target::ActiveDialog().find());
            EXPECT_EQ(qa::Text(qa::Target::Caption("Cancel")), "Cancel");
            const QVRECT ok = qa::Rect(IDOK);
            EXPECT_GT(ok.right, ok.left);
            EXPECT_EQ(qa::CurrentCursor(), LoadCursor(nullptr, IDC_ARROW));
            MessageBeep(MB_ICONEXCLAMATION);
            EXPECT_EQ(qa::BeepCount(), 1u);
            EXPECT_EQ(qa::Beeps(), (std::vector<unsigned>{MB_ICONEXCLAMATION}));
        })
        .snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "driver_dialog.png")
        .click(IDOK);
    qa::RunResult r;
    EXPECT_EQ(RunSample(s, &r), IDOK);
    EXPECT_TRUE(r.ok) << r.message();
    const std::optional<Surface> png = LoadPng((::testing::TempDir() + "driver_dialog.png").c_str());
    ASSERT_TRUE(png);
    EXPECT_GT(png->width(), 300);
}

// An extension step as the message-box component adds them, and an armed answer.
class CountingStep : public qa::Step {
public:
    // The counter is borrowed and shared by both steps of the test, so it has to outlive the
    // script.
    explicit CountingStep(int* runs) : runs_(runs) {}
    std::string describe() const override { return "count"; }
    bool waitsForInput() const override { return false; }
    bool run(qa::Driver&) override
    {
        ++*runs_;
        return true;
    }

private:
    int* runs_;
};

TEST_F(Driver, ExtensionsAddStepsAndArmAnswers)
{
    int runs = 0;
    std::optional<qa::Answer> taken, second;
    qa::Script s;
    s.add(std::make_shared<CountingStep>(&runs))
        .answer("messagebox", qa::Answer{IDYES, "", 0})
        .inspect([&](qa::Script& more) {
            // Taking an answer uses it up, so the second call finds nothing.
            taken = qa::TakeAnswer("messagebox");
            second = qa::TakeAnswer("messagebox");
            // The script has no steps of its own left at this point; without the added OK click it
            // would be exhausted.
            more.add(std::make_shared<CountingStep>(&runs)).click(IDOK);  // runs next
        });
    // Recorded ahead of the run on purpose: the last check shows that starting a run clears it.
    qa::RecordMessageBox({"Overwrite?", "Save", MB_YESNO | MB_ICONQUESTION, IDYES});
    qa::RunResult r;
    EXPECT_EQ(RunSample(s, &r), IDOK);
    EXPECT_TRUE(r.ok) << r.message();
    EXPECT_EQ(runs, 2);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->code, IDYES);
    EXPECT_FALSE(second);
    EXPECT_FALSE(qa::TakeAnswer("messagebox")) << "no answers outside a run";
    EXPECT_TRUE(qa::MessageBoxesShown().empty()) << "records start afresh with each run";
}

TEST_F(Driver, TheCInterfaceRunsAScriptAndReportsFailures)
{
    QVPSCRIPT s = qvp_script_create();
    ASSERT_TRUE(s);
    EXPECT_EQ(qvp_script_click(s, kCheck, 0), 1);
    // A null text is accepted and does not make the run fail.
    EXPECT_EQ(qvp_script_type_text(s, nullptr), 1);
    // Enter presses the default button while the check box has the focus, which gives the IDOK
    // below.
    EXPECT_EQ(qvp_script_key(s, VK_RETURN, 0), 1);
    int body = 0;
    // Captures nothing, so it converts to the plain function pointer that the C interface takes.
    auto run = [](void*) -> int {
        return static_cast<int>(DialogBoxIndirectParam(nullptr, &kSampleDialog, nullptr, PumpingProc, 0));
    };
    EXPECT_EQ(qvp_script_run(s, run, nullptr, &body), 1);
    EXPECT_EQ(body, IDOK);
    EXPECT_STREQ(qvp_script_failures(s), "");
    qvp_script_destroy(s);

    QVPSCRIPT bad = qvp_script_create();
    qvp_script_click(bad, 9999, QVP_MOD_SHIFT);
    EXPECT_EQ(qvp_script_run(bad, run, nullptr, &body), 0);
    EXPECT_EQ(body, IDCANCEL);
    // Copied into a string while the script still exists. For a null script the function returns
    // an empty text, not a null pointer.
    EXPECT_NE(std::string(qvp_script_failures(bad)).find("control ID 9999"), std::string::npos);
    qvp_script_destroy(bad);
    EXPECT_EQ(qvp_script_click(nullptr, 1, 0), 0);
    EXPECT_STREQ(qvp_script_failures(nullptr), "");
}

}  // namespace

namespace {

TEST_F(Driver, DragAndDoubleClickSelectTextLikeAUser)
{
    std::pair<DWORD, DWORD> dragged{0, 0}, word{0, 0};
    qa::Script s;
    s.click(kNameEdit)
        .typeText("alpha beta")
        .inspect([&](qa::Script& more) {
            HWND edit = qa::FindById(kNameEdit);
            auto at = [&](int index) {
                // The reply packs x into the low word and y into the high word. The cast to
                // int16_t keeps the sign, as a character scrolled out to the left has a negative
                // x.
                const LRESULT p = SendMessage(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
                return qa::Target::Window(edit).at(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(p))), 8);
            };
            // The edit handle is a local of the enclosing step and is gone when this one runs, so
            // it is copied; the result pairs live in the test body and can be captured by
            // reference.
            more.drag(at(1), at(4)).inspect([&, edit] {
                SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&dragged.first), reinterpret_cast<LPARAM>(&dragged.second));
            });
            // Character 7 lies inside "beta", which covers 6 to 9. The selection end is exclusive,
            // hence 6 and 10.
            more.doubleClick(at(7)).inspect([&, edit] {
                SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&word.first), reinterpret_cast<LPARAM>(&word.second));
            });
        })
        .key(VK_ESCAPE);
    qa::RunResult r;
    // Escape is the planned way out here, so IDCANCEL goes with a successful run.
    EXPECT_EQ(RunSample(s, &r), IDCANCEL);
    EXPECT_TRUE(r.ok) << r.message();
    EXPECT_EQ(dragged, (std::pair<DWORD, DWORD>{1, 4}));
    EXPECT_EQ(word, (std::pair<DWORD, DWORD>{6, 10}));
}

}  // namespace
