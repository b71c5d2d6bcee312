#pragma once

#include <QWidget>

#include "flow/toolkit/Screen.h"

struct AssessmentState;
class ExtraPics;
class PicturePanes;
class QPushButton;
namespace toolkit {
class Desktop;
}

// The screen on which extra pictures are chosen: the coupled panes, Open, which puts the chosen
// file into the viewer's next free box and shows the viewer, and Exit.
class OpenExtraPics final : public toolkit::Screen {
    Q_OBJECT

public:
    OpenExtraPics(AssessmentState& state, toolkit::Desktop& desktop, ExtraPics& viewer,
                  QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(OpenExtraPics)

    // The action of the Open button.
    void open();

    PicturePanes& panes() { return *m_panes; }

private:
    AssessmentState& m_state;
    toolkit::Desktop& m_desktop;
    ExtraPics& m_viewer;
    PicturePanes* m_panes;
    QPushButton* m_exit;
    QPushButton* m_open;
};
