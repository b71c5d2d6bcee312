#include "results/ReportFigures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace report {

namespace {

constexpr int kLogEntriesPerTask = 11;

template <std::size_t N>
const scoring::Value& EntryAt(const scoring::Table<N>& table, int index) {
    static const scoring::Value empty;
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : empty;
}

std::int16_t ScoreAt(const scoring::Table<201>& log, int index) {
    const double score = std::clamp(EntryAt(log, index).toNumber(), -32768.0, 32767.0);
    return static_cast<std::int16_t>(score);
}

// The tasks the day is made of: those counted by View Results and actually recorded.
int RecordedTaskCount(const scoring::ScoringState& state, std::int16_t taskCount) {
    const int logged = std::max<int>(state.LogCursor, 0) / kLogEntriesPerTask;
    const int referenced = static_cast<int>(std::max(state.ReferenceCount.toNumber(), 0.0));
    const int actual = std::max<int>(state.ActualCount, 0);
    return std::max(0, std::min({static_cast<int>(taskCount), logged, referenced, actual,
                                 static_cast<int>(state.LeftTaskReference.size())}));
}

ArmTaskFigures ArmOfTask(const scoring::Table<201>& log, const scoring::Table<201>& factors,
                         const scoring::Table<21>& reference, const scoring::Table<201>& actual,
                         int task) {
    const int k = task * kLogEntriesPerTask;
    ArmTaskFigures arm;
    arm.CycleTime = EntryAt(log, k).toText();
    arm.TaskDuration = EntryAt(log, k + 1).toText();
    arm.ActionFrequency = EntryAt(log, k + 2).toText();
    arm.RecoveryHours = EntryAt(log, k + 3).toText();
    arm.ForceLevel = EntryAt(log, k + 4).toText();
    arm.ShoulderScore = ScoreAt(log, k + 5);
    arm.ElbowScore = ScoreAt(log, k + 6);
    arm.WristScore = ScoreAt(log, k + 7);
    arm.GripScore = ScoreAt(log, k + 8);
    arm.PostureScore = ScoreAt(log, k + 9);
    arm.ForceMultiplier = EntryAt(factors, k + 1).toNumber();
    arm.ForceInTable = !EntryAt(factors, k + 1).isEmpty();
    arm.PostureMultiplier = EntryAt(factors, k + 2).toNumber();
    arm.AdditionalMultiplier = EntryAt(factors, k + 3).toNumber();
    arm.RecoveryMultiplier = EntryAt(factors, k + 5).toNumber();
    arm.RecoveryInTable = !EntryAt(factors, k + 5).isEmpty();
    arm.ReferenceActions = EntryAt(reference, task).toNumber();
    arm.ActualActions = EntryAt(actual, task).toNumber();
    return arm;
}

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
    arm.Area = std::isfinite(ratio) ? scoring::AreaOf(ratio) : scoring::RiskArea::Red;
}

std::optional<double> Share(double part, double whole) {
    if (whole == 0.0) return std::nullopt;
    return 100.0 * part / whole;
}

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
    for (TaskFigures& task : tasks) {
        ArmTaskFigures& arm = side(task);
        arm.ShareOfActualPercent = Share(arm.ActualActions, day.ActualActions);
        arm.ShareOfReferencePercent = Share(arm.ReferenceActions, day.ReferenceActions);
        FillRatio(arm, decimalSeparator);
        const double shortfall = arm.ActualActions - arm.ReferenceActions;
        if (shortfall > largest) {
            largest = shortfall;
            day.Act = SmallestOf(arm, task.Number);
        }
    }
}

}  // namespace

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
    const int count = RecordedTaskCount(state, taskCount);
    for (int i = 0; i < count; ++i) {
        TaskFigures task;
        task.Number = i + 1;
        task.Left = ArmOfTask(state.LeftLog, state.LeftFactors, state.LeftTaskReference,
                              state.LeftTaskActual, i);
        task.Right = ArmOfTask(state.RightLog, state.RightFactors, state.RightTaskReference,
                               state.RightTaskActual, i);
        figures.Tasks.push_back(std::move(task));
    }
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
    const scoring::DayResult day =
        scoring::ComputeDayScore(once, static_cast<std::int16_t>(count), decimalSeparator);
    figures.Left.Area = day.Left.Area;
    figures.Right.Area = day.Right.Area;
    figures.Left.ShownScore = leftShownScore;
    figures.Right.ShownScore = rightShownScore;
    return figures;
}

}  // namespace report
