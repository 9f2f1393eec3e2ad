// Running code under a script: the starvation handler that performs the next step when a
// loop waits for input, delivery of peek-marked steps, the exhausted-script failure, and the
// records (failures, beeps, message boxes, armed answers) a run keeps.
#include <cstdio>
#include <exception>

#include "platform/automation/driver_state.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/dialog/dialog_window.h"
#include "platform/system/beep.h"

namespace qvp::automation {
namespace {

RunState* g_run = nullptr;
std::vector<MessageBoxRecord> g_boxes;

std::string Describe(HWND h)
{
    char cls[64] = {0};
    GetClassName(h, cls, sizeof cls);
    return "\"" + GetWindowTextString(h) + "\" (class " + cls + ")";
}

// Posts filler messages so that the next injected input is fetched only after `peeks`
// fetches that follow the input already injected.
void DelayByPeeks(int peeks)
{
    MSG m;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);  // routes the input injected so far into the queue
    for (int i = 1; i < peeks; ++i) PostMessage(nullptr, WM_NULL, 0, 0);
}

// Runs one step; false when it failed (the run is then aborted).
bool RunStep(RunState& st, StepEntry& e, Driver& d)
{
    try {
        if (e.step->run(d)) return true;
    } catch (const std::exception& ex) {
        d.fail("step \"" + e.step->describe() + "\" threw: " + ex.what());
    } catch (...) {
        d.fail("step \"" + e.step->describe() + "\" threw");
    }
    st.aborted = true;
    return false;
}

// Ends the loop that waits as Cancel would, then as closing would; false once nothing is
// left to try, which makes the loop give up.
bool EndWaitingLoop(RunState& st)
{
    HWND waiting = Target::ActiveDialog().find();
    if (!st.exhaustionReported && !st.aborted) {
        st.exhaustionReported = true;
        st.failures.push_back("script exhausted after " + std::to_string(st.stepsRun) +
                              " steps: a message loop waited for input in " +
                              (waiting ? "dialog " + Describe(waiting) : std::string("no visible window")) +
                              " with no step left");
    }
    if (!waiting) return false;
    int& attempts = st.cancelAttempts[waiting];
    const bool isDialog = DialogWindow::From(waiting) != nullptr;
    switch (attempts++) {
    case 0:
        if (isDialog) {
            PostMessage(waiting, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(waiting, IDCANCEL)));
        } else {
            PostMessage(waiting, WM_CLOSE, 0, 0);
        }
        return true;
    case 1:
        // The dialog did not take its Cancel (it may defer it): end it outright.
        if (isDialog) {
            EndDialog(waiting, IDCANCEL);
        } else {
            PostMessage(waiting, WM_CLOSE, 0, 0);
        }
        return true;
    default: return false;
    }
}

bool OnStarved()
{
    RunState* st = g_run;
    if (!st) return false;
    Driver driver;
    while (!st->aborted && !st->pending.empty()) {
        // Out of the queue before it runs: a step may start a nested loop that starves too.
        StepEntry e = std::move(st->pending.front());
        st->pending.pop_front();
        if (!RunStep(*st, e, driver)) break;
        if (!e.step->finished()) {
            st->pending.push_front(std::move(e));
            return true;
        }
        ++st->stepsRun;
        const bool input = e.step->waitsForInput();
        // Peek-marked steps go out now, queued behind this step's input, so that they
        // arrive while the code that this input starts pumps the queue.
        bool deliveredPeekStep = false;
        while (!st->aborted && !st->pending.empty() && st->pending.front().peeks > 0) {
            StepEntry next = std::move(st->pending.front());
            st->pending.pop_front();
            DelayByPeeks(next.peeks);
            if (!RunStep(*st, next, driver)) break;
            ++st->stepsRun;
            deliveredPeekStep = true;
        }
        if (input || deliveredPeekStep) return true;
    }
    return EndWaitingLoop(*st);
}

void OnPeek()
{
    if (g_run && g_run->clockPerPeek) headless::MoveClock(g_run->clockPerPeek);
}

}  // namespace

RunState* CurrentRun() { return g_run; }
bool IsRunning() { return g_run != nullptr; }

std::string RunResult::message() const
{
    std::string s;
    for (const std::string& f : failures) s += f + "\n";
    return s;
}

RunResult Run(Script& script, const std::function<void()>& body)
{
    RunResult result;
    if (g_run) {
        result.ok = false;
        result.failures.push_back("Run: another script is already running");
        return result;
    }
    RunState st;
    st.script = &script;
    st.pending = script.impl().steps;
    st.beepsAtStart = RecordedBeeps().size();
    g_boxes.clear();
    g_run = &st;
    SetStarvationHandler(&OnStarved);
    SetPeekHook(&OnPeek);  // moves the clock per peek when the script asks for it
    try {
        if (body) body();
    } catch (const std::exception& ex) {
        st.failures.push_back(std::string("the code under the script threw: ") + ex.what());
    } catch (...) {
        st.failures.push_back("the code under the script threw");
    }
    SetPeekHook(nullptr);
    SetStarvationHandler(nullptr);
    g_run = nullptr;

    if (!st.pending.empty() && !st.aborted) {
        st.failures.push_back(std::to_string(st.pending.size()) + " steps were not used, the first: " +
                              st.pending.front().step->describe());
    }
    result.failures = std::move(st.failures);
    result.stepsRun = st.stepsRun;
    result.ok = result.failures.empty();
    for (const std::string& f : result.failures) std::fprintf(stderr, "qvp automation: %s\n", f.c_str());
    return result;
}

void Driver::fail(std::string message)
{
    if (g_run) g_run->failures.push_back(std::move(message));
}

void Driver::mouseMove(QVPOINT screen) { headless::MouseMove(screen); }

void Driver::mouseButton(Button button, bool down, QVPOINT screen)
{
    const MouseButton b = button == Button::Right ? MouseButton::Right : button == Button::Middle ? MouseButton::Middle : MouseButton::Left;
    if (down) {
        headless::MouseDown(b, screen);
    } else {
        headless::MouseUp(b, screen);
    }
}

void Driver::wheel(int notches, QVPOINT screen) { headless::Wheel(notches * 120, screen); }

void Driver::keyEvent(int virtualKey, bool down)
{
    if (down) {
        headless::KeyDown(virtualKey);
    } else {
        headless::KeyUp(virtualKey);
    }
}

void Driver::typeText(const std::string& utf8) { headless::Type(utf8.c_str()); }
void Driver::advanceClock(unsigned ms) { headless::MoveClock(ms); }

namespace {

// A snapshot shows the windows as they are now: pending painting, frames included, is done first.
void PaintNow(HWND top)
{
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

bool SaveScreenPng(const std::string& path)
{
    EnumWindows([](HWND h, LPARAM) {
        if (IsWindowVisible(h)) PaintNow(h);
        return TRUE;
    }, 0);
    return headless::SaveScreenPng(path.c_str()) != FALSE;
}

bool SaveWindowPng(const Target& window, const std::string& path)
{
    HWND h = window.find();
    if (!h) return false;
    PaintNow(GetAncestor(h, GA_ROOT));
    return headless::SaveWindowPng(GetAncestor(h, GA_ROOT), path.c_str()) != FALSE;
}

void RecordMessageBox(MessageBoxRecord record) { g_boxes.push_back(std::move(record)); }
const std::vector<MessageBoxRecord>& MessageBoxesShown() { return g_boxes; }

std::optional<Answer> TakeAnswer(const std::string& kind)
{
    if (!g_run) return std::nullopt;
    auto it = g_run->answers.find(kind);
    if (it == g_run->answers.end() || it->second.empty()) return std::nullopt;
    Answer a = std::move(it->second.front());
    it->second.pop_front();
    return a;
}

}  // namespace qvp::automation
