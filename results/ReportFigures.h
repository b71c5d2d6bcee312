#pragma once

// The figures of the assessment report, taken only from the task tables that the scoring
// recorded, so that every number on paper is the number the score came from. Plain C++: no
// screen is read and nothing here needs the widget toolkit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scoring/DayScore.h"
#include "scoring/RecordedTasks.h"
#include "scoring/TaskRecording.h"

namespace report {

// One arm of one task, as recorded.
struct ArmTaskFigures {
    // The entries as typed or chosen, from the task log.
    std::string TaskDuration;
    std::string CycleTime;
    std::string ActionFrequency;
    std::string RecoveryHours;
    std::string ForceLevel;
    std::int16_t ShoulderScore = 0;
    std::int16_t ElbowScore = 0;
    std::int16_t WristScore = 0;
    std::int16_t GripScore = 0;
    std::int16_t PostureScore = 0;

    // The multipliers from the factor table; a force or hours text without a multiplier reads 0
    // and leaves its InTable flag false.
    double ForceMultiplier = 0;
    bool ForceInTable = false;
    double PostureMultiplier = 0;
    double AdditionalMultiplier = 0;
    double RecoveryMultiplier = 0;
    bool RecoveryInTable = false;

    double ActualActions = 0;
    double ReferenceActions = 0;
    // The task's share of the arm's day actual and day reference actions, in percent; nothing
    // when the day total is 0.
    std::optional<double> ShareOfActualPercent;
    std::optional<double> ShareOfReferencePercent;

    // The task's own ratio, actual / reference, shown like the day score; "Infinite" (Red) when
    // its reference is 0 and it has actions, "0" (Green) when it has neither.
    std::string ShownRatio;
    scoring::RiskArea Area = scoring::RiskArea::Green;

    friend bool operator==(const ArmTaskFigures&, const ArmTaskFigures&) = default;
};

struct TaskFigures {
    // 1 for the first task of the day.
    int Number = 0;
    ArmTaskFigures Left;
    ArmTaskFigures Right;

    friend bool operator==(const TaskFigures&, const TaskFigures&) = default;
};

// The four multipliers by name, in the order the report lists them.
enum class Multiplier { Force, Posture, Additional, Recovery };

// Where a change helps an arm most: the task with the largest shortfall (actual minus reference
// actions; the first such task on a tie) and the smallest of its multipliers (the first in the
// order force, posture, additional, recovery on a tie).
struct WhereToAct {
    int TaskNumber = 0;
    double Shortfall = 0;
    Multiplier Smallest = Multiplier::Force;
    double SmallestValue = 0;

    friend bool operator==(const WhereToAct&, const WhereToAct&) = default;
};

// One arm's day.
struct ArmDayFigures {
    double ActualActions = 0;
    double ReferenceActions = 0;
    // The score exactly as the results screen shows it.
    std::string ShownScore;
    scoring::RiskArea Area = scoring::RiskArea::Green;
    // Nothing when no task of the day falls short of its reference (every shortfall is 0).
    std::optional<WhereToAct> Act;

    friend bool operator==(const ArmDayFigures&, const ArmDayFigures&) = default;
};

struct ReportFigures {
    std::vector<TaskFigures> Tasks;
    ArmDayFigures Left;
    ArmDayFigures Right;

    friend bool operator==(const ReportFigures&, const ReportFigures&) = default;
};

// "Force", "Posture", "Additional" or "Recovery".
const char* MultiplierName(Multiplier multiplier);

// The report's figures for the day. The day's tasks are the first taskCount recorded ones
// (fewer when fewer are recorded): a repeated View Results appends to the logs and the per-task
// tables beyond them and so changes nothing here. The areas follow the scoring's rules on the
// day's totals; the shown scores are taken as given, as the results screen shows them.
ReportFigures BuildReportFigures(const scoring::ScoringState& state, std::int16_t taskCount,
                                 const std::string& leftShownScore,
                                 const std::string& rightShownScore,
                                 const std::string& decimalSeparator = ".");

}  // namespace report
