// Many random working days, each entered task by task through the two checklist buttons, with
// the shown scores and areas compared against the test kit's independent model of the rules.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scoring/Scoring.h"
#include "tests/support/HeldTaskScreen.h"
#include "tests/support/RandomDays.h"
#include "tests/support/ScoringModel.h"

namespace {

using scoring::TaskChecklist;
using testkit::Generator;

TEST(RandomDaysTest, EveryShownScoreAndAreaAgreesWithTheModel) {
    Generator random(20261222u);
    for (int day = 0; day < 3000; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const std::int16_t taskCount = static_cast<std::int16_t>(1 + random.below(15));
        scoring::ScoringState state;
        std::int16_t currentTask = 1;
        testkit::HeldTaskScreen screen;
        std::vector<TaskChecklist> tasks;
        for (int i = 1; i <= taskCount; ++i) {
            screen.onView = random.task();
            tasks.push_back(screen.onView);
            const bool recorded =
                i < taskCount ? scoring::NextTaskClick(state, taskCount, currentTask, screen)
                              : scoring::ViewResultsClick(state, taskCount, screen, ".");
            ASSERT_TRUE(recorded) << (screen.messages.empty() ? "" : screen.messages.front());
        }
        const scoring_model::DayModel model = scoring_model::ModelDay(tasks);
        const std::string leftArea(scoring_model::AreaRecommendation(model.left.area));
        const std::string rightArea(scoring_model::AreaRecommendation(model.right.area));
        // A few days are shown again after Back, with other entries on the screen.
        const int repeats = random.chance(10) ? 1 + random.below(3) : 0;
        for (int shown = 0; shown <= repeats; ++shown) {
            if (shown > 0) {
                screen.onView = random.task();
                ASSERT_TRUE(scoring::ViewResultsClick(state, taskCount, screen, "."));
            }
            ASSERT_EQ(screen.leftScore, model.left.shownScore);
            ASSERT_EQ(screen.rightScore, model.right.shownScore);
            ASSERT_EQ(screen.leftText, leftArea);
            ASSERT_EQ(screen.rightText, rightArea);
        }
    }
}

}  // namespace
