/* The automation driver: runs dialogs under a script of user actions.
 *
 * A host (or a test) builds a script and then runs any code under it, typically an export
 * that shows a modal dialog. Whenever a message loop of that code — the dialog's modal
 * loop or any loop nested in it (message boxes, menus, trackers) — would wait for input,
 * the driver performs the next step: pointer input at a window found by control ID (at any
 * depth), class or caption, keys and typed text to the focused window, a wait in virtual
 * milliseconds (timers fire in order), a callback that inspects or changes state, or a PNG
 * snapshot. A step can instead be marked to arrive while a long operation pumps the queue
 * from inside a callback (at the next peek, or after N fetched messages), and the virtual
 * clock can be made to advance by a set amount per peek (where the message layer offers a
 * peek hook).
 *
 * When a loop waits and no step is left, the driver records a failure that names the
 * dialog that waited, ends the waiting loops as Cancel (or closing) would, and the run
 * reports the failure: a script never hangs, and nothing is thrown through a C function.
 * It works with the headless backend (the default without a display and in every test).
 *
 * C interface first; the C++ interface (namespace qvp::automation) follows. */
#ifndef QVP_AUTOMATION_H
#define QVP_AUTOMATION_H

#include "qvplatform/qvp_types.h"
#include "qvplatform/qvp_export.h"

#ifdef __cplusplus
extern "C" {
#endif
QVP_EXPORT_BEGIN

typedef struct QvpScript_* QVPSCRIPT;

/* Modifier bits of pointer and key steps. */
#define QVP_MOD_SHIFT 0x1u
#define QVP_MOD_CTRL  0x2u
#define QVP_MOD_ALT   0x4u

QVPSCRIPT qvp_script_create(void);            /* null when out of memory */
void qvp_script_destroy(QVPSCRIPT script);
/* Steps; each answers 1, or 0 for a null script or out of memory. */
int qvp_script_click(QVPSCRIPT script, int controlId, unsigned modifiers);
int qvp_script_double_click(QVPSCRIPT script, int controlId, unsigned modifiers);
int qvp_script_key(QVPSCRIPT script, int virtualKey, unsigned modifiers);
int qvp_script_type_text(QVPSCRIPT script, const char* utf8);
int qvp_script_wait(QVPSCRIPT script, unsigned milliseconds);
int qvp_script_snapshot(QVPSCRIPT script, const char* pngPath);
int qvp_script_inspect(QVPSCRIPT script, void (*callback)(void* user), void* user);
/* Runs body(user) under the script and stores its answer in *bodyResult (when given).
 * Answers 1 when the script ran to its end without a failure, 0 otherwise. */
int qvp_script_run(QVPSCRIPT script, int (*body)(void* user), void* user, int* bodyResult);
/* The failures of the last run, one per line; "" when there were none. Valid until the next
 * run or the script's destruction. */
const char* qvp_script_failures(QVPSCRIPT script);

QVP_EXPORT_END
#ifdef __cplusplus
} /* extern "C" */

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

QVP_EXPORT_BEGIN
namespace qvp::automation {

enum Modifier : unsigned {
    kNoModifier = 0,
    kShift = QVP_MOD_SHIFT,
    kCtrl = QVP_MOD_CTRL,
    kAlt = QVP_MOD_ALT,
};

enum class Button { Left, Right, Middle };

// Where a pointer step acts, or what a query asks about. A target names a window by
// control ID (searched at any depth in every top-level window, popups included, topmost
// first), by class name, by caption, or by handle; `within` limits the search to the
// descendants of another target. The point is the window's client centre unless `at`
// gives one (client coordinates).
class Target {
public:
    Target(int controlId);  // NOLINT: a plain ID reads best in scripts
    static Target Id(int controlId);
    static Target Class(std::string className);
    static Target Caption(std::string caption);
    static Target Window(QVHWND hwnd);
    // The topmost enabled top-level window (the dialog that has the input).
    static Target ActiveDialog();

    Target within(Target parent) const;
    Target at(int x, int y) const;

    QVHWND find() const;             // null when nothing matches
    QVPOINT screenPoint() const;     // the step's point in screen coordinates
    std::string describe() const;    // e.g. "control 1001 in \"Brightness\""

private:
    enum class Kind { Id, Class, Caption, Handle, Active };
    Target() = default;
    Kind kind_ = Kind::Id;
    int id_ = 0;
    std::string name_;
    QVHWND hwnd_ = nullptr;
    std::shared_ptr<const Target> parent_;
    bool hasPoint_ = false;
    int x_ = 0, y_ = 0;
};

class Driver;

// One step. Extensions (message boxes, menus, file and colour dialogs) derive from it.
class Step {
public:
    virtual ~Step() = default;
    virtual std::string describe() const = 0;
    // Performs the step. Answers false after calling driver.fail(...) when it cannot.
    // `waitsForInput` (default true) says whether the step needs a loop waiting for input;
    // steps that only arm an answer or inspect state run straight on.
    virtual bool run(Driver& driver) = 0;
    virtual bool waitsForInput() const { return true; }
    // False while the step wants to run again at the next wait (a long wait moves the
    // clock in slices so that timers fire in order).
    virtual bool finished() const { return true; }
};

// What a message box, menu, file or colour dialog should answer next: an armed answer,
// taken by the component that shows such a thing (see TakeAnswer).
struct Answer {
    int code = 0;            // IDYES, a menu command, IDOK / IDCANCEL for file and colour dialogs
    std::string text;        // a file path
    uint32_t colour = 0;     // 0x00BBGGRR
};

class Script {
public:
    Script();
    ~Script();
    Script(Script&&) noexcept;
    Script& operator=(Script&&) noexcept;

    // ---- Pointer ----
    Script& move(Target target, unsigned modifiers = 0);
    Script& press(Target target, Button button = Button::Left, unsigned modifiers = 0);
    Script& release(Target target, Button button = Button::Left, unsigned modifiers = 0);
    Script& click(Target target, unsigned modifiers = 0);
    Script& rightClick(Target target, unsigned modifiers = 0);
    Script& doubleClick(Target target, unsigned modifiers = 0);
    // Press at `from`, move in a few steps, release at `to`.
    Script& drag(Target from, Target to, unsigned modifiers = 0);
    Script& wheel(Target target, int notches, unsigned modifiers = 0);

    // ---- Keyboard (to the focused window) ----
    Script& key(int virtualKey, unsigned modifiers = 0);   // down and up; modifiers held around it
    Script& keyDown(int virtualKey);
    Script& keyUp(int virtualKey);
    Script& chord(std::initializer_list<int> virtualKeys);  // all down in order, then up in reverse
    Script& typeText(std::string utf8);

    // ---- Time, state, pictures ----
    Script& wait(unsigned milliseconds);
    Script& inspect(std::function<void()> callback);
    // The callback may add steps; they run right after it, before the rest of the script.
    Script& inspect(std::function<void(Script&)> callback);
    Script& snapshot(std::string pngPath);                  // the composed screen
    Script& snapshot(Target window, std::string pngPath);   // one top-level window

    // ---- Delivery while a long operation pumps the queue ----
    // The next step is delivered while code pumps the queue instead of when a loop waits
    // for input: its input is queued right behind the previous step's, so that it is
    // fetched by the first peek after the previous step's input (atNextPeek) or only once
    // `peeks` - 1 further messages have been fetched (afterPeeks).
    Script& atNextPeek();
    Script& afterPeeks(int peeks);
    // From here on every peek moves the virtual clock by `milliseconds` (0: off).
    Script& clockPerPeek(unsigned milliseconds);

    // ---- Extensions ----
    Script& add(std::shared_ptr<Step> step);
    // Arms `answer` for the next component of `kind` that asks for one ("messagebox",
    // "menu", "file", "colour"): the step runs straight on when reached.
    Script& answer(std::string kind, Answer answer);

    size_t size() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

struct RunResult {
    bool ok = true;                     // no failure and every step used
    std::vector<std::string> failures;  // in the order they happened
    size_t stepsRun = 0;
    std::string message() const;        // the failures, one per line
    explicit operator bool() const { return ok; }
};

// Runs `body` under `script`. Runs do not nest. Exceptions thrown by `body` or by a
// callback are caught and reported as failures.
RunResult Run(Script& script, const std::function<void()>& body);
// True while a Run is in progress.
bool IsRunning();

// The driver as steps see it.
class Driver {
public:
    void fail(std::string message);
    // Injects pointer and key input (screen coordinates) for the loops to fetch.
    void mouseMove(QVPOINT screen);
    void mouseButton(Button button, bool down, QVPOINT screen);
    void wheel(int notches, QVPOINT screen);
    void keyEvent(int virtualKey, bool down);
    void typeText(const std::string& utf8);
    void advanceClock(unsigned milliseconds);
};

// ---- Queries (in inspect callbacks and after a run) ----
QVHWND FindWindow(const Target& target);
QVHWND FindById(int controlId);
QVHWND FindByClass(const std::string& className);
QVHWND FindByCaption(const std::string& caption);
std::string Text(const Target& target);          // "" when not found
int CheckState(const Target& target);            // BM_GETCHECK; -1 when not found
bool IsEnabled(const Target& target);
bool IsVisible(const Target& target);
QVRECT Rect(const Target& target);               // screen coordinates; empty when not found
QVHWND Focus();
QVHCURSOR CurrentCursor();
size_t BeepCount();                              // since the run began (or ever, outside runs)
std::vector<unsigned> Beeps();
bool SaveScreenPng(const std::string& path);
bool SaveWindowPng(const Target& window, const std::string& path);

// Message boxes shown so far (since the run began). The message box component records
// each box it shows; tests read them.
struct MessageBoxRecord {
    std::string text;
    std::string caption;
    unsigned type = 0;   // MB_* bits: buttons and icon
    int answer = 0;      // what the box answered
};
void RecordMessageBox(MessageBoxRecord record);
const std::vector<MessageBoxRecord>& MessageBoxesShown();

// The armed answer for `kind`, removed; none when nothing is armed (or no run is going on).
std::optional<Answer> TakeAnswer(const std::string& kind);

}  // namespace qvp::automation
QVP_EXPORT_END
#endif /* __cplusplus */

#endif /* QVP_AUTOMATION_H */
