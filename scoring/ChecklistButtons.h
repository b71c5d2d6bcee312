#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scoring/TaskChecklist.h"
#include "scoring/TaskRecording.h"

namespace scoring {

// What the Next Task and View Results buttons need of the checklist screen and the screens
// around it, so that the two clicks run without any widget toolkit.
class ChecklistScreen {
public:
    ChecklistScreen() = default;
    ChecklistScreen(const ChecklistScreen&) = delete;
    ChecklistScreen& operator=(const ChecklistScreen&) = delete;
    virtual ~ChecklistScreen() = default;

    // The task as the screen's entries stand now.
    virtual TaskChecklist readTask() const = 0;
    // A modal box with the program's title; returns once dismissed.
    virtual void showMessage(const std::string& text) = 0;
    // Number boxes and spinners to 0, every option unset, every box unchecked, the lists back to
    // their placeholders.
    virtual void resetEntries() = 0;
    // Label19.
    virtual void setTaskLabel(const std::string& caption) = 0;
    // Command5.
    virtual void setNextTaskVisible(bool visible) = 0;
    // Command2.
    virtual void setViewResultsVisible(bool visible) = 0;
    // Label2, Label3, Label9 and Label8 of OCRAResult, in that order.
    virtual void setResultCaptions(const std::string& leftScore, const std::string& rightScore,
                                   const std::string& leftText, const std::string& rightText) = 0;
    // Shows the caution statement modeless, then hides the checklist screen.
    virtual void showCautionAndHideChecklist() = 0;
};

// The Click of Command5: records the task on the screen and readies the screen for the next
// one. Returns true when the task passed the checks and was recorded.
bool NextTaskClick(ScoringState& state, std::int16_t taskCount, std::int16_t& currentTask,
                   ChecklistScreen& screen);

// The Click of Command2: records the last task, scores the day and puts the results on the
// results screen. Returns true when the task passed the checks and was recorded.
bool ViewResultsClick(ScoringState& state, std::int16_t taskCount, ChecklistScreen& screen,
                      std::string_view decimalSeparator);

}  // namespace scoring
