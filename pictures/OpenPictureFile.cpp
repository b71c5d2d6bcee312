#include "pictures/OpenPictureFile.h"

#include <QCloseEvent>
#include <QPushButton>

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/Toolkit.h"
#include "pictures/FitPicture.h"
#include "pictures/PicturePanes.h"
#include "pictures/PictureShow.h"

OpenPictureFile::OpenPictureFile(AssessmentState& state, PictureBox& taskPictureArea,
                                 QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_area(taskPictureArea),
      m_panes(new PicturePanes(state, *this, 0, 0)),
      m_exit(new QPushButton(QStringLiteral("&Exit"), this)),
      m_open(new QPushButton(QStringLiteral("&Open"), this)) {
    setObjectName(QStringLiteral("OpenPictureFile"));
    toolkit::ScreenSpec spec;
    spec.title = QStringLiteral("Open Picture File");
    spec.border = toolkit::Border::FixedDialog;
    spec.innerWidthTwips = 5925;
    spec.innerHeightTwips = 3780;
    spec.taskbarEntry = false;
    toolkit::setupScreen(this, spec);

    const QFont buttonFont = toolkit::font(QStringLiteral("Arial"), 12, true);
    m_exit->setObjectName(QStringLiteral("Command1"));
    m_exit->setFont(buttonFont);
    toolkit::place(m_exit, 1200, 3120, 2175, 615);
    m_open->setObjectName(QStringLiteral("cmdOpen"));
    m_open->setFont(buttonFont);
    toolkit::place(m_open, 3480, 3120, 2175, 615);

    connect(m_open, &QPushButton::clicked, this, &OpenPictureFile::open);
    connect(m_exit, &QPushButton::clicked, this, &OpenPictureFile::exit);
    connect(m_panes, &PicturePanes::fileDoubleClicked, this, &OpenPictureFile::open);
}

void OpenPictureFile::open() {
    // The file is read before the area is touched, so a file that cannot be shown leaves the
    // picture that was there.
    PictureHolder& holder = PictureShow::instance().Picture1();
    QString message;
    if (!holder.load(m_state.PicturePath, m_area.innerTwips(), &message)) {
        toolkit::messageBox(message, PictureErrorCaption);
        return;
    }
    m_area.clear();
    m_area.setVisible(true);
    FitPicture(holder, m_area, m_state.PictureAspect, m_state.FitWidth, m_state.FitHeight);
    toolkit::hideScreen(this);
}

void OpenPictureFile::exit() {
    // Redraws the file chosen last; the values of the last Open stay as they are, and so does
    // whether the area is visible.
    if (!m_state.PicturePath.isEmpty()) {
        PictureHolder& holder = PictureShow::instance().Picture1();
        QString message;
        if (holder.load(m_state.PicturePath, m_area.innerTwips(), &message)) {
            float aspect = 0.0f;
            float width = 0.0f;
            float height = 0.0f;
            FitPicture(holder, m_area, aspect, width, height);
        } else {
            toolkit::messageBox(message, PictureErrorCaption);
        }
    }
    toolkit::hideScreen(this);
}

void OpenPictureFile::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closedByFrame();
    toolkit::hideScreen(this);
}
