#pragma once

#include <QWidget>
#include <array>

struct AssessmentState;
class PictureBox;
class QCloseEvent;
class QLabel;
class QPushButton;

// The viewer of the extra pictures: four boxes side by side, filled in order, each hidden until
// a picture is drawn into it.
class ExtraPics final : public QWidget {
    Q_OBJECT

public:
    explicit ExtraPics(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ExtraPics)

    // Picture1 to Picture4 by their number, 1 to 4.
    PictureBox& pictureBox(int number);

signals:
    // The window frame's close control; the screen only hides.
    void closedByFrame();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_title;
    std::array<PictureBox*, 4> m_pictures{};
    QPushButton* m_close;
};

// View Extra Pictures on the checklist screen: shows the viewer once a picture is loaded, and
// otherwise says that none is.
void ViewExtraPictures(AssessmentState& state, ExtraPics& viewer);
