#pragma once

// A stand-in for the checklist screen for the tests that drive the two checklist buttons without
// a window: it holds the task on view, and keeps the messages and the result captions it was
// given.

#include <string>
#include <vector>

#include "scoring/Scoring.h"

namespace testkit {

class HeldTaskScreen final : public scoring::ChecklistScreen {
public:
    scoring::TaskChecklist onView;
    std::vector<std::string> messages;
    std::string leftScore, rightScore, leftText, rightText;

    scoring::TaskChecklist readTask() const override { return onView; }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void resetEntries() override { onView = scoring::TaskChecklist{}; }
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

}  // namespace testkit
