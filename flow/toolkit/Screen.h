#pragma once

#include <QWidget>

#include "flow/toolkit/Toolkit.h"

class QCloseEvent;

namespace toolkit {

// A top-level screen of the program: set up from its spec (title, border, size, place), named
// for tests, and shown and hidden only as the program decides. The window frame's close control
// never closes it: the screen stays (hidden when its spec says so) and says closedByFrame, and
// whoever wired the screen decides what follows.
class Screen : public QWidget {
    Q_OBJECT

public:
    explicit Screen(QWidget* parent = nullptr) : QWidget(parent) {}
    Q_DISABLE_COPY_MOVE(Screen)

signals:
    void closedByFrame();

protected:
    // Names the screen and sets it up from its spec; the first thing each screen's constructor
    // does, before it builds its controls.
    void setUpScreen(const QString& objectName, const ScreenSpec& spec);
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_frameCloseHides = false;
};

}  // namespace toolkit
