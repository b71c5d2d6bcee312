#pragma once

#include <QObject>

#include "flow/base/AssessmentState.h"

// Placeholder coordinator until the screens exist: shows one window that ends the program.
class AssessmentFlow final : public QObject {
    Q_OBJECT

public:
    explicit AssessmentFlow(AssessmentState& state, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AssessmentFlow)
    void start();

private:
    AssessmentState& m_state;
};
