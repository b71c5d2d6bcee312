// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/StandardIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "scoring/DayScore.h"
#include "scoring/Factors.h"
#include "scoring/TaskRecording.h"
#include "scoring/Value.h"

namespace scoring {

namespace {

// The hours an arm's task holds, when they read as a whole number from 0 to 8.
std::optional<std::int16_t> HoursOf(const SideChecklist& side) {
    const auto hours = Value(side.RecoveryHours).readNumber();
    if (!hours || *hours < 0 || *hours > 8 || *hours != std::floor(*hours)) return std::nullopt;
    return static_cast<std::int16_t>(*hours);
}

double NumberOf(const std::string& text) {
    return Value(text).toNumber();
}

}  // namespace

std::optional<std::int16_t> ShiftRecoveryHours(const Shift& shift,
                                               std::span<const SideChecklist> arm) {
    if (shift.RecoveryHours) return shift.RecoveryHours;
    std::optional<std::int16_t> largest;
    for (const SideChecklist& side : arm) {
        const auto hours = HoursOf(side);
        if (hours && (!largest || *hours > *largest)) largest = hours;
    }
    return largest;
}

bool TasksAgreeOnRecovery(std::span<const SideChecklist> arm) {
    if (arm.empty()) return false;
    const auto first = HoursOf(arm.front());
    if (!first) return false;
    return std::all_of(arm.begin(), arm.end(),
                       [&first](const SideChecklist& side) { return HoursOf(side) == first; });
}

std::optional<double> DurationMultiplier(double minutes) {
    // ISO 11228-3:2007 Annex C, EN 1005-5:2007: a shift of 421 to 480 net repetitive minutes is
    // the reference, multiplier 1.
    if (minutes > 420 && minutes <= 480) return 1.0;
    return std::nullopt;
}

double ShiftRecoveryMultiplier(std::int16_t hours) {
    // ISO 11228-3:2007 Annex C, EN 1005-5:2007: the recovery multiplier by the hours of the shift
    // without adequate recovery; the same table the program scores each task with.
    const auto factor = RecoveryFactor(Value(hours));
    return factor.value_or(0.0);
}

double RepetitivenessMultiplier(const SideChecklist& side) {
    // ISO 11228-3:2007 Annex C: stereotypy present (the same movements for most of the cycle, or
    // very short cycles) lowers the reference actions by 0.7.
    const bool stereotypy = side.ShoulderStereotypy || side.ElbowStereotypy ||
                            side.WristStereotypy || side.FingerStereotypy;
    return stereotypy ? 0.7 : 1.0;
}

std::int16_t StandardPostureScore(const SideChecklist& side) {
    SideChecklist withoutStereotypy = side;
    withoutStereotypy.ShoulderStereotypy = false;
    withoutStereotypy.ElbowStereotypy = false;
    withoutStereotypy.WristStereotypy = false;
    withoutStereotypy.FingerStereotypy = false;
    return ScorePosture(withoutStereotypy).Posture;
}

double StandardPostureMultiplier(std::int16_t postureScore) {
    return PostureFactor(postureScore);
}

RiskArea StandardArea(StandardClass cls) {
    switch (cls) {
        case StandardClass::Green:
            return RiskArea::Green;
        case StandardClass::Yellow:
            return RiskArea::Yellow;
        case StandardClass::RedLow:
        case StandardClass::RedMedium:
            return RiskArea::Red;
    }
    return RiskArea::Red;
}

std::string_view StandardAreaName(StandardClass cls) {
    return AreaName(StandardArea(cls));
}

std::string_view StandardClassText(StandardClass cls) {
    // EN 1005-5:2007 Table D.3 for the three areas; the red range divided at 4.5 as the Regione
    // Veneto guidelines on repetitive movements of the upper limbs divide it.
    switch (cls) {
        case StandardClass::Green:
            return "Green (no risk, acceptable)";
        case StandardClass::Yellow:
            return "Yellow (very low risk)";
        case StandardClass::RedLow:
            return "Red (slight risk)";
        case StandardClass::RedMedium:
            return "Red (medium to high risk)";
    }
    return "Red";
}

namespace {

// The index in tenths, halves up, as it is shown; tenths of a huge index saturate.
long long Tenths(double index) {
    const double tenths = std::floor(index * 10.0 + 0.5);
    return tenths > 1e15 ? 1000000000000000LL : static_cast<long long>(tenths);
}

}  // namespace

StandardClass StandardClassOf(double index) {
    if (!std::isfinite(index)) return StandardClass::RedMedium;
    const long long tenths = Tenths(index);
    if (tenths <= 22) return StandardClass::Green;
    if (tenths <= 35) return StandardClass::Yellow;
    if (tenths <= 45) return StandardClass::RedLow;
    return StandardClass::RedMedium;
}

std::string ShownStandardIndex(double index, std::string_view decimalSeparator) {
    if (!std::isfinite(index)) return std::string(kInfiniteScore);
    const long long tenths = Tenths(index);
    std::string text = std::to_string(tenths / 10);
    text += decimalSeparator;
    text += std::to_string(tenths % 10);
    return text;
}

namespace {

StandardTaskSide SideOf(const SideChecklist& side) {
    StandardTaskSide task;
    task.Minutes = NumberOf(side.TaskDuration);
    task.ActionsPerMinute = NumberOf(side.ActionFrequency);
    task.ForceMultiplier = ForceFactor(side.ForceLevel);
    task.PostureScore = StandardPostureScore(side);
    task.PostureMultiplier = StandardPostureMultiplier(task.PostureScore);
    task.RepetitivenessMultiplier = RepetitivenessMultiplier(side);
    task.AdditionalMultiplier = AdditionalFactor(side);
    task.ActualActions = task.ActionsPerMinute * task.Minutes;
    task.PartialReferenceActions = kReferenceFrequency * task.ForceMultiplier.value_or(0.0) *
                                   task.PostureMultiplier * task.RepetitivenessMultiplier *
                                   task.AdditionalMultiplier * task.Minutes;
    return task;
}

// actual over reference; a reference of 0 gives infinity with actions and 0 without.
double Ratio(double actual, double reference) {
    if (reference > 0.0) return actual / reference;
    return actual > 0.0 ? INFINITY : 0.0;
}

StandardArm ArmOf(std::span<const SideChecklist> sides, const Shift& shift,
                  std::string_view decimalSeparator, DurationTable durations) {
    StandardArm arm;
    for (const SideChecklist& side : sides) arm.Tasks.push_back(SideOf(side));
    double partial = 0.0;
    for (const StandardTaskSide& task : arm.Tasks) {
        arm.TotalMinutes += task.Minutes;
        arm.ActualActions += task.ActualActions;
        partial += task.PartialReferenceActions;
    }
    arm.RecoveryHours = ShiftRecoveryHours(shift, sides);
    arm.RecoveryMultiplier = arm.RecoveryHours ? ShiftRecoveryMultiplier(*arm.RecoveryHours) : 0;
    arm.DurationMultiplier = durations(arm.TotalMinutes);
    arm.ReferenceActions = partial * arm.RecoveryMultiplier * arm.DurationMultiplier.value_or(0);
    for (StandardTaskSide& task : arm.Tasks) {
        task.OwnDurationMultiplier = durations(task.Minutes);
        const double reference = task.PartialReferenceActions * arm.RecoveryMultiplier *
                                 task.OwnDurationMultiplier.value_or(0);
        if (reference > 0.0) task.OwnIndex = task.ActualActions / reference;
    }
    if (!arm.RecoveryHours && arm.ActualActions > 0.0) {
        arm.Missing = NoIndex::NoRecoveryHours;
        return arm;
    }

    // Tasks that take part in the day: those with minutes.
    std::vector<std::size_t> working;
    for (std::size_t i = 0; i < arm.Tasks.size(); ++i) {
        if (arm.Tasks[i].Minutes > 0.0) working.push_back(i);
    }
    const bool complex = shift.RotatesLessThanHourly && working.size() > 1;
    arm.Rule = complex ? MultitaskRule::Complex : MultitaskRule::TimeWeighted;
    bool known = arm.DurationMultiplier.has_value() || arm.ActualActions == 0.0;
    if (complex) {
        for (std::size_t i : working) known = known && arm.Tasks[i].OwnDurationMultiplier;
    }
    if (!known) {
        arm.Missing = NoIndex::NoDurationMultiplier;
        return arm;
    }
    const double total = arm.DurationMultiplier.value_or(0);
    double index = Ratio(arm.ActualActions, arm.ReferenceActions);
    if (complex) {
        const auto own = [&arm](std::size_t i) {
            const StandardTaskSide& t = arm.Tasks[i];
            return Ratio(t.ActualActions, t.PartialReferenceActions * arm.RecoveryMultiplier *
                                              *t.OwnDurationMultiplier);
        };
        const auto atTotal = [&arm, total](std::size_t i) {
            const StandardTaskSide& t = arm.Tasks[i];
            return Ratio(t.ActualActions,
                         t.PartialReferenceActions * arm.RecoveryMultiplier * total);
        };
        // The highest own index first; the earlier task first among equals.
        std::size_t first = working.front();
        for (std::size_t i : working) {
            if (own(i) > own(first)) first = i;
        }
        const double ownFirst = own(first);
        const double totalFirst = atTotal(first);
        if (!std::isfinite(ownFirst) || !std::isfinite(totalFirst)) {
            index = INFINITY;
        } else if (totalFirst == 0.0) {
            index = 0.0;
        } else {
            double weighted = 0.0;
            for (std::size_t i : working) {
                weighted += atTotal(i) * (arm.Tasks[i].Minutes / arm.TotalMinutes);
            }
            const double k = weighted / totalFirst;
            index = std::isfinite(k) ? ownFirst + (totalFirst - ownFirst) * k : INFINITY;
        }
    }
    arm.Index = index;
    arm.Shown = ShownStandardIndex(index, decimalSeparator);
    arm.Class = StandardClassOf(index);
    return arm;
}

}  // namespace

StandardDay ComputeStandardIndex(std::span<const TaskChecklist> tasks, const Shift& shift,
                                 std::string_view decimalSeparator, DurationTable durations) {
    std::vector<SideChecklist> left;
    std::vector<SideChecklist> right;
    for (const TaskChecklist& task : tasks) {
        left.push_back(task.Left);
        right.push_back(task.Right);
    }
    return {ArmOf(left, shift, decimalSeparator, durations),
            ArmOf(right, shift, decimalSeparator, durations)};
}

}  // namespace scoring
