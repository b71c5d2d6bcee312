#include "scoring/ChecklistButtons.h"

#include <string>
#include <vector>

#include "scoring/DayScore.h"

namespace scoring {

namespace {

// Reads the task and records it when it passes; otherwise shows each message in turn and
// changes nothing.
bool RecordScreenTask(ScoringState& state, ChecklistScreen& screen) {
    const TaskChecklist task = screen.readTask();
    const std::vector<std::string> messages = ValidateTask(task);
    if (!messages.empty()) {
        for (const std::string& message : messages) screen.showMessage(message);
        return false;
    }
    RecordTask(state, task);
    return true;
}

}  // namespace

bool NextTaskClick(ScoringState& state, std::int16_t taskCount, std::int16_t& currentTask,
                   ChecklistScreen& screen) {
    if (!RecordScreenTask(state, screen)) return false;
    screen.resetEntries();
    ++currentTask;
    screen.setTaskLabel("Task " + std::to_string(currentTask));
    if (currentTask == taskCount) {
        screen.setNextTaskVisible(false);
        screen.setViewResultsVisible(true);
    }
    state.TaskBase = static_cast<std::int16_t>(state.TaskBase + log_entry::PerTask);
    return true;
}

bool ViewResultsClick(ScoringState& state, std::int16_t taskCount, ChecklistScreen& screen,
                      std::string_view decimalSeparator) {
    if (!RecordScreenTask(state, screen)) return false;
    const DayResult result = ComputeDayScore(state, taskCount, decimalSeparator);
    screen.setResultCaptions(result.Left.ShownScore, result.Right.ShownScore,
                             std::string(RecommendationText(result.Left.Area)),
                             std::string(RecommendationText(result.Right.Area)));
    screen.showCautionAndHideChecklist();
    return true;
}

}  // namespace scoring
