// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/DayScore.h"
#include "scoring/TaskChecklist.h"

// The OCRA index as ISO 11228-3 and EN 1005-5 compute it, beside the program's own score. Both
// start from the same checklist; they differ where the standard differs from the method's first
// edition:
//   - the stereotypy boxes do not add points to the region scores; any of them ticked gives the
//     arm the repetitiveness multiplier instead;
//   - recovery is the shift's, one multiplier for the day, not each task's;
//   - the reference actions carry a duration multiplier of the shift's net repetitive minutes;
//   - a day of tasks that rotate less often than about every hour is scored by the complex
//     multitask rule, which starts from the task with the highest index;
//   - the index is read to one decimal against the standard's classes.
namespace scoring {

// The shift, entered once for the assessment.
struct Shift {
    // Hours of the shift without adequate recovery, 0 to 8; nothing to take them from the
    // tasks (see ShiftRecoveryHours).
    std::optional<std::int16_t> RecoveryHours;
    // The tasks rotate less often than about every hour (every hour and a half or more), so the
    // complex multitask rule applies to a day of more than one task.
    bool RotatesLessThanHourly = false;

    friend bool operator==(const Shift&, const Shift&) = default;
};

// The hours without adequate recovery the standard's index uses for one arm: the shift's when
// entered; else the tasks' own when every task of the day holds the same number; else the largest
// the tasks hold, which never understates the risk. Nothing when no task holds a number of hours
// from 0 to 8 and none was entered.
std::optional<std::int16_t> ShiftRecoveryHours(const Shift& shift,
                                               std::span<const SideChecklist> arm);

// Whether every task of the arm holds the same hours from 0 to 8 (what the shift is filled from).
bool TasksAgreeOnRecovery(std::span<const SideChecklist> arm);

// The duration multiplier of a number of net minutes of repetitive tasks in the shift, where it
// is known: 1 from 421 to 480 minutes. The published table goes on in steps of an hour (above 1
// for fewer minutes, below 1 for more); this version holds only the row it could take from a
// source, so any other number of minutes has no multiplier here and no index is shown for it.
std::optional<double> DurationMultiplier(double minutes);

// A table of duration multipliers: the one above, or another for a check of the rules.
using DurationTable = std::optional<double> (*)(double minutes);

// The recovery multiplier of a number of hours without adequate recovery; 0 beyond 8.
double ShiftRecoveryMultiplier(std::int16_t hours);

// The repetitiveness multiplier: 0.7 when the arm's stereotypy is ticked for any region.
double RepetitivenessMultiplier(const SideChecklist& side);

// The region scores by the standard: as the program's, without the stereotypy points.
std::int16_t StandardPostureScore(const SideChecklist& side);

// The posture multiplier of a standard posture score.
double StandardPostureMultiplier(std::int16_t postureScore);

// One arm of one task by the standard.
struct StandardTaskSide {
    double Minutes = 0;
    double ActionsPerMinute = 0;
    std::optional<double> ForceMultiplier;  // nothing for a force text without a multiplier
    std::int16_t PostureScore = 0;
    double PostureMultiplier = 1;
    double RepetitivenessMultiplier = 1;
    double AdditionalMultiplier = 1;
    // Actions per minute x minutes.
    double ActualActions = 0;
    // 30 x force x posture x repetitiveness x additional x minutes, before the shift's recovery
    // and duration multipliers.
    double PartialReferenceActions = 0;
    // The task's own index with the shift's recovery and its own duration's multiplier, as the
    // complex rule ranks the tasks; nothing where it has no reference actions.
    std::optional<double> OwnIndex;
    std::optional<double> OwnDurationMultiplier;

    friend bool operator==(const StandardTaskSide&, const StandardTaskSide&) = default;
};

// The standard's classes, with the red range divided in two.
enum class StandardClass { Green, Yellow, RedLow, RedMedium };

// The area of the program's own three that a class lies in: both halves of the red range are Red.
RiskArea StandardArea(StandardClass cls);

// "Green", "Yellow" or "Red", the standard's three areas.
std::string_view StandardAreaName(StandardClass cls);

// The class with its wording, e.g. "Red (low risk)".
std::string_view StandardClassText(StandardClass cls);

// The class of an index as shown to one decimal.
StandardClass StandardClassOf(double index);

// The index to one decimal, halves rounded up, with the given decimal separator; "Infinite"
// where it is not finite.
std::string ShownStandardIndex(double index, std::string_view decimalSeparator);

enum class MultitaskRule { TimeWeighted, Complex };

// Why an arm has no index.
enum class NoIndex {
    None,
    // The arm has actions, and no hours without recovery were entered or held by a task.
    NoRecoveryHours,
    // No duration multiplier is known for the minutes the rule needs (see DurationMultiplier).
    NoDurationMultiplier,
};

// One arm of the day by the standard.
struct StandardArm {
    std::optional<double> Index;
    NoIndex Missing = NoIndex::None;
    std::string Shown;
    StandardClass Class = StandardClass::Green;
    MultitaskRule Rule = MultitaskRule::TimeWeighted;
    double TotalMinutes = 0;
    std::optional<std::int16_t> RecoveryHours;
    double RecoveryMultiplier = 1;
    // Of the day's total minutes; nothing where unknown.
    std::optional<double> DurationMultiplier;
    double ActualActions = 0;
    // The time-weighted rule's reference actions: the partial sums x recovery x duration; 0
    // where the duration multiplier is unknown.
    double ReferenceActions = 0;
    std::vector<StandardTaskSide> Tasks;
};

struct StandardDay {
    StandardArm Left;
    StandardArm Right;
};

// The standard's index of each arm for a day of tasks. A day of one task, or of tasks that
// rotate at least about every hour, is time-weighted: the day's actual actions over the day's
// reference actions. Otherwise the complex rule: tasks ranked by their own index (each at its own
// duration's multiplier), cOCRA = OCRA1(DuM1) + (OCRA1(DuMtot) - OCRA1(DuM1)) x K, where
// K = sum of OCRAi(DuMtot) x FTi over OCRA1(DuMtot) and FTi is task i's share of the minutes.
// decimalSeparator is the user's; durations is the table of duration multipliers.
StandardDay ComputeStandardIndex(std::span<const TaskChecklist> tasks, const Shift& shift,
                                 std::string_view decimalSeparator,
                                 DurationTable durations = &DurationMultiplier);

}  // namespace scoring
