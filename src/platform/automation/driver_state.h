// The automation driver's state during a run (internal to the driver).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvplatform/qvp_automation.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::automation {

// A step with its delivery: at a wait for input (peeks 0) or once that many messages have
// been fetched after the previous step's input.
struct StepEntry {
    std::shared_ptr<Step> step;
    int peeks = 0;
};

struct Script::Impl {
    std::deque<StepEntry> steps;
    int markPeeks = 0;  // set by atNextPeek/afterPeeks for the next step added
    void Add(std::shared_ptr<Step> step);
};

struct RunState {
    Script* script = nullptr;
    std::deque<StepEntry> pending;
    std::vector<std::string> failures;
    size_t stepsRun = 0;
    bool aborted = false;           // a step failed: the rest is dropped
    bool exhaustionReported = false;
    std::map<QVHWND, int> cancelAttempts;
    std::map<std::string, std::deque<Answer>> answers;
    std::vector<MessageBoxRecord> boxes;
    size_t beepsAtStart = 0;
    unsigned clockPerPeek = 0;
};

// Null outside a run.
RunState* CurrentRun();

}  // namespace qvp::automation
QVP_EXPORT_END
