/*
 * Turns the recorded scoring tables into the figures that the report prints, arm by arm. Each
 * recorded task is first copied into plain figures for its left and right arm. One pass per arm
 * then sums the day, works out the shares and ratios that depend on those sums, and picks the task
 * to act on. The areas of the day come from a separate run of the day score on a copy of the
 * state, so the caller's tables stay as they were.
 */
#include "results/ReportFigures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace report {

namespace {

// Copies one side of a recorded task as it stands. The shares, the shown ratio and the area are
// left at their defaults here, because CompleteArm can fill them only when the day's totals are
// known.
ArmTaskFigures ArmOfTask(const scoring::RecordedSide& side) {
    ArmTaskFigures arm;
    arm.CycleTime = side.CycleTime;
    arm.TaskDuration = side.TaskDuration;
    arm.ActionFrequency = side.ActionFrequency;
    arm.RecoveryHours = side.RecoveryHours;
    arm.ForceLevel = side.ForceLevel;
    arm.ShoulderScore = side.ShoulderScore;
    arm.ElbowScore = side.ElbowScore;
    arm.WristScore = side.WristScore;
    arm.GripScore = side.GripScore;
    arm.PostureScore = side.PostureScore;
    // The flag has to travel with the number: once the missing multiplier has become 0.0, the
    // value alone no longer tells "not in the table" from a recorded zero.
    arm.ForceMultiplier = side.ForceMultiplier.value_or(0.0);
    arm.ForceInTable = side.ForceMultiplier.has_value();
    arm.PostureMultiplier = side.PostureMultiplier;
    arm.AdditionalMultiplier = side.AdditionalMultiplier;
    arm.RecoveryMultiplier = side.RecoveryMultiplier.value_or(0.0);
    arm.RecoveryInTable = side.RecoveryMultiplier.has_value();
    arm.ReferenceActions = side.ReferenceActions;
    arm.ActualActions = side.ActualActions;
    return arm;
}

// Handles a zero reference before dividing. With 1200 actual and 800 reference actions the ratio
// is 1.5, and both the text and the area are taken from that same number.
void FillRatio(ArmTaskFigures& arm, const std::string& decimalSeparator) {
    if (arm.ReferenceActions == 0.0) {
        const bool exposed = arm.ActualActions > 0.0;
        arm.ShownRatio = exposed ? std::string(scoring::kInfiniteScore)
                                 : scoring::ShownScore(0.0, decimalSeparator);
        arm.Area = exposed ? scoring::RiskArea::Red : scoring::RiskArea::Green;
        return;
    }
    const double ratio = arm.ActualActions / arm.ReferenceActions;
    arm.ShownRatio = scoring::ShownScore(ratio, decimalSeparator);
    // A quotient that overflows or is not a number never reaches AreaOf; it counts as Red.
    arm.Area = std::isfinite(ratio) ? scoring::AreaOf(ratio) : scoring::RiskArea::Red;
}

// Part of a whole in percent: 300 of 1200 gives 25. A whole of 0 gives no value rather than a
// division by zero.
std::optional<double> Share(double part, double whole) {
    if (whole == 0.0) return std::nullopt;
    return 100.0 * part / whole;
}

// Starts from the force multiplier and replaces it only by a strictly smaller one, so on a tie the
// earlier entry of the array stays. With 0.85, 0.7, 1.0 and 0.7 the result is posture, not
// recovery. A multiplier missing from the table takes part as 0.
WhereToAct SmallestOf(const ArmTaskFigures& arm, int taskNumber) {
    const std::array<std::pair<Multiplier, double>, 4> multipliers = {{
        {Multiplier::Force, arm.ForceMultiplier},
        {Multiplier::Posture, arm.PostureMultiplier},
        {Multiplier::Additional, arm.AdditionalMultiplier},
        {Multiplier::Recovery, arm.RecoveryMultiplier},
    }};
    WhereToAct act;
    act.TaskNumber = taskNumber;
    act.Shortfall = arm.ActualActions - arm.ReferenceActions;
    act.Smallest = multipliers[0].first;
    act.SmallestValue = multipliers[0].second;
    for (const auto& [which, value] : multipliers) {
        if (value < act.SmallestValue) {
            act.Smallest = which;
            act.SmallestValue = value;
        }
    }
    return act;
}

// Shares, ratios and the task to act on for one arm, once the tasks are in.
template <typename SideOf>
void CompleteArm(std::vector<TaskFigures>& tasks, ArmDayFigures& day, SideOf side,
                 const std::string& decimalSeparator) {
    // The day's totals are added in task order, as the day score adds them.
    for (TaskFigures& task : tasks) {
        day.ActualActions += side(task).ActualActions;
        day.ReferenceActions += side(task).ReferenceActions;
    }
    double largest = 0.0;
    // This needs a second loop, since each share divides by a total that is complete only after
    // the first.
    for (TaskFigures& task : tasks) {
        ArmTaskFigures& arm = side(task);
        arm.ShareOfActualPercent = Share(arm.ActualActions, day.ActualActions);
        arm.ShareOfReferencePercent = Share(arm.ReferenceActions, day.ReferenceActions);
        FillRatio(arm, decimalSeparator);
        const double shortfall = arm.ActualActions - arm.ReferenceActions;
        // Starting from 0 and comparing strictly leaves Act empty when no task falls short, and
        // keeps the first of equal tasks: shortfalls of 100, 300 and 300 select task 2.
        if (shortfall > largest) {
            largest = shortfall;
            day.Act = SmallestOf(arm, task.Number);
        }
    }
}

}  // namespace

// Returns string literals, so the caller has nothing to free. A value outside the enumerators
// gives an empty text.
const char* MultiplierName(Multiplier multiplier) {
    switch (multiplier) {
        case Multiplier::Force:
            return "Force";
        case Multiplier::Posture:
            return "Posture";
        case Multiplier::Additional:
            return "Additional";
        case Multiplier::Recovery:
            return "Recovery";
    }
    return "";
}

ReportFigures BuildReportFigures(const scoring::ScoringState& state, std::int16_t taskCount,
                                 const std::string& leftShownScore,
                                 const std::string& rightShownScore,
                                 const std::string& decimalSeparator) {
    ReportFigures figures;
    const std::vector<scoring::RecordedTask> recorded = scoring::RecordedTasks(state, taskCount);
    const int count = static_cast<int>(recorded.size());
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        figures.Tasks.push_back(
            {i + 1, ArmOfTask(recorded[index].Left), ArmOfTask(recorded[index].Right)});
    }
    // The lambdas return references, so CompleteArm writes into the tasks held in figures.Tasks
    // and not into copies.
    CompleteArm(
        figures.Tasks, figures.Left, [](TaskFigures& t) -> ArmTaskFigures& { return t.Left; },
        decimalSeparator);
    CompleteArm(
        figures.Tasks, figures.Right, [](TaskFigures& t) -> ArmTaskFigures& { return t.Right; },
        decimalSeparator);

    // The areas by the day score's own rules, worked on the day's tasks alone: a copy of the
    // tables with the running sums back at their start, as at the first View Results.
    scoring::ScoringState once = state;
    once.LeftActualSum = scoring::Value();
    once.RightActualSum = scoring::Value();
    once.LeftReferenceSum = scoring::Value();
    once.RightReferenceSum = scoring::Value();
    // Passes the number of tasks actually found, not taskCount, so that the areas cover the same
    // tasks as the tables above.
    const scoring::DayResult day =
        scoring::ComputeDayScore(once, static_cast<std::int16_t>(count), decimalSeparator);
    figures.Left.Area = day.Left.Area;
    figures.Right.Area = day.Right.Area;
    figures.Left.ShownScore = leftShownScore;
    figures.Right.ShownScore = rightShownScore;
    return figures;
}

}  // namespace report
