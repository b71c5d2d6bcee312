#include "pictures/OpenExtraPics.h"

#include <QCloseEvent>
#include <QPushButton>

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/Toolkit.h"
#include "pictures/ExtraPics.h"
#include "pictures/FitPicture.h"
#include "pictures/PicturePanes.h"
#include "pictures/PictureShow.h"

OpenExtraPics::OpenExtraPics(AssessmentState& state, ExtraPics& viewer, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_viewer(viewer),
      m_panes(new PicturePanes(state, *this, 120, 120)),
      m_exit(new QPushButton(QStringLiteral("&Exit"), this)),
      m_open(new QPushButton(QStringLiteral("&Open"), this)) {
    setObjectName(QStringLiteral("OpenExtraPics"));
    toolkit::ScreenSpec spec;
    spec.title = QStringLiteral("Open Picture File");
    spec.border = toolkit::Border::FixedDialog;
    spec.innerWidthTwips = 6195;
    spec.innerHeightTwips = 4050;
    spec.taskbarEntry = false;
    toolkit::setupScreen(this, spec);

    const QFont buttonFont = toolkit::font(QStringLiteral("Arial"), 12, true);
    m_exit->setObjectName(QStringLiteral("Command1"));
    m_exit->setFont(buttonFont);
    toolkit::place(m_exit, 1320, 3240, 2175, 615);
    m_open->setObjectName(QStringLiteral("cmdOpen"));
    m_open->setFont(buttonFont);
    toolkit::place(m_open, 3600, 3240, 2175, 615);

    connect(m_open, &QPushButton::clicked, this, &OpenExtraPics::open);
    connect(m_exit, &QPushButton::clicked, this, [this] { toolkit::hideScreen(this); });
    connect(m_panes, &PicturePanes::fileDoubleClicked, this, &OpenExtraPics::open);
}

void OpenExtraPics::open() {
    if (m_state.ExtraPictureCount < 0 || m_state.ExtraPictureCount > 3) {
        toolkit::messageBox(QStringLiteral("You have already loaded the maximum 4 pictures"),
                            QStringLiteral("Error"));
        return;
    }
    PictureBox& target = m_viewer.pictureBox(m_state.ExtraPictureCount + 1);
    // A file that cannot be shown leaves the box hidden and free for the next Open.
    PictureHolder& holder = PictureShow::instance().Picture2();
    QString message;
    if (!holder.load(m_state.PicturePath, target.innerTwips(), &message)) {
        toolkit::messageBox(message, PictureErrorCaption);
        return;
    }
    target.setVisible(true);
    FitPicture(holder, target, m_state.PictureAspect, m_state.FitWidth, m_state.FitHeight);
    ++m_state.ExtraPictureCount;
    toolkit::hideScreen(this);
    toolkit::showModeless(&m_viewer);
}

void OpenExtraPics::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closedByFrame();
    toolkit::hideScreen(this);
}
