#include "scoring/ChecklistButtons.h"

#include <string>
#include <vector>

namespace scoring {

namespace {

// Checks the task and records it when it passes; otherwise the step carries every message and
// nothing changes.
ChecklistStep Record(ScoringState& state, const TaskChecklist& onScreen) {
    ChecklistStep step;
    step.Messages = ValidateTask(onScreen);
    if (!step.Messages.empty()) return step;
    RecordTask(state, onScreen);
    step.Recorded = onScreen;
    return step;
}

}  // namespace

ChecklistStep NextTask(ScoringState& state, std::int16_t taskCount, std::int16_t currentTask,
                       const TaskChecklist& onScreen) {
    ChecklistStep step = Record(state, onScreen);
    if (!step.Recorded) return step;
    step.Go = ChecklistStep::Next::NextTask;
    step.Task = static_cast<std::int16_t>(currentTask + 1);
    step.TaskLabel = "Task " + std::to_string(step.Task);
    step.LastTask = step.Task == taskCount;
    state.TaskBase = static_cast<std::int16_t>(state.TaskBase + log_entry::PerTask);
    return step;
}

ChecklistStep ViewResults(ScoringState& state, std::int16_t taskCount,
                          const TaskChecklist& onScreen, std::string_view decimalSeparator) {
    ChecklistStep step = Record(state, onScreen);
    if (!step.Recorded) return step;
    step.Go = ChecklistStep::Next::Results;
    step.Result = ComputeDayScore(state, taskCount, decimalSeparator);
    return step;
}

}  // namespace scoring
