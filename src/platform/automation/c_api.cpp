// The C interface of the automation driver; nothing is thrown through it.
#include <new>
#include <string>

#include "qvplatform/qvp_automation.h"

// What the opaque handle points to: the script under construction and the failure text of its
// latest run.
struct QvpScript_ {
    qvp::automation::Script script;
    std::string failures;
};

namespace {

// Keeps C++ exceptions from crossing into C callers. A result of 1 means that the step was queued,
// not that it has been performed.
template <class Fn>
int Guard(QVPSCRIPT s, Fn fn)
{
    if (!s) return 0;
    try {
        fn(s->script);
        return 1;
    } catch (...) {
        return 0;
    }
}

}  // namespace

extern "C" {

QVPSCRIPT qvp_script_create(void) { return new (std::nothrow) QvpScript_(); }
void qvp_script_destroy(QVPSCRIPT script) { delete script; }

int qvp_script_click(QVPSCRIPT s, int id, unsigned mods)
{
    return Guard(s, [&](qvp::automation::Script& sc) { sc.click(id, mods); });
}

int qvp_script_double_click(QVPSCRIPT s, int id, unsigned mods)
{
    return Guard(s, [&](qvp::automation::Script& sc) { sc.doubleClick(id, mods); });
}

int qvp_script_key(QVPSCRIPT s, int vk, unsigned mods)
{
    return Guard(s, [&](qvp::automation::Script& sc) { sc.key(vk, mods); });
}

int qvp_script_type_text(QVPSCRIPT s, const char* utf8)
{
    return Guard(s, [&](qvp::automation::Script& sc) { sc.typeText(utf8 ? utf8 : ""); });
}

int qvp_script_wait(QVPSCRIPT s, unsigned ms)
{
    return Guard(s, [&](qvp::automation::Script& sc) { sc.wait(ms); });
}

int qvp_script_snapshot(QVPSCRIPT s, const char* path)
{
    // Checked here because a std::string must not be built from a null pointer.
    if (!path) return 0;
    return Guard(s, [&](qvp::automation::Script& sc) { sc.snapshot(std::string(path)); });
}

int qvp_script_inspect(QVPSCRIPT s, void (*callback)(void*), void* user)
{
    if (!callback) return 0;
    // Only the two pointers are stored. The callback runs later, inside qvp_script_run, so
    // whatever user points to must live until then.
    return Guard(s, [&](qvp::automation::Script& sc) { sc.inspect([callback, user] { callback(user); }); });
}

int qvp_script_run(QVPSCRIPT s, int (*body)(void*), void* user, int* bodyResult)
{
    if (!s) return 0;
    try {
        // Stays 0 when there is no body or when the body throws, which Run records as a failure.
        int answer = 0;
        const qvp::automation::RunResult r = qvp::automation::Run(s->script, [&] {
            if (body) answer = body(user);
        });
        // Written even when the run failed, so callers must check the return value separately.
        if (bodyResult) *bodyResult = answer;
        s->failures = r.message();
        return r.ok ? 1 : 0;
    } catch (...) {
        s->failures = "the run failed: out of memory\n";
        return 0;
    }
}

// The pointer belongs to the handle and is good until the next run or the destroy call.
const char* qvp_script_failures(QVPSCRIPT s) { return s ? s->failures.c_str() : ""; }

}  // extern "C"
