#include "flow/toolkit/Screen.h"

#include <QCloseEvent>

namespace toolkit {

void Screen::setUpScreen(const QString& objectName, const ScreenSpec& spec) {
    setObjectName(objectName);
    m_frameCloseHides = spec.frameCloseHides;
    setupScreen(this, spec);
}

void Screen::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_frameCloseHides) hide();
    emit closedByFrame();
}

}  // namespace toolkit
