#pragma once

#include <QWidget>

#include "flow/toolkit/Screen.h"

struct AssessmentState;
class PictureBox;
class PicturePanes;
class QPushButton;
namespace toolkit {
class Desktop;
}

// The screen on which the task picture is chosen: the coupled panes, Open, which shows the chosen
// file in the checklist screen's picture area, and Exit, which redraws it there and leaves.
class OpenPictureFile final : public toolkit::Screen {
    Q_OBJECT

public:
    OpenPictureFile(AssessmentState& state, toolkit::Desktop& desktop, PictureBox& taskPictureArea,
                    QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(OpenPictureFile)

    // The actions of the two buttons.
    void open();
    void exit();

    PicturePanes& panes() { return *m_panes; }

private:
    AssessmentState& m_state;
    toolkit::Desktop& m_desktop;
    PictureBox& m_area;
    PicturePanes* m_panes;
    QPushButton* m_exit;
    QPushButton* m_open;
};
