// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestTasks.h"
#include "scoring/TaskChecklist.h"

namespace {

using scoring::GripKind;
using scoring::TaskChecklist;
using scoring::ValidateTask;
using scoring_test::ValidTask;

const std::vector<std::string> kAllMessages = {
    "Please enter a value for Task Duration",
    "Please enter a value for Job Cycle Time",
    "Please enter a value for Hours with no recovery (Left side)",
    "Please enter a value for Hours with no recovery (Right side)",
    "Please enter a value for Force Level (Left side)",
    "Please enter a value for Force Level (Right side)",
    "Please select one of the radio buttons for the type of Grip (Left Side)",
    "Please select one of the radio buttons for the type of Grip (Right Side)",
};

TEST(ValidateTaskTest, UntouchedScreenGivesAllEightMessagesInOrder) {
    EXPECT_EQ(ValidateTask(TaskChecklist{}), kAllMessages);
}

TEST(ValidateTaskTest, ValidTaskPasses) {
    EXPECT_TRUE(ValidateTask(ValidTask()).empty());
}

TEST(ValidateTaskTest, EachGapAloneGivesItsOwnMessage) {
    struct Case {
        std::function<void(TaskChecklist&)> breakIt;
        std::size_t message;
    };
    const Case cases[] = {
        {[](TaskChecklist& t) { t.Left.TaskDuration = "0"; }, 0},
        {[](TaskChecklist& t) { t.Left.CycleTime = "0"; }, 1},
        {[](TaskChecklist& t) { t.Left.RecoveryHours = "Hours with no recovery"; }, 2},
        {[](TaskChecklist& t) { t.Right.RecoveryHours = "Hours with no recovery"; }, 3},
        {[](TaskChecklist& t) { t.Left.ForceLevel = "Level"; }, 4},
        {[](TaskChecklist& t) { t.Right.ForceLevel = "Level"; }, 5},
        {[](TaskChecklist& t) { t.Left.GripType = GripKind::None; }, 6},
        {[](TaskChecklist& t) { t.Right.GripType = GripKind::None; }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kAllMessages[c.message]);
        TaskChecklist task = ValidTask();
        c.breakIt(task);
        EXPECT_EQ(ValidateTask(task), std::vector<std::string>{kAllMessages[c.message]});
    }
}

TEST(ValidateTaskTest, FailingChecksKeepTheirOrder) {
    TaskChecklist task = ValidTask();
    task.Right.GripType = GripKind::None;
    task.Left.CycleTime = "0";
    task.Right.ForceLevel = "Level";
    EXPECT_EQ(ValidateTask(task),
              (std::vector<std::string>{kAllMessages[1], kAllMessages[5], kAllMessages[7]}));
}

TEST(ValidateTaskTest, NumberBoxThatDoesNotReadAsANumberCountsAsZero) {
    struct Case {
        std::string text;
        bool fails;
    };
    const Case cases[] = {{"0", true},  {"0.0", true},  {" 0 ", true},
                          {"", true},   {"abc", true},  {"1e400", true},
                          {"1", false}, {" 7 ", false}, {"-1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        TaskChecklist duration = ValidTask();
        duration.Left.TaskDuration = c.text;
        EXPECT_EQ(ValidateTask(duration).size(), c.fails ? 1u : 0u);
        TaskChecklist cycle = ValidTask();
        cycle.Left.CycleTime = c.text;
        EXPECT_EQ(ValidateTask(cycle).size(), c.fails ? 1u : 0u);
    }
}

TEST(ValidateTaskTest, EntriesThatAreNotCheckedPass) {
    const std::vector<std::function<void(TaskChecklist&)>> changes = {
        [](TaskChecklist& t) { t.Left.ForceLevel = "level"; },
        [](TaskChecklist& t) { t.Right.ForceLevel = " Level"; },
        [](TaskChecklist& t) { t.Left.RecoveryHours = "hours with no recovery"; },
        [](TaskChecklist& t) { t.Right.RecoveryHours = ""; },
        [](TaskChecklist& t) { t.Left.ActionFrequency = "0"; },
        [](TaskChecklist& t) { t.Right.ActionFrequency = "0"; },
        [](TaskChecklist& t) { t.Right.TaskDuration = "0"; },
        [](TaskChecklist& t) { t.Right.CycleTime = "0"; },
        [](TaskChecklist& t) { t.Left.GripFraction = scoring::CycleFraction::None; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        TaskChecklist task = ValidTask();
        changes[i](task);
        EXPECT_TRUE(ValidateTask(task).empty());
    }
}

}  // namespace
