// Many random working days, each entered task by task through the two checklist buttons, with
// the shown scores and areas compared against the test kit's independent model of the rules.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scoring/Scoring.h"
#include "tests/support/ScoringModel.h"

namespace {

using scoring::ArmAngle;
using scoring::CycleFraction;
using scoring::GripKind;
using scoring::SideChecklist;
using scoring::TaskChecklist;

// ---- Random tasks ---------------------------------------------------------------------------

class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return below(100) < percent; }

    SideChecklist side(int duration, int cycle) {
        SideChecklist s;
        s.TaskDuration = std::to_string(duration);
        s.CycleTime = std::to_string(cycle);
        s.ActionFrequency = std::to_string(chance(5) ? 0 : 1 + below(120));
        const int hours = below(11);
        switch (below(10)) {
            case 0:
                s.RecoveryHours = " " + std::to_string(hours) + " ";
                break;
            case 1:
                s.RecoveryHours = std::to_string(hours) + ".0";
                break;
            case 2:
                s.RecoveryHours = chance(50) ? "abc" : "";
                break;
            default:
                s.RecoveryHours = std::to_string(chance(80) ? hours % 8 : hours);
        }
        s.ForceLevel = chance(4) ? "strong" : scoring_model::ForceLevelNames()[below(10)];
        s.ShoulderFraction = static_cast<CycleFraction>(below(4));
        s.ShoulderStereotypy = chance(30);
        s.ArmRaisedOrExtended = chance(30);
        s.ArmRaisedAngle = static_cast<ArmAngle>(below(4));
        s.ElbowFraction = static_cast<CycleFraction>(below(4));
        s.ElbowStereotypy = chance(30);
        s.WristFraction = static_cast<CycleFraction>(below(4));
        s.WristStereotypy = chance(30);
        s.WristBentOrDeviated = chance(30);
        s.GripType = static_cast<GripKind>(1 + below(6));
        s.GripFraction = static_cast<CycleFraction>(below(4));
        s.FingerStereotypy = chance(30);
        s.GripHeld = chance(30);
        return s;
    }

    TaskChecklist task() {
        const int duration = 10 * (1 + below(60));
        const int cycle = 1 + below(120);
        return {side(duration, cycle), side(duration, cycle)};
    }

private:
    std::mt19937 m_random;
};

TEST(RandomDaysTest, EveryShownScoreAndAreaAgreesWithTheModel) {
    Generator random(20261222u);
    for (int day = 0; day < 3000; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const std::int16_t taskCount = static_cast<std::int16_t>(1 + random.below(15));
        scoring::ScoringState state;
        std::vector<TaskChecklist> tasks;
        scoring::ChecklistStep step;
        for (std::int16_t i = 1; i <= taskCount; ++i) {
            tasks.push_back(random.task());
            step = i < taskCount ? scoring::NextTask(state, taskCount, i, tasks.back())
                                 : scoring::ViewResults(state, taskCount, tasks.back(), ".");
            ASSERT_TRUE(step.Recorded) << (step.Messages.empty() ? "" : step.Messages.front());
        }
        const scoring_model::DayModel model = scoring_model::ModelDay(tasks);
        // A few days are shown again after Back, with other entries on the screen.
        const int repeats = random.chance(10) ? 1 + random.below(3) : 0;
        for (int shown = 0; shown <= repeats; ++shown) {
            if (shown > 0) step = scoring::ViewResults(state, taskCount, random.task(), ".");
            ASSERT_EQ(step.Go, scoring::ChecklistStep::Next::Results);
            ASSERT_EQ(step.Result.Left.ShownScore, model.left.shownScore);
            ASSERT_EQ(step.Result.Right.ShownScore, model.right.shownScore);
            ASSERT_EQ(scoring::RecommendationText(step.Result.Left.Area),
                      scoring_model::AreaRecommendation(model.left.area));
            ASSERT_EQ(scoring::RecommendationText(step.Result.Right.Area),
                      scoring_model::AreaRecommendation(model.right.area));
        }
    }
}

}  // namespace
