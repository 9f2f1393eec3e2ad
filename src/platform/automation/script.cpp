// The script builder and the built-in steps.
#include <algorithm>

#include "platform/automation/driver_state.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"

namespace qvp::automation {
namespace {

constexpr unsigned kWaitSliceMs = 10;  // the shortest timer period: waits move the clock in slices
// Intermediate moves of a drag, so that the window under the pointer sees motion while the button
// is down.
constexpr int kDragMoves = 4;

// Presses the modifiers in table order and releases them in reverse, as nested key strokes. With
// kCtrl and kAlt set, Ctrl goes down, then Alt; on release Alt goes up first, then Ctrl. Callers
// must pair the two calls with the same mods, or a key stays down for the following steps.
void HoldModifiers(Driver& d, unsigned mods, bool down)
{
    // Runs parallel to bits below: the same index must mean the same key in both arrays.
    const int keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    const unsigned bits[] = {kShift, kCtrl, kAlt};
    for (int i = 0; i < 3; ++i) {
        const int k = down ? i : 2 - i;
        if (mods & bits[k]) d.keyEvent(keys[k], down);
    }
}

// Leaves a trailing plus sign so that the action or key can follow directly, as in
// "Ctrl+Shift+click".
std::string ModsText(unsigned mods)
{
    std::string s;
    if (mods & kCtrl) s += "Ctrl+";
    if (mods & kShift) s += "Shift+";
    if (mods & kAlt) s += "Alt+";
    return s;
}

// One mouse action on a target. The target is looked up when the step runs and not when the script
// is built, so a script can name a window that opens only during the run.
class PointerStep : public Step {
public:
    // The order must match the names table in describe, which is indexed by this value.
    enum class Action { Move, Press, Release, Click, DoubleClick, Drag, Wheel };
    // The end point is used only by Drag and the notches only by Wheel; the defaults fill them for
    // the other actions.
    PointerStep(Action a, Target t, Button b, unsigned mods, Target to = Target(0), int notches = 0)
        : action_(a), target_(std::move(t)), to_(std::move(to)), button_(b), mods_(mods), notches_(notches) {}

    std::string describe() const override
    {
        static const char* names[] = {"move to", "press at", "release at", "click", "double-click", "drag from", "wheel over"};
        std::string s = ModsText(mods_) + names[static_cast<int>(action_)] + " " + target_.describe();
        if (action_ == Action::Drag) s += " to " + to_.describe();
        return s;
    }

    bool run(Driver& d) override
    {
        // Both lookups come before any input is sent, so a failed step leaves no modifier or
        // button held down.
        if (!target_.find()) {
            d.fail(describe() + ": no such window");
            return false;
        }
        if (action_ == Action::Drag && !to_.find()) {
            d.fail(describe() + ": no window for the end point");
            return false;
        }
        const QVPOINT p = target_.screenPoint();
        // Held for this step only. After a Press with Shift, the Shift key is up again while the
        // button is still down; a script that needs it longer uses keyDown and keyUp.
        HoldModifiers(d, mods_, true);
        switch (action_) {
        case Action::Move: d.mouseMove(p); break;
        case Action::Press: d.mouseMove(p); d.mouseButton(button_, true, p); break;
        case Action::Release: d.mouseMove(p); d.mouseButton(button_, false, p); break;
        case Action::Click:
            d.mouseMove(p);
            d.mouseButton(button_, true, p);
            d.mouseButton(button_, false, p);
            break;
        case Action::DoubleClick:
            d.mouseMove(p);
            // Two full press and release pairs at one point. The step does not advance the clock
            // between them, so it adds no delay of its own to the double-click.
            for (int i = 0; i < 2; ++i) {
                d.mouseButton(button_, true, p);
                d.mouseButton(button_, false, p);
            }
            break;
        case Action::Drag: {
            // Resolved before the button goes down, so the end point does not shift if the drag
            // itself moves windows.
            const QVPOINT q = to_.screenPoint();
            d.mouseMove(p);
            d.mouseButton(button_, true, p);
            for (int i = 1; i <= kDragMoves; ++i) {
                // Multiplying before dividing makes the last move land exactly on the end point.
                // For a distance of 10 the offsets are 2, 5, 7 and 10; dividing first would give
                // 2, 4, 6 and 8.
                d.mouseMove(QVPOINT{p.x + (q.x - p.x) * i / kDragMoves, p.y + (q.y - p.y) * i / kDragMoves});
            }
            d.mouseButton(button_, false, q);
            break;
        }
        case Action::Wheel: d.mouseMove(p); d.wheel(notches_, p); break;
        }
        HoldModifiers(d, mods_, false);
        return true;
    }

private:
    Action action_;
    Target target_;
    Target to_;
    Button button_;
    unsigned mods_;
    int notches_;
};

// One keyboard action. Every action but Chord reads keys_[0], so the list must not be empty; the
// builders pass exactly one key for those. Only Press sends the modifiers.
class KeyStep : public Step {
public:
    enum class Action { Press, Down, Up, Chord };
    KeyStep(Action a, std::vector<int> keys, unsigned mods) : action_(a), keys_(std::move(keys)), mods_(mods) {}

    std::string describe() const override
    {
        std::string s = action_ == Action::Down ? "key down " : action_ == Action::Up ? "key up " : "key ";
        s += ModsText(mods_);
        // Keys appear as their numeric codes, so a chord of 17 and 65 reads "key 17+65".
        for (size_t i = 0; i < keys_.size(); ++i) s += (i ? "+" : "") + std::to_string(keys_[i]);
        return s;
    }

    bool run(Driver& d) override
    {
        switch (action_) {
        case Action::Press:
            HoldModifiers(d, mods_, true);
            d.keyEvent(keys_[0], true);
            d.keyEvent(keys_[0], false);
            HoldModifiers(d, mods_, false);
            break;
        case Action::Down: d.keyEvent(keys_[0], true); break;
        case Action::Up: d.keyEvent(keys_[0], false); break;
        case Action::Chord:
            for (int k : keys_) d.keyEvent(k, true);
            // Released in reverse, so the first key of the chord is held around all the others.
            for (auto it = keys_.rbegin(); it != keys_.rend(); ++it) d.keyEvent(*it, false);
            break;
        }
        return true;
    }

private:
    Action action_;
    std::vector<int> keys_;
    unsigned mods_;
};

class TypeStep : public Step {
public:
    explicit TypeStep(std::string text) : text_(std::move(text)) {}
    std::string describe() const override { return "type \"" + text_ + "\""; }
    bool run(Driver& d) override
    {
        d.typeText(text_);
        return true;
    }

private:
    std::string text_;
};

// Lets time pass in slices over several waits for input. While finished is false the driver puts
// the step back at the front of the queue and returns to the waiting loop, which can then handle
// what became due. A wait of 25 ms moves the clock by 10, 10 and 5, and counts as one step.
class WaitStep : public Step {
public:
    explicit WaitStep(unsigned ms) : total_(ms), left_(ms) {}
    std::string describe() const override { return "wait " + std::to_string(total_) + " ms"; }
    bool run(Driver& d) override
    {
        // The minimum also keeps the unsigned remainder from wrapping below zero.
        const unsigned slice = std::min(left_, kWaitSliceMs);
        d.advanceClock(slice);
        left_ -= slice;
        return true;
    }
    bool finished() const override { return left_ == 0; }

private:
    unsigned total_;
    unsigned left_;
};

// Runs test code between inputs. An exception from the callback is caught by the driver, which
// records it and aborts the run.
class InspectStep : public Step {
public:
    explicit InspectStep(std::function<void(Script&)> fn) : fn_(std::move(fn)) {}
    std::string describe() const override { return "inspect"; }
    // Nothing is injected, so the driver goes straight on to the next step instead of returning to
    // a loop that would have no new input.
    bool waitsForInput() const override { return false; }
    bool run(Driver& d) override
    {
        // Serves only to collect steps; it is not run as a script itself.
        Script added;
        fn_(added);
        // Steps the callback added run next, before the rest of the script.
        if (RunState* run = CurrentRun(); run && !added.impl().steps.empty()) {
            auto& p = run->pending;
            // This step has already left the queue, so the front is the place right after it. If
            // the callback adds A and B while C is pending, the order becomes A, B, C. The entries
            // share ownership of their steps, so these outlive the local script.
            p.insert(p.begin(), added.impl().steps.begin(), added.impl().steps.end());
        }
        return true;
    }

private:
    std::function<void(Script&)> fn_;
};

// Without a window it saves the whole screen. A failed save returns false and so ends the run.
class SnapshotStep : public Step {
public:
    SnapshotStep(std::optional<Target> window, std::string path) : window_(std::move(window)), path_(std::move(path)) {}
    std::string describe() const override
    {
        return "snapshot " + (window_ ? window_->describe() + " " : std::string("of the screen ")) + "to " + path_;
    }
    bool waitsForInput() const override { return false; }
    bool run(Driver& d) override
    {
        const bool ok = window_ ? SaveWindowPng(*window_, path_) : SaveScreenPng(path_);
        if (!ok) d.fail(describe() + ": could not be saved");
        return ok;
    }

private:
    std::optional<Target> window_;
    std::string path_;
};

// Sets how far the clock moves on each peek. The value lives in the run's state, so it holds until
// another such step changes it, 0 turns it off, and a new run starts at 0.
class ClockPerPeekStep : public Step {
public:
    explicit ClockPerPeekStep(unsigned ms) : ms_(ms) {}
    std::string describe() const override { return "clock per peek " + std::to_string(ms_) + " ms"; }
    bool waitsForInput() const override { return false; }
    bool run(Driver&) override
    {
        if (RunState* run = CurrentRun()) run->clockPerPeek = ms_;
        return true;
    }

private:
    unsigned ms_;
};

// Stores an answer in advance for a piece that opens later. Answers queue up by kind and are taken
// oldest first, so two armed for "file" serve the first and then the second taker. It has to run
// before the input that opens the piece.
class AnswerStep : public Step {
public:
    AnswerStep(std::string kind, Answer a) : kind_(std::move(kind)), answer_(std::move(a)) {}
    std::string describe() const override { return "arm an answer for the next " + kind_; }
    bool waitsForInput() const override { return false; }
    bool run(Driver&) override
    {
        if (RunState* run = CurrentRun()) run->answers[kind_].push_back(answer_);
        return true;
    }

private:
    std::string kind_;
    Answer answer_;
};

}  // namespace

void Script::Impl::Add(std::shared_ptr<Step> step)
{
    // A null step is dropped without using up a pending mark, which then goes to the next real
    // step.
    if (!step) return;
    steps.push_back(StepEntry{std::move(step), markPeeks});
    // A mark covers one step: after afterPeeks(3), click a, click b, the first click has 3 peeks
    // and the second 0.
    markPeeks = 0;
}

Script::Script() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as destroying and moving its owner requires.
Script::~Script() = default;
Script::Script(Script&&) noexcept = default;
Script& Script::operator=(Script&&) noexcept = default;

using PA = PointerStep::Action;

// The builder methods only queue a step or set a mark and return the script for chaining. No input
// is sent until Run works through a copy of the queue.
Script& Script::move(Target t, unsigned m) { impl_->Add(std::make_shared<PointerStep>(PA::Move, std::move(t), Button::Left, m)); return *this; }
Script& Script::press(Target t, Button b, unsigned m) { impl_->Add(std::make_shared<PointerStep>(PA::Press, std::move(t), b, m)); return *this; }
Script& Script::release(Target t, Button b, unsigned m) { impl_->Add(std::make_shared<PointerStep>(PA::Release, std::move(t), b, m)); return *this; }
Script& Script::click(Target t, unsigned m) { impl_->Add(std::make_shared<PointerStep>(PA::Click, std::move(t), Button::Left, m)); return *this; }
Script& Script::rightClick(Target t, unsigned m) { impl_->Add(std::make_shared<PointerStep>(PA::Click, std::move(t), Button::Right, m)); return *this; }
Script& Script::doubleClick(Target t, unsigned m) { impl_->Add(std::make_shared<PointerStep>(PA::DoubleClick, std::move(t), Button::Left, m)); return *this; }
Script& Script::drag(Target from, Target to, unsigned m)
{
    impl_->Add(std::make_shared<PointerStep>(PA::Drag, std::move(from), Button::Left, m, std::move(to)));
    return *this;
}
Script& Script::wheel(Target t, int notches, unsigned m)
{
    // Target(0) just fills the end point parameter to reach notches; Wheel does not look at it.
    impl_->Add(std::make_shared<PointerStep>(PA::Wheel, std::move(t), Button::Left, m, Target(0), notches));
    return *this;
}

Script& Script::key(int vk, unsigned m) { impl_->Add(std::make_shared<KeyStep>(KeyStep::Action::Press, std::vector<int>{vk}, m)); return *this; }
Script& Script::keyDown(int vk) { impl_->Add(std::make_shared<KeyStep>(KeyStep::Action::Down, std::vector<int>{vk}, 0)); return *this; }
Script& Script::keyUp(int vk) { impl_->Add(std::make_shared<KeyStep>(KeyStep::Action::Up, std::vector<int>{vk}, 0)); return *this; }
Script& Script::chord(std::initializer_list<int> keys)
{
    // An empty chord queues nothing, so a mark set before it stays for the next step.
    if (keys.size() == 0) return *this;
    impl_->Add(std::make_shared<KeyStep>(KeyStep::Action::Chord, std::vector<int>(keys), 0));
    return *this;
}
Script& Script::typeText(std::string utf8) { impl_->Add(std::make_shared<TypeStep>(std::move(utf8))); return *this; }
Script& Script::wait(unsigned ms) { impl_->Add(std::make_shared<WaitStep>(ms)); return *this; }
Script& Script::inspect(std::function<void()> fn)
{
    // Adapts the callback without parameters to the one InspectStep expects. An empty function
    // still gives a step, which then does nothing.
    impl_->Add(std::make_shared<InspectStep>([fn = std::move(fn)](Script&) { if (fn) fn(); }));
    return *this;
}
Script& Script::inspect(std::function<void(Script&)> fn)
{
    impl_->Add(std::make_shared<InspectStep>([fn = std::move(fn)](Script& s) { if (fn) fn(s); }));
    return *this;
}
Script& Script::snapshot(std::string path) { impl_->Add(std::make_shared<SnapshotStep>(std::nullopt, std::move(path))); return *this; }
Script& Script::snapshot(Target w, std::string path) { impl_->Add(std::make_shared<SnapshotStep>(std::move(w), std::move(path))); return *this; }
Script& Script::atNextPeek() { impl_->markPeeks = 1; return *this; }
// At least 1, because 0 means delivery at a wait for input. The driver posts one filler message
// fewer than the count: none for 1, two for 3. A marked step at the very start of the queue has no
// earlier input to follow and runs at the first wait like an unmarked one.
Script& Script::afterPeeks(int peeks) { impl_->markPeeks = std::max(1, peeks); return *this; }
Script& Script::clockPerPeek(unsigned ms) { impl_->Add(std::make_shared<ClockPerPeekStep>(ms)); return *this; }
Script& Script::add(std::shared_ptr<Step> step) { impl_->Add(std::move(step)); return *this; }
Script& Script::answer(std::string kind, Answer a) { impl_->Add(std::make_shared<AnswerStep>(std::move(kind), std::move(a))); return *this; }
// Counts queued steps, including those that send no input; marks do not count, and a run leaves
// the number unchanged.
size_t Script::size() const { return impl_->steps.size(); }

}  // namespace qvp::automation
