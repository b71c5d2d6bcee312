// SPDX-License-Identifier: GPL-3.0-or-later
// Many random working days, each entered task by task through the two checklist buttons, with
// the shown scores and areas compared against the test kit's independent model of the rules.

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "scoring/Scoring.h"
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
        std::vector<TaskChecklist> tasks;
        scoring::ChecklistStep step;
        for (std::int16_t i = 1; i <= taskCount; ++i) {
            tasks.push_back(random.task());
            step = i < taskCount ? scoring::NextTask(state, taskCount, i, tasks.back())
                                 : scoring::ViewResults(state, taskCount, tasks.back(), ".");
            ASSERT_TRUE(step.Recorded) << (step.Messages.empty() ? "" : step.Messages.front());
        }
        // A few days are shown again after Back: with nothing changed, or with other entries on
        // the screen for the last task, which then count.
        const int repeats = random.chance(10) ? 1 + random.below(3) : 0;
        for (int shown = 0; shown <= repeats; ++shown) {
            if (shown > 0) {
                if (random.chance(50)) tasks.back() = random.task();
                step = scoring::ViewResultsAgain(
                    state, taskCount, std::span(tasks).first(tasks.size() - 1), tasks.back(), ".");
            }
            const scoring_model::DayModel model = scoring_model::ModelDay(tasks);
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
