// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scoring/TaskRecording.h"

namespace scoring {

// One arm of one recorded task, read from the task tables by name: what the checklist held at
// the click and everything the scoring worked out from it.
struct RecordedSide {
    // The entries as the checklist held them (the spinners' numbers, the lists' texts).
    std::string CycleTime;
    std::string TaskDuration;
    std::string ActionFrequency;
    std::string RecoveryHours;
    std::string ForceLevel;

    std::int16_t ShoulderScore = 0;
    std::int16_t ElbowScore = 0;
    std::int16_t WristScore = 0;
    std::int16_t GripScore = 0;
    // The largest of the four region scores.
    std::int16_t PostureScore = 0;

    // The multiplicands of the reference actions. A force level or an hours text that has no
    // multiplier in its table reads nothing here and counts 0.
    double ReferenceFrequency = 0;
    std::optional<double> ForceMultiplier;
    double PostureMultiplier = 0;
    double AdditionalMultiplier = 0;
    std::optional<double> RecoveryMultiplier;

    double ActualActions = 0;
    double ReferenceActions = 0;

    friend bool operator==(const RecordedSide&, const RecordedSide&) = default;
};

struct RecordedTask {
    RecordedSide Left;
    RecordedSide Right;

    friend bool operator==(const RecordedTask&, const RecordedTask&) = default;
};

// The day's tasks in the order recorded: the first taskCount tasks of the tables, fewer when
// fewer are recorded. Copies that a repeated View Results appended beyond them are not the day's.
std::vector<RecordedTask> RecordedTasks(const ScoringState& state, std::int16_t taskCount);

}  // namespace scoring
