#pragma once

#include <QWidget>
#include <array>

#include "flow/toolkit/Screen.h"

struct AssessmentState;
class PictureBox;
class QLabel;
class QPushButton;
namespace toolkit {
class Desktop;
}

// The viewer of the extra pictures: four boxes side by side, filled in order, each hidden until
// a picture is drawn into it.
class ExtraPics final : public toolkit::Screen {
    Q_OBJECT

public:
    explicit ExtraPics(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ExtraPics)

    // Picture1 to Picture4 by their number, 1 to 4.
    PictureBox& pictureBox(int number);

private:
    QLabel* m_title;
    std::array<PictureBox*, 4> m_pictures{};
    QPushButton* m_close;
};

// View Extra Pictures on the checklist screen: shows the viewer once a picture is loaded, and
// otherwise says that none is.
void ViewExtraPictures(AssessmentState& state, toolkit::Desktop& desktop, ExtraPics& viewer);
