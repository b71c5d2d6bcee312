#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestTasks.h"
#include "scoring/ChecklistButtons.h"
#include "scoring/DayScore.h"
#include "scoring/TaskChecklist.h"
#include "tests/support/ScoringModel.h"

namespace {

using scoring::CycleFraction;
using scoring::GripKind;
using scoring::NextTaskClick;
using scoring::ScoringState;
using scoring::TaskChecklist;
using scoring::ViewResultsClick;
using scoring_test::ValidTask;

using Events = std::vector<std::string>;

const std::string kGreen(scoring_model::AreaRecommendation(scoring_model::Area::Green));
const std::string kRed(scoring_model::AreaRecommendation(scoring_model::Area::Red));

// A checklist screen that shows a task set by the test and notes every call made to it.
class FakeScreen final : public scoring::ChecklistScreen {
public:
    TaskChecklist task;
    Events events;

    TaskChecklist readTask() const override { return task; }
    void showMessage(const std::string& text) override { events.push_back("message: " + text); }
    void resetEntries() override {
        events.push_back("reset");
        task = TaskChecklist{};
    }
    void setTaskLabel(const std::string& caption) override {
        events.push_back("label: " + caption);
    }
    void setNextTaskVisible(bool visible) override {
        events.push_back(visible ? "next task shown" : "next task hidden");
    }
    void setViewResultsVisible(bool visible) override {
        events.push_back(visible ? "view results shown" : "view results hidden");
    }
    void setResultCaptions(const std::string& leftScore, const std::string& rightScore,
                           const std::string& leftText, const std::string& rightText) override {
        events.push_back("results: " + leftScore + " | " + rightScore + " | " + leftText + " | " +
                         rightText);
    }
    void showCautionAndHideChecklist() override { events.push_back("caution"); }
};

std::string Results(const std::string& left, const std::string& right, const std::string& leftText,
                    const std::string& rightText) {
    return "results: " + left + " | " + right + " | " + leftText + " | " + rightText;
}

// What a refused click shows: every message of the check, in its order. The messages themselves
// are the check's own table test's business.
Events MessagesOf(const TaskChecklist& task) {
    Events events;
    for (const std::string& text : scoring::ValidateTask(task))
        events.push_back("message: " + text);
    return events;
}

TEST(ChecklistButtonsTest, RefusedClicksShowTheMessagesAndChangeNothing) {
    ScoringState state;
    FakeScreen screen;
    screen.task = ValidTask();
    std::int16_t currentTask = 1;
    ASSERT_TRUE(NextTaskClick(state, 3, currentTask, screen));
    screen.events.clear();
    const ScoringState before = state;

    screen.task = TaskChecklist{};
    EXPECT_FALSE(NextTaskClick(state, 3, currentTask, screen));
    EXPECT_EQ(screen.events, MessagesOf(TaskChecklist{}));

    screen.events.clear();
    screen.task = ValidTask();
    screen.task.Right.ForceLevel = "Level";
    EXPECT_FALSE(ViewResultsClick(state, 3, screen, "."));
    EXPECT_EQ(screen.events, Events{"message: Please enter a value for Force Level (Right side)"});

    EXPECT_TRUE(state == before);
    EXPECT_EQ(currentTask, 2);
}

TEST(ChecklistButtonsTest, NextTaskMovesOnAndSwapsTheButtonsOnTheLastTask) {
    ScoringState state;
    FakeScreen screen;
    std::int16_t currentTask = 1;

    screen.task = ValidTask();
    EXPECT_TRUE(NextTaskClick(state, 3, currentTask, screen));
    EXPECT_EQ(screen.events, (Events{"reset", "label: Task 2"}));
    EXPECT_EQ(currentTask, 2);
    EXPECT_EQ(state.TaskBase, 11);
    EXPECT_EQ(state.LogCursor, 11);

    // The screen is reset, so clicking again at once is refused with every message.
    screen.events.clear();
    EXPECT_FALSE(NextTaskClick(state, 3, currentTask, screen));
    EXPECT_EQ(screen.events, MessagesOf(TaskChecklist{}));
    EXPECT_EQ(state.TaskBase, 11);

    screen.events.clear();
    screen.task = ValidTask();
    EXPECT_TRUE(NextTaskClick(state, 3, currentTask, screen));
    EXPECT_EQ(screen.events,
              (Events{"reset", "label: Task 3", "next task hidden", "view results shown"}));
    EXPECT_EQ(currentTask, 3);
    EXPECT_EQ(state.TaskBase, 22);
    EXPECT_EQ(state.ActualCount, 2);

    ScoringState twoTasks;
    FakeScreen other;
    other.task = ValidTask();
    std::int16_t first = 1;
    EXPECT_TRUE(NextTaskClick(twoTasks, 2, first, other));
    EXPECT_EQ(other.events,
              (Events{"reset", "label: Task 2", "next task hidden", "view results shown"}));
}

TEST(ChecklistButtonsTest, ViewResultsFillsTheResultsAndShowsTheCaution) {
    ScoringState state;
    FakeScreen screen;
    screen.task = ValidTask();
    screen.task.Right.ForceLevel = "Strong";
    screen.task.Right.RecoveryHours = "0";
    EXPECT_TRUE(ViewResultsClick(state, 1, screen, ","));
    // Left: 19200 / 4435.2 = 4.329...; right: 19200 / (30 x 0.01 x 0.7 x 480) = 190.476...
    EXPECT_EQ(screen.events, (Events{Results("4,33", "190,48", kRed, kRed), "caution"}));
    EXPECT_EQ(screen.task.Right.ForceLevel, "Strong");  // the entries stay as they are
    EXPECT_EQ(state.TaskBase, 0);
    EXPECT_EQ(state.LogCursor, 11);
    EXPECT_EQ(state.ActualCount, 1);

    ScoringState idle;
    FakeScreen noActions;
    noActions.task = ValidTask();
    noActions.task.Left.ActionFrequency = noActions.task.Right.ActionFrequency = "0";
    EXPECT_TRUE(ViewResultsClick(idle, 1, noActions, "."));
    EXPECT_EQ(noActions.events, (Events{Results("0", "0", kGreen, kGreen), "caution"}));
}

// The day used for repeated View Results: fifteen different tasks. Each arm's posture comes
// from a keying grip alone, so its posture factor follows the grip fraction.
struct ArmPlan {
    int frequency, force, hours, fraction;
};

ArmPlan LeftPlan(int i) {
    return {5 + 3 * i, i % 10, i % 9, i % 4};
}
ArmPlan RightPlan(int i) {
    return {40 - 2 * i, (3 * i) % 10, (5 * i + 1) % 8, (i + 1) % 4};
}
int Duration(int i) {
    return 30 + 17 * i;
}

void Apply(scoring::SideChecklist& side, const ArmPlan& plan, int duration) {
    side.TaskDuration = std::to_string(duration);
    side.ActionFrequency = std::to_string(plan.frequency);
    side.ForceLevel = scoring_model::ForceLevelNames()[plan.force];
    side.RecoveryHours = std::to_string(plan.hours);
    side.GripType = GripKind::Keying;
    side.GripFraction = static_cast<CycleFraction>(plan.fraction);
}

TaskChecklist DayTask(int i) {
    TaskChecklist task = ValidTask();
    Apply(task.Left, LeftPlan(i), Duration(i));
    Apply(task.Right, RightPlan(i), Duration(i));
    return task;
}

TEST(ChecklistButtonsTest, RepeatedViewResultsShowTheFirstResultAgain) {
    ScoringState state;
    FakeScreen screen;
    std::int16_t currentTask = 1;
    for (int i = 1; i < 15; ++i) {
        screen.task = DayTask(i);
        ASSERT_TRUE(NextTaskClick(state, 15, currentTask, screen));
    }
    EXPECT_EQ(currentTask, 15);
    screen.task = DayTask(15);
    screen.events.clear();
    ASSERT_TRUE(ViewResultsClick(state, 15, screen, "."));
    std::vector<TaskChecklist> day;
    for (int i = 1; i <= 15; ++i) day.push_back(DayTask(i));
    const scoring_model::DayModel model = scoring_model::ModelDay(day);
    const Events first = {Results(model.left.shownScore, model.right.shownScore,
                                  std::string(scoring_model::AreaRecommendation(model.left.area)),
                                  std::string(scoring_model::AreaRecommendation(model.right.area))),
                          "caution"};
    EXPECT_EQ(screen.events, first);

    // Back to the checklist, entries changed, View Results again and again.
    for (int repeat = 1; repeat <= 100; ++repeat) {
        SCOPED_TRACE("repeat " + std::to_string(repeat));
        screen.task = DayTask(repeat % 15 + 1);
        screen.task.Left.RecoveryHours = repeat % 2 ? "abc" : "9";
        screen.events.clear();
        ASSERT_TRUE(ViewResultsClick(state, 15, screen, "."));
        ASSERT_EQ(screen.events, first);
        ASSERT_EQ(currentTask, 15);
        ASSERT_EQ(state.TaskBase, 154);
    }
    EXPECT_EQ(state.LogCursor, 198);
    EXPECT_EQ(state.ReferenceCount, scoring::Value(std::int16_t{21}));
    EXPECT_EQ(state.ActualCount, 115);
}

}  // namespace
