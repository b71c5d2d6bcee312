// Many random working days, each entered task by task through the two checklist buttons, with
// the shown scores and areas compared against a small model of the rules kept in this file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "scoring/Scoring.h"

namespace {

using scoring::ArmAngle;
using scoring::CycleFraction;
using scoring::GripKind;
using scoring::SideChecklist;
using scoring::TaskChecklist;

// ---- The model ------------------------------------------------------------------------------

const std::vector<std::pair<std::string, double>> kForces = {{"Nothing at all", 1},
                                                             {"Very Very Weak", 0.85},
                                                             {"Very Weak", 0.75},
                                                             {"Quite Weak", 0.65},
                                                             {"Weak", 0.55},
                                                             {"Weak - Moderate", 0.45},
                                                             {"Moderate", 0.35},
                                                             {"Moderate - Somewhat Strong", 0.2},
                                                             {"Somewhat Strong - Very Strong", 0.1},
                                                             {"Strong", 0.01}};
const double kRecovery[] = {1, 0.9, 0.8, 0.7, 0.6, 0.45, 0.25, 0.1, 0};

int thirds(CycleFraction f) {
    return static_cast<int>(f);
}  // None 0, 1/3 1, 2/3 2, 3/3 3

int gripBase(GripKind kind, CycleFraction f) {
    static const int table[7][4] = {{0, 0, 0, 0},  {0, 2, 4, 6},  {0, 3, 6, 9}, {0, 4, 8, 12},
                                    {0, 4, 8, 12}, {0, 4, 8, 12}, {0, 1, 2, 3}};
    return table[static_cast<int>(kind)][thirds(f)];
}

int modelPosture(const SideChecklist& s) {
    const int shoulder =
        std::min(16, 4 * thirds(s.ShoulderFraction) + 4 * s.ShoulderStereotypy +
                         4 * s.ArmRaisedOrExtended + 4 * (s.ArmRaisedAngle != ArmAngle::None));
    const int elbow = std::min(16, 4 * thirds(s.ElbowFraction) + 4 * s.ElbowStereotypy);
    const int wrist = std::min(
        16, 4 * thirds(s.WristFraction) + 4 * s.WristStereotypy + 4 * s.WristBentOrDeviated);
    const int grip = std::min(
        16, gripBase(s.GripType, s.GripFraction) + 4 * s.FingerStereotypy + 4 * s.GripHeld);
    return std::max({shoulder, elbow, wrist, grip});
}

double modelPostureFactor(int score) {
    return score <= 3 ? 1 : score <= 7 ? 0.7 : score <= 11 ? 0.6 : score <= 15 ? 0.5 : 0.3;
}

double modelForce(const std::string& text) {
    for (const auto& [level, factor] : kForces) {
        if (level == text) return factor;
    }
    return 0;
}

// Hours texts the generator makes: "0".."10", with spaces, "2.0", or words.
double modelRecovery(const std::string& text) {
    std::string t = text;
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int hours = std::stoi(t);
    return hours <= 8 ? kRecovery[hours] : 0;
}

double modelReference(const SideChecklist& s) {
    const double frequency = std::stod(s.ActionFrequency);
    const double duration = std::stod(s.TaskDuration);
    return frequency * modelForce(s.ForceLevel) * modelPostureFactor(modelPosture(s)) * 1.0 *
           duration * modelRecovery(s.RecoveryHours);
}

struct Shown {
    std::string score;
    std::string area;
};

Shown modelShown(double actual, double reference) {
    const std::string green(scoring::RecommendationText(scoring::RiskArea::Green));
    const std::string yellow(scoring::RecommendationText(scoring::RiskArea::Yellow));
    const std::string red(scoring::RecommendationText(scoring::RiskArea::Red));
    if (reference == 0) return actual > 0 ? Shown{"Infinite", red} : Shown{"0", green};
    const double score = actual / reference;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", score);
    std::string text(buf);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return {text, score <= 0.75 ? green : score >= 4 ? red : yellow};
}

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
        s.ForceLevel = chance(4) ? "strong" : kForces[below(10)].first;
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

// A checklist screen that holds the task on view and the captions it was given.
class Screen final : public scoring::ChecklistScreen {
public:
    TaskChecklist onView;
    std::vector<std::string> messages;
    std::string leftScore, rightScore, leftText, rightText;

    TaskChecklist readTask() const override { return onView; }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void resetEntries() override { onView = TaskChecklist{}; }
    void setTaskLabel(const std::string&) override {}
    void setNextTaskVisible(bool) override {}
    void setViewResultsVisible(bool) override {}
    void setResultCaptions(const std::string& ls, const std::string& rs, const std::string& lt,
                           const std::string& rt) override {
        leftScore = ls;
        rightScore = rs;
        leftText = lt;
        rightText = rt;
    }
    void showCautionAndHideChecklist() override {}
};

TEST(RandomDaysTest, EveryShownScoreAndAreaAgreesWithTheModel) {
    Generator random(20261222u);
    for (int day = 0; day < 3000; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const std::int16_t taskCount = static_cast<std::int16_t>(1 + random.below(15));
        scoring::ScoringState state;
        std::int16_t currentTask = 1;
        Screen screen;
        double actualLeft = 0, actualRight = 0, referenceLeft = 0, referenceRight = 0;
        for (int i = 1; i <= taskCount; ++i) {
            screen.onView = random.task();
            referenceLeft += modelReference(screen.onView.Left);
            referenceRight += modelReference(screen.onView.Right);
            actualLeft += std::stod(screen.onView.Left.ActionFrequency) *
                          std::stod(screen.onView.Left.TaskDuration);
            actualRight += std::stod(screen.onView.Right.ActionFrequency) *
                           std::stod(screen.onView.Right.TaskDuration);
            const bool recorded =
                i < taskCount ? scoring::NextTaskClick(state, taskCount, currentTask, screen)
                              : scoring::ViewResultsClick(state, taskCount, screen, ".");
            ASSERT_TRUE(recorded) << (screen.messages.empty() ? "" : screen.messages.front());
        }
        const Shown left = modelShown(actualLeft, referenceLeft);
        const Shown right = modelShown(actualRight, referenceRight);
        // A few days are shown again after Back, with other entries on the screen.
        const int repeats = random.chance(10) ? 1 + random.below(3) : 0;
        for (int shown = 0; shown <= repeats; ++shown) {
            if (shown > 0) {
                screen.onView = random.task();
                ASSERT_TRUE(scoring::ViewResultsClick(state, taskCount, screen, "."));
            }
            ASSERT_EQ(screen.leftScore, left.score);
            ASSERT_EQ(screen.rightScore, right.score);
            ASSERT_EQ(screen.leftText, left.area);
            ASSERT_EQ(screen.rightText, right.area);
        }
    }
}

}  // namespace
