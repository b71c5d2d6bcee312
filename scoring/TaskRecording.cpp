#include "scoring/TaskRecording.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "scoring/Factors.h"

namespace scoring {

namespace {

constexpr int kLogEntriesPerTask = 11;

// Reads outside a table's bounds see an empty entry and writes there are dropped, so no state,
// however it came about, can lead past the end of a table.
template <std::size_t N>
const Value& EntryAt(const Table<N>& table, int index) {
    static const Value empty;
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : empty;
}

template <std::size_t N>
void Put(Table<N>& table, int index, Value value) {
    if (index >= 0 && static_cast<std::size_t>(index) < N) table[index] = std::move(value);
}

std::int16_t PostureScoreOf(const Value& entry) {
    const double score = std::clamp(entry.toNumber(), -32768.0, 32767.0);
    return static_cast<std::int16_t>(score);
}

void FillFactors(Table<201>& factors, const Table<201>& log, int k) {
    Put(factors, k, EntryAt(log, k + 2));
    if (const auto force = ForceFactor(EntryAt(log, k + 4).toText())) Put(factors, k + 1, *force);
    Put(factors, k + 2, PostureFactor(PostureScoreOf(EntryAt(log, k + 9))));
    Put(factors, k + 3, EntryAt(log, k + 10));
    Put(factors, k + 4, EntryAt(log, k + 1));
    if (const auto recovery = RecoveryFactor(EntryAt(log, k + 3))) Put(factors, k + 5, *recovery);
}

double ReferenceActions(const Table<201>& factors, int k) {
    double product = EntryAt(factors, k).toNumber();
    for (int i = k + 1; i <= k + 5; ++i) product *= EntryAt(factors, i).toNumber();
    return product;
}

double ActualActions(const Table<201>& log, int k) {
    return EntryAt(log, k + 2).toNumber() * EntryAt(log, k + 1).toNumber();
}

}  // namespace

void RecordTask(ScoringState& state, const TaskChecklist& task) {
    const int k = state.TaskBase;
    const SideChecklist& left = task.Left;
    const SideChecklist& right = task.Right;

    // Append the task to both logs, when all eleven entries still fit.
    const bool logHasRoom =
        state.LogCursor >= 0 &&
        static_cast<std::size_t>(state.LogCursor) + kLogEntriesPerTask <= state.LeftLog.size();
    const auto append = [&state, logHasRoom](Value leftEntry, Value rightEntry) {
        if (!logHasRoom) return;
        Put(state.LeftLog, state.LogCursor, std::move(leftEntry));
        Put(state.RightLog, state.LogCursor, std::move(rightEntry));
        ++state.LogCursor;
    };
    append(left.CycleTime, right.CycleTime);
    append(left.TaskDuration, right.TaskDuration);
    append(left.ActionFrequency, right.ActionFrequency);
    append(left.RecoveryHours, right.RecoveryHours);
    append(left.ForceLevel, right.ForceLevel);

    const PostureScores leftScores = ScorePosture(left);
    const PostureScores rightScores = ScorePosture(right);
    state.LeftShoulderScore = leftScores.Shoulder;
    state.RightShoulderScore = rightScores.Shoulder;
    append(state.LeftShoulderScore, state.RightShoulderScore);
    state.LeftElbowScore = leftScores.Elbow;
    state.RightElbowScore = rightScores.Elbow;
    append(state.LeftElbowScore, state.RightElbowScore);
    state.LeftWristScore = leftScores.Wrist;
    state.RightWristScore = rightScores.Wrist;
    append(state.LeftWristScore, state.RightWristScore);
    state.LeftGripScore = leftScores.Grip;
    state.RightGripScore = rightScores.Grip;
    append(state.LeftGripScore, state.RightGripScore);
    append(leftScores.Posture, rightScores.Posture);
    append(static_cast<std::int16_t>(AdditionalFactor()),
           static_cast<std::int16_t>(AdditionalFactor()));

    // The factors and the per-task tables work on the task at TaskBase: the one just appended, or
    // on a repeated View Results the task recorded before.
    FillFactors(state.LeftFactors, state.LeftLog, k);
    FillFactors(state.RightFactors, state.RightLog, k);

    const double referenceIndex = state.ReferenceCount.toNumber();
    if (referenceIndex >= 0 &&
        referenceIndex < static_cast<double>(state.LeftTaskReference.size())) {
        const int index = static_cast<int>(referenceIndex);
        Put(state.LeftTaskReference, index, ReferenceActions(state.LeftFactors, k));
        Put(state.RightTaskReference, index, ReferenceActions(state.RightFactors, k));
        state.ReferenceCount = static_cast<std::int16_t>(index + 1);
    }

    if (state.ActualCount >= 0 &&
        static_cast<std::size_t>(state.ActualCount) < state.LeftTaskActual.size()) {
        Put(state.LeftTaskActual, state.ActualCount, ActualActions(state.LeftLog, k));
        Put(state.RightTaskActual, state.ActualCount, ActualActions(state.RightLog, k));
        ++state.ActualCount;
    }
}

}  // namespace scoring
