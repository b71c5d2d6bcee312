#include "flow/AssessmentFlow.h"

#include <QPushButton>

#include "flow/base/Toolkit.h"

AssessmentFlow::AssessmentFlow(AssessmentState& state, QObject* parent) : QObject(parent), m_state(state) {}

void AssessmentFlow::start() {
    auto* button = new QPushButton(QStringLiteral("Exit "));
    button->setWindowTitle(toolkit::ApplicationTitle);
    connect(button, &QPushButton::clicked, [] { toolkit::endProgram(); });
    button->show();
}
