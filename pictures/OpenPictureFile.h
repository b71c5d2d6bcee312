#pragma once

#include <QWidget>

struct AssessmentState;
class PictureBox;
class PicturePanes;
class QCloseEvent;
class QPushButton;

// The screen on which the task picture is chosen: the coupled panes, Open, which shows the chosen
// file in the checklist screen's picture area, and Exit, which redraws it there and leaves.
class OpenPictureFile final : public QWidget {
    Q_OBJECT

public:
    OpenPictureFile(AssessmentState& state, PictureBox& taskPictureArea, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(OpenPictureFile)

    // The actions of the two buttons.
    void open();
    void exit();

    PicturePanes& panes() { return *m_panes; }

signals:
    // The window frame's close control; the screen only hides.
    void closedByFrame();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AssessmentState& m_state;
    PictureBox& m_area;
    PicturePanes* m_panes;
    QPushButton* m_exit;
    QPushButton* m_open;
};
