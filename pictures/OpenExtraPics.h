#pragma once

#include <QWidget>

struct AssessmentState;
class ExtraPics;
class PicturePanes;
class QCloseEvent;
class QPushButton;

// The screen on which extra pictures are chosen: the coupled panes, Open, which puts the chosen
// file into the viewer's next free box and shows the viewer, and Exit.
class OpenExtraPics final : public QWidget {
    Q_OBJECT

public:
    OpenExtraPics(AssessmentState& state, ExtraPics& viewer, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(OpenExtraPics)

    // The action of the Open button.
    void open();

    PicturePanes& panes() { return *m_panes; }

signals:
    // The window frame's close control; the screen only hides.
    void closedByFrame();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AssessmentState& m_state;
    ExtraPics& m_viewer;
    PicturePanes* m_panes;
    QPushButton* m_exit;
    QPushButton* m_open;
};
