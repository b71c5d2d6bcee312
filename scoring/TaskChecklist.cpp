// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/TaskChecklist.h"

#include <array>

#include "scoring/Value.h"

namespace scoring {

namespace {

constexpr std::array<std::string_view, 10> kForceLevels = {
    "Nothing at all",
    "Very Very Weak",
    "Very Weak",
    "Quite Weak",
    "Weak",
    "Weak - Moderate",
    "Moderate",
    "Moderate - Somewhat Strong",
    "Somewhat Strong - Very Strong",
    "Strong",
};

// A number box that does not read as a number counts as empty, and empty is 0.
bool ReadsZero(const std::string& text) {
    return Value(text).toNumber() == 0.0;
}

}  // namespace

std::span<const std::string_view> ForceLevels() {
    return kForceLevels;
}

std::vector<std::string> ValidateTask(const TaskChecklist& task) {
    std::vector<std::string> messages;
    const auto check = [&messages](bool fails, const char* message) {
        if (fails) messages.emplace_back(message);
    };
    check(ReadsZero(task.Left.TaskDuration), "Please enter a value for Task Duration");
    check(ReadsZero(task.Left.CycleTime), "Please enter a value for Job Cycle Time");
    check(task.Left.RecoveryHours == kHoursPlaceholder,
          "Please enter a value for Hours with no recovery (Left side)");
    check(task.Right.RecoveryHours == kHoursPlaceholder,
          "Please enter a value for Hours with no recovery (Right side)");
    check(task.Left.ForceLevel == kForcePlaceholder,
          "Please enter a value for Force Level (Left side)");
    check(task.Right.ForceLevel == kForcePlaceholder,
          "Please enter a value for Force Level (Right side)");
    check(task.Left.GripType == GripKind::None,
          "Please select one of the radio buttons for the type of Grip (Left Side)");
    check(task.Right.GripType == GripKind::None,
          "Please select one of the radio buttons for the type of Grip (Right Side)");
    return messages;
}

}  // namespace scoring
