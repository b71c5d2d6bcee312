#pragma once

#include <cstdint>

#include "scoring/TaskChecklist.h"
#include "scoring/Value.h"

namespace scoring {

// The task tables the scoring keeps for the whole run, inside the assessment record. They start
// empty and only grow; nothing clears them.
struct ScoringState {
    // Eleven entries per recorded task at the same indexes on both sides: cycle time, duration,
    // frequency, hours, force level (texts), the four region scores, the posture score and the
    // additional factor (16-bit integers).
    Table<201> LeftLog;
    Table<201> RightLog;
    std::int16_t LogCursor = 0;

    // Region scores of the task last scored.
    std::int16_t LeftShoulderScore = 0;
    std::int16_t LeftElbowScore = 0;
    std::int16_t LeftWristScore = 0;
    std::int16_t LeftGripScore = 0;
    std::int16_t RightShoulderScore = 0;
    std::int16_t RightElbowScore = 0;
    std::int16_t RightWristScore = 0;
    std::int16_t RightGripScore = 0;

    // Six multiplicands per task at its base: frequency, force, posture, additional, duration,
    // recovery.
    Table<201> RightFactors;
    Table<201> LeftFactors;
    std::int16_t TaskBase = 0;

    Value LeftReferenceSum;
    Value RightReferenceSum;

    // Reference and actual numbers of actions, one entry per recorded task.
    Table<21> RightTaskReference;
    Table<21> LeftTaskReference;
    Value ReferenceCount;
    Table<201> LeftTaskActual;
    Table<201> RightTaskActual;
    std::int16_t ActualCount = 0;

    Value LeftActualSum;
    Value RightActualSum;

    friend bool operator==(const ScoringState&, const ScoringState&) = default;
};

// Appends a task that passed the checks to the logs at LogCursor, then fills the factor tables
// at TaskBase and appends that task's reference and actual actions to the per-task tables.
// A log with fewer than 11 free entries and a full per-task table take nothing more.
void RecordTask(ScoringState& state, const TaskChecklist& task);

}  // namespace scoring
