// The stress sequence runner: the host, the two runs, the random actions and the checks.
#include "stress/dialog_stress.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

#include "platform/controls/basic/control_defs.h"
#include "platform/core/styles.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/menu/menu_tracker.h"
#include "platform/msgbox/message_box.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg::stress {
namespace {

namespace qa = qvp::automation;

// A host bitmap that frees itself; copies are deep (qvk_copy_bitmap).
class Host {
public:
    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host() { qvk_free_bitmap(&bmp); }
    bool CopyFrom(const Host& other) { return qvk_copy_bitmap(&bmp, &other.bmp, 164) == QV_SUCCESS; }
    std::vector<uint8_t> Rows() const
    {
        std::vector<uint8_t> out{static_cast<uint8_t>(bmp.bits_per_pixel), static_cast<uint8_t>(bmp.order)};
        // 12-bit grey keeps one 16-bit word per pixel.
        const size_t bits = bmp.bits_per_pixel == 12 ? 16 : static_cast<size_t>(bmp.bits_per_pixel);
        const size_t row_bytes = (static_cast<size_t>(bmp.width) * bits + 7) / 8;
        for (int32_t y = 0; y < bmp.height; ++y) {
            void* row = nullptr;
            if (qvk_get_row_address(&bmp, y, &row) != QV_SUCCESS)
                return {};
            out.insert(out.end(), static_cast<uint8_t*>(row), static_cast<uint8_t*>(row) + row_bytes);
        }
        return out;
    }
    QvBitmap bmp{};
};

// A gradient in one of the formats hosts use most, of a size that keeps previews quick.
bool MakeHost(Host& host, Rng& rng)
{
    struct Format {
        int32_t bpp, order;
    };
    static const Format kFormats[] = {{24, QV_ORDER_BGR}, {24, QV_ORDER_BGR}, {32, QV_ORDER_RGB}, {8, QV_ORDER_GRAY}, {8, QV_ORDER_BGR}};
    const Format f = kFormats[rng() % std::size(kFormats)];
    const int32_t w = 24 + static_cast<int32_t>(rng() % 40), h = 16 + static_cast<int32_t>(rng() % 30);
    if (qvk_alloc_bitmap(&host.bmp, 164, 1, w, h, f.bpp, f.order, nullptr, 1, 0, 0) != QV_SUCCESS)
        return false;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            qvk_put_pixel(&host.bmp, y, x, QV_RGB(x * 255 / w, y * 255 / h, (x + y) * 127 / (w + h) + 40));
    return true;
}

// ---- Random actions --------------------------------------------------------------------

std::string ClassOf(qvp::HWND h)
{
    char name[64] = {0};
    qvp::GetClassName(h, name, sizeof name);
    return name;
}

int RandomIn(Rng& rng, int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1)); }

std::string RandomText(Rng& rng)
{
    static const char* const kOdd[] = {"", "-", "abc", "1e3", "99999999999", "-2147483649", "0x10", " 7", "3.5", "--1", "%"};
    switch (rng() % 4) {
    case 0:
        return kOdd[rng() % std::size(kOdd)];
    case 1:
        return std::to_string(RandomIn(rng, -100000, 100000));
    default:
        return std::to_string(RandomIn(rng, -10, 600));
    }
}

// The controls an action may touch: visible, enabled, not OK, Cancel or Help, and no button
// that opens a file dialog ("Load...", "Save...").
std::vector<qvp::HWND> Candidates(qvp::HWND dialog, const StressDialog& d)
{
    std::vector<qvp::HWND> out;
    qvp::EnumChildWindows(dialog, [&](qvp::HWND h) {
        const int id = qvp::GetDlgCtrlID(h);
        if (!qvp::IsWindowVisible(h) || !qvp::IsWindowEnabled(h) || id == qvp::IDOK || id == qvp::IDCANCEL || id == qvp::IDHELP)
            return qvp::TRUE;
        for (const int avoided : d.avoid)
            if (id == avoided)
                return qvp::TRUE;
        const std::string cls = ClassOf(h);
        if (cls == "Static" || (cls == "Button" && qvp::GetWindowTextString(h).find("...") != std::string::npos))
            return qvp::TRUE;
        // Hooked rows leave group frames alone: a click at a frame's centre lands on whatever
        // control lies there (a drop-down list opened and closed by turns).
        if (d.hooks != nullptr && cls == "Button" &&
            (static_cast<qvp::DWORD>(qvp::GetWindowLong(h, qvp::GWL_STYLE)) & qvp::BS_TYPEMASK) == qvp::BS_GROUPBOX)
            return qvp::TRUE;
        out.push_back(h);
        return qvp::TRUE;
    });
    return out;
}

qa::Target RandomPoint(qvp::HWND h, Rng& rng)
{
    qvp::RECT r{};
    qvp::GetClientRect(h, &r);
    const int w = std::max<int>(1, r.right), hgt = std::max<int>(1, r.bottom);
    return qa::Target::Window(h).at(RandomIn(rng, 0, w - 1), RandomIn(rng, 0, hgt - 1));
}

bool Listed(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

constexpr unsigned kPastDoubleClickMs = 510;

// A drag in one of the dialog's own controls (hooked rows): it may end in the control the
// row pairs with this one, and may use the right button.
void AddHookedDrag(qa::Script& s, qvp::HWND h, Rng& rng, std::ostringstream& log, const StressHooks& hooks)
{
    const int id = qvp::GetDlgCtrlID(h);
    qvp::HWND end = h;
    for (const auto& [from, to] : hooks.cross_drags)
        if (from == id && rng() % 2)
            if (const qvp::HWND other = qa::FindById(to))
                end = other;
    const qa::Target from = RandomPoint(h, rng);
    const qa::Target via = RandomPoint(end, rng);
    const qa::Target to = RandomPoint(end, rng);
    const char* where = end == h ? "" : " into " ;
    if (Listed(hooks.right_drags, id) && rng() % 2) {
        log << "right drag" << where << (end == h ? "" : std::to_string(qvp::GetDlgCtrlID(end))) << "]";
        s.press(from, qa::Button::Right).move(via).move(to).release(to, qa::Button::Right);
    } else {
        log << "drag" << where << (end == h ? "" : std::to_string(qvp::GetDlgCtrlID(end))) << "]";
        s.drag(from, to);
    }
}

// A click in one of the dialog's own controls (hooked rows with rich clicks): sometimes with
// the right button, Ctrl or Shift.
void AddHookedClick(qa::Script& s, qvp::HWND h, Rng& rng, std::ostringstream& log)
{
    const qa::Target at = RandomPoint(h, rng);
    switch (rng() % 8) {
    case 0:
    case 1:
        log << "right click]";
        s.rightClick(at);
        break;
    case 2:
        log << "Ctrl click]";
        s.click(at, qa::kCtrl);
        break;
    case 3:
        log << "Shift click]";
        s.click(at, qa::kShift);
        break;
    default:
        log << "click]";
        s.click(at);
        break;
    }
}

// The wait that keeps a click from making a double click with the one before. Hooked rows
// wait before the step that may be marked to arrive during a computation (NextStep): a marked
// wait would be cut to one slice of the clock.
qa::Script& PastDoubleClick(qa::Script& s, const StressHooks* hooks)
{
    return hooks != nullptr ? s : s.wait(kPastDoubleClickMs);
}

// Adds the steps of one action on `h` to `s`; `log` gets its description. `hooks` (of the
// hooked rows only) widens what pointer actions in the dialog's own controls do.
void AddAction(qa::Script& s, qvp::HWND h, Rng& rng, std::ostringstream& log, const StressHooks* hooks)
{
    const std::string cls = ClassOf(h);
    const qa::Target t = qa::Target::Window(h);
    log << " [" << cls << " " << qvp::GetDlgCtrlID(h) << ": ";
    if (cls == "Edit") {
        const std::string text = RandomText(rng);
        log << "type '" << text << "' in " << qvp::GetDlgCtrlID(qvp::GetParent(h)) << "]";
        PastDoubleClick(s, hooks).click(t).key('A', qa::kCtrl).typeText(text);
        s.key(qvp::VK_TAB);
    } else if (cls == "msctls_trackbar32") {
        static const int kKeys[] = {qvp::VK_LEFT, qvp::VK_RIGHT, qvp::VK_UP, qvp::VK_DOWN, qvp::VK_PRIOR, qvp::VK_NEXT, qvp::VK_HOME, qvp::VK_END};
        if (rng() % 2) {
            log << "drag]";
            s.drag(RandomPoint(h, rng), RandomPoint(h, rng));
        } else {
            const int key = kKeys[rng() % std::size(kKeys)];
            log << "key " << key << "]";
            s.click(RandomPoint(h, rng)).key(key);
        }
    } else if (cls == "ComboBox") {
        log << "choose]";
        s.click(t).key(rng() % 2 ? qvp::VK_DOWN : qvp::VK_UP).key(qvp::VK_RETURN);
    } else if (cls == "Button" || cls == "ToolbarWindow32" || cls == "msctls_updown32") {
        log << "click]";
        PastDoubleClick(s, hooks).click(cls == "Button" ? t : RandomPoint(h, rng));
    } else {
        // Viewers, curve editors, sliders of our own: drags, clicks and wheel turns.
        switch (rng() % 3) {
        case 0:
            if (hooks) {
                AddHookedDrag(s, h, rng, log, *hooks);
                break;
            }
            log << "drag]";
            s.drag(RandomPoint(h, rng), RandomPoint(h, rng));
            break;
        case 1:
            if (hooks && hooks->rich_clicks) {
                AddHookedClick(s, h, rng, log);
                break;
            }
            log << "click]";
            PastDoubleClick(s, hooks).click(RandomPoint(h, rng));
            break;
        default:
            log << "wheel]";
            s.wheel(RandomPoint(h, rng), rng() % 2 ? 1 : -1);
            break;
        }
    }
}

enum class Ending { Ok, Cancel, Escape };

// Marks the next step of `s` to arrive while the computation the previous one starts pumps
// the queue, about a third of the time, and lets timers run now and then.
void MaybeDuringComputation(qa::Script& s, Rng& rng, std::ostringstream& log)
{
    switch (rng() % 6) {
    case 0:
        log << " (at next peek)";
        s.atNextPeek();
        break;
    case 1: {
        const int peeks = RandomIn(rng, 2, 8);
        log << " (after " << peeks << " peeks)";
        s.afterPeeks(peeks);
        break;
    }
    case 2: {
        const unsigned ms = static_cast<unsigned>(RandomIn(rng, 10, 800));
        log << " (wait " << ms << ")";
        s.wait(ms);
        break;
    }
    default:
        break;
    }
}

// One sequence's run as its steps see it.
struct SequenceState {
    SequenceState(const StressDialog& dialog, uint32_t seed, Ending last) : d(dialog), rng(seed), ending(last) {}
    const StressDialog& d;
    Rng rng;
    std::ostringstream log;
    Ending ending;               // the last step; OK or Cancel that is not available becomes Escape
    qvp::HWND root = nullptr;    // the dialog under test (hooked rows with nested windows)
    std::vector<uint32_t> state; // read by the row's observe before the last step
    bool observed = false;
};
using State = std::shared_ptr<SequenceState>;

// A message box, menu or other window open over the dialog gets a user's answer: true when
// one was added to `s`.
bool AnswerNested(qa::Script& s, SequenceState& st, qvp::HWND active)
{
    if (qvp::GetTrackedMenu() != nullptr) {
        if (st.rng() % 3 == 0) {
            st.log << " [menu: Escape]";
            s.key(qvp::VK_ESCAPE);
        } else {
            const int downs = RandomIn(st.rng, 0, 6);
            st.log << " [menu: " << downs << " down, Return]";
            for (int i = 0; i < downs; ++i)
                s.key(qvp::VK_DOWN);
            s.key(qvp::VK_RETURN);
        }
        return true;
    }
    if (const qvp::HWND box = qvp::GetActiveMessageBox()) {
        std::vector<qvp::HWND> buttons;
        qvp::EnumChildWindows(box, [&](qvp::HWND h) {
            if (qvp::IsWindowVisible(h) && ClassOf(h) == "Button")
                buttons.push_back(h);
            return qvp::TRUE;
        });
        if (buttons.empty()) {
            st.log << " [message box: Escape]";
            s.key(qvp::VK_ESCAPE);
        } else {
            const qvp::HWND b = buttons[st.rng() % buttons.size()];
            st.log << " [message box \"" << qvp::GetWindowTextString(box) << "\": " << qvp::GetDlgCtrlID(b) << "]";
            s.wait(kPastDoubleClickMs).click(qa::Target::Window(b));
        }
        return true;
    }
    if (active != nullptr && st.root != nullptr && active != st.root) {
        // A dialog of the dialog's own (a number entry, the colour picker): Escape, or a
        // value typed into what has the focus and Return.
        if (st.rng() % 2) {
            st.log << " [" << qvp::GetWindowTextString(active) << ": Escape]";
            s.key(qvp::VK_ESCAPE);
        } else {
            const std::string text = RandomText(st.rng);
            st.log << " [" << qvp::GetWindowTextString(active) << ": type '" << text << "', Return]";
            s.typeText(text).key(qvp::VK_RETURN);
        }
        return true;
    }
    return false;
}

bool Available(qvp::HWND dialog, int id)
{
    const qvp::HWND b = qvp::GetDlgItem(dialog, id);
    return b != nullptr && qvp::IsWindowVisible(b) && qvp::IsWindowEnabled(b);
}

// Step `left` of a sequence: one action on a random control and the next step, or the end.
void NextStep(qa::Script& s, const State& st, int left)
{
    const StressDialog& d = st->d;
    const StressHooks* hooks = d.hooks;
    const bool nested = hooks != nullptr && hooks->nested;
    qvp::HWND dialog = qa::Target::ActiveDialog().find();
    if (nested) {
        if (st->root == nullptr)
            st->root = dialog;  // the first wait is the dialog's own
        if (AnswerNested(s, *st, dialog)) {
            s.inspect([st, left](qa::Script& next) { NextStep(next, st, left); });
            return;
        }
        dialog = st->root;
    }
    std::vector<qvp::HWND> controls = dialog ? Candidates(dialog, d) : std::vector<qvp::HWND>{};
    if (hooks != nullptr && !hooks->favoured.empty()) {
        const std::vector<qvp::HWND> once = controls;
        for (const qvp::HWND h : once)
            if (Listed(hooks->favoured, qvp::GetDlgCtrlID(h)))
                controls.insert(controls.end(), 2, h);
    }
    if (left > 0 && !controls.empty()) {
        if (hooks != nullptr)
            s.wait(kPastDoubleClickMs);
        MaybeDuringComputation(s, st->rng, st->log);
        AddAction(s, controls[st->rng() % controls.size()], st->rng, st->log, hooks);
        s.inspect([st, left](qa::Script& next) { NextStep(next, st, left - 1); });
        return;
    }
    if (hooks != nullptr && hooks->observe != nullptr && dialog != nullptr) {
        st->state.clear();
        hooks->observe(dialog, st->state);
        st->observed = true;
    }
    if (nested && dialog != nullptr) {
        // A question at the end ("drop the changes?") is answered OK, so that the dialog closes.
        s.answer("messagebox", qa::Answer{qvp::IDOK, "", 0});
        const int button = st->ending == Ending::Ok ? qvp::IDOK : qvp::IDCANCEL;
        if (st->ending != Ending::Escape && !Available(dialog, button)) {
            st->log << (button == qvp::IDOK ? " (OK" : " (Cancel") << " not available)";
            st->ending = Ending::Escape;
        }
    }
    MaybeDuringComputation(s, st->rng, st->log);
    if (st->ending == Ending::Ok) {
        st->log << " OK";
        s.click(qvp::IDOK);
    } else if (st->ending == Ending::Cancel) {
        st->log << " Cancel";
        s.click(qvp::IDCANCEL);
    } else {
        st->log << " Escape";
        s.key(qvp::VK_ESCAPE);
    }
}

struct RunOutcome {
    int32_t rc = 0;
    std::string failures;
    std::string steps;
    Ending ending = Ending::Cancel;  // the last step as taken
    std::vector<uint32_t> state;
    bool observed = false;
};

RunOutcome RunOnce(const StressDialog& d, void* record, uint32_t seed, int actions, Ending ending)
{
    auto st = std::make_shared<SequenceState>(d, seed, ending);
    qa::Script script;
    script.inspect([st, actions](qa::Script& s) { NextStep(s, st, actions); });
    RunOutcome out;
    const qa::RunResult run = qa::Run(script, [&] { out.rc = d.run(record); });
    if (!run.failures.empty() && out.rc > 0)
        out.failures = run.message();
    if (qa::Target::ActiveDialog().find() != nullptr)
        out.failures += "a dialog is still open after the run\n";
    out.steps = st->log.str();
    out.ending = st->ending;
    out.state = std::move(st->state);
    out.observed = st->observed;
    return out;
}

// The record's bytes outside the flag field and the fields OK fills only with bit 0 clear.
std::vector<uint8_t> Settings(const StressDialog& d, const uint8_t* record)
{
    std::vector<uint8_t> out(record, record + d.record_size);
    std::memset(out.data() + d.flags_offset, 0, 4);
    if (d.hooks == nullptr || !d.hooks->no_bitmap)
        std::memset(out.data() + d.bitmap_offset, 0, sizeof(QvBitmap*));
    for (const auto& [offset, size] : d.outputs)
        std::memset(out.data() + offset, 0, size);
    if (d.hooks != nullptr)
        for (const auto& [offset, size] : d.hooks->own_fields)
            std::memset(out.data() + offset, 0, size);
    return out;
}

// The host's bitmap after `ok_record` (bit 0 clear) is applied to a fresh copy of `original`;
// `answer` gets what the export answers for it (100, or the operation's failure code).
std::vector<uint8_t> Reference(const StressDialog& d, const std::vector<uint8_t>& ok_record, const Host& original,
                               int32_t& answer, std::string& failure)
{
    Host copy;
    if (!copy.CopyFrom(original))
        return failure = "no copy of the host for the reference", std::vector<uint8_t>{};
    if (d.apply != nullptr) {
        const int32_t rc = d.apply(ok_record.data(), &copy.bmp);
        answer = rc == QV_SUCCESS ? QVDLG_OK : rc;
        return copy.Rows();
    }
    std::vector<uint8_t> record = ok_record;
    uint32_t flags = 0;
    std::memcpy(&flags, record.data() + d.flags_offset, 4);
    flags |= QVDLG_FLAG_APPLY;
    std::memcpy(record.data() + d.flags_offset, &flags, 4);
    QvBitmap* bmp = &copy.bmp;
    std::memcpy(record.data() + d.bitmap_offset, &bmp, sizeof bmp);
    qa::Script script;
    script.click(qvp::IDOK);
    const qa::RunResult run = qa::Run(script, [&] { answer = d.run(record.data()); });
    if (!run.ok)
        failure = "the reference run failed: " + run.message();
    return copy.Rows();
}

// Frees, on every way out of a sequence, what OK handed out and what the rows' make gave
// the records.
class RecordRelease {
public:
    RecordRelease(const StressDialog& d, std::vector<uint8_t> (&records)[2], const RunOutcome (&runs)[2], const int32_t& ok_rc)
        : d_(d), records_(records), runs_(runs), ok_rc_(ok_rc)
    {
    }
    RecordRelease(const RecordRelease&) = delete;
    RecordRelease& operator=(const RecordRelease&) = delete;
    ~RecordRelease()
    {
        for (int pass = 0; pass < 2; ++pass) {
            if (records_[pass].empty())
                continue;
            if (runs_[pass].rc == ok_rc_ && d_.release != nullptr)
                d_.release(records_[pass].data());
            if (d_.hooks != nullptr && d_.hooks->dispose != nullptr)
                d_.hooks->dispose(records_[pass].data());
        }
    }

private:
    const StressDialog& d_;
    std::vector<uint8_t> (&records_)[2];
    const RunOutcome (&runs_)[2];
    const int32_t& ok_rc_;
};

int32_t ExpectedAnswer(Ending ending, int32_t ok_rc) { return ending == Ending::Ok ? ok_rc : QVDLG_CANCEL; }

}  // namespace

std::string RunStressSequence(const StressDialog& d, uint32_t seed, const StressOptions& options)
{
    const StressHooks* hooks = d.hooks;
    Rng rng(seed);
    Host original;
    if (!(hooks != nullptr && hooks->make_host != nullptr ? hooks->make_host(&original.bmp, rng) : MakeHost(original, rng)))
        return "no host bitmap";
    const int max_actions = hooks != nullptr && hooks->max_actions > 0 ? hooks->max_actions : options.max_actions;
    const int actions = static_cast<int>(rng() % static_cast<uint32_t>(max_actions + 1));
    const auto ending = static_cast<Ending>(rng() % 3);
    const uint32_t flags = QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | (rng() % 2 ? QVDLG_FLAG_LIVE_PREVIEW : 0u);
    const uint32_t action_seed = static_cast<uint32_t>(rng());

    Host host[2];
    std::vector<uint8_t> records[2];
    RunOutcome runs[2];
    int32_t ok_rc = QVDLG_OK;
    RecordRelease release(d, records, runs, ok_rc);
    for (int pass = 0; pass < 2; ++pass) {
        if (!host[pass].CopyFrom(original))
            return "no copy of the host";
        records[pass].assign(d.record_size, 0);
        Rng settings(seed ^ 0x5EEDu);
        d.make(records[pass].data(), &host[pass].bmp, flags | (pass == 1 ? QVDLG_FLAG_APPLY : 0u), settings);
        if (pass == 0 && hooks != nullptr && hooks->ok_answer != nullptr)
            ok_rc = hooks->ok_answer(records[0].data());
        const std::vector<uint8_t> before = records[pass];
        runs[pass] = RunOnce(d, records[pass].data(), action_seed, actions, ending);
        std::ostringstream why;
        const RunOutcome& r = runs[pass];
        const int32_t expected = ExpectedAnswer(r.ending, ok_rc);
        if (r.rc != expected && r.rc >= 0)
            why << "answered " << r.rc << " where the last step asks for " << expected << "\n";
        // OK with flag bit 0 writes the record back also when the operation on the host's
        // bitmap fails; the answer is then the operation's code.
        const bool failed_at_ok = r.ending == Ending::Ok && r.rc <= 0 && pass == 1 && runs[0].rc == QVDLG_OK;
        std::vector<uint8_t> unchanged = before;
        if (r.rc != ok_rc && !failed_at_ok && hooks != nullptr && hooks->unchanged != nullptr)
            hooks->unchanged(r.rc, unchanged.data());
        if (r.rc != ok_rc && !failed_at_ok && records[pass] != unchanged)
            why << "the record changed although the dialog answered " << r.rc << "\n";
        if ((r.rc != QVDLG_OK || pass == 0) && host[pass].Rows() != original.Rows())
            why << "the host's bitmap changed without OK and flag bit 0\n";
        if (hooks != nullptr && hooks->check != nullptr && r.failures.empty()) {
            const RunFacts facts{pass, r.rc, ok_rc, before.data(), records[pass].data(), r.observed ? &r.state : nullptr};
            why << hooks->check(facts);
        }
        why << r.failures;
        if (!why.str().empty())
            return std::string(d.name) + " seed " + std::to_string(seed) + (pass ? " (flag bit 0)" : "") + ": " +
                   why.str() + "steps:" + r.steps;
        if (options.verbose) {
            std::printf("%s seed %u pass %d -> %d:%s\n  record words:", d.name, seed, pass, r.rc, r.steps.c_str());
            for (size_t at = 0; at + 4 <= d.record_size; at += 4) {
                int32_t word = 0;
                std::memcpy(&word, records[pass].data() + at, 4);
                std::printf(" %d", word);
            }
            std::printf("\n");
        }
    }

    std::string failure;
    const bool written_back = runs[1].rc == QVDLG_OK || (runs[0].rc == QVDLG_OK && runs[1].rc <= 0 && ending == Ending::Ok);
    if (runs[0].rc != runs[1].rc && !written_back)
        failure = "the two runs answered " + std::to_string(runs[0].rc) + " and " + std::to_string(runs[1].rc);
    else if (runs[0].steps != runs[1].steps)
        failure = "the two runs took different steps:" + runs[0].steps + "\n versus:" + runs[1].steps;
    else if (runs[0].state != runs[1].state)
        failure = "the dialog's state before the last step differs between flag bit 0 clear and set";
    else if (runs[0].rc == ok_rc && Settings(d, records[0].data()) != Settings(d, records[1].data()))
        failure = "the records after OK differ between flag bit 0 clear and set";
    else if (runs[0].rc == QVDLG_OK && (hooks == nullptr || !hooks->no_bitmap)) {
        // The last settings applied once give the second run's bitmap, or fail as it did.
        int32_t answer = 0;
        const std::vector<uint8_t> reference = Reference(d, records[0], original, answer, failure);
        if (failure.empty() && (answer == QVDLG_OK) != (runs[1].rc == QVDLG_OK))
            failure = "the last settings applied once answer " + std::to_string(answer) + ", the dialog " +
                      std::to_string(runs[1].rc);
        else if (failure.empty() && runs[1].rc == QVDLG_OK && reference != host[1].Rows())
            failure = "the host's bitmap after OK is not the last settings applied once";
    }
    if (!failure.empty())
        return std::string(d.name) + " seed " + std::to_string(seed) + ": " + failure + "\nsteps:" + runs[0].steps;
    return "";
}

}  // namespace qvdlg::stress
