// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scoring/TaskChecklist.h"

namespace scoring_test {

// One arm of a task that passes every check: 40 actions a minute for 480 minutes, force "Weak",
// 2 hours without recovery, a pinch for two thirds of the cycle (posture score 6).
inline scoring::SideChecklist ValidSide() {
    scoring::SideChecklist side;
    side.CycleTime = "30";
    side.TaskDuration = "480";
    side.ActionFrequency = "40";
    side.RecoveryHours = "2";
    side.ForceLevel = "Weak";
    side.GripType = scoring::GripKind::Pinch;
    side.GripFraction = scoring::CycleFraction::TwoThirds;
    return side;
}

inline scoring::TaskChecklist ValidTask() {
    return {ValidSide(), ValidSide()};
}

}  // namespace scoring_test
