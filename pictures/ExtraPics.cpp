#include "pictures/ExtraPics.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "flow/toolkit/AssessmentState.h"
#include "flow/toolkit/widgets/Controls.h"
#include "flow/toolkit/Toolkit.h"

ExtraPics::ExtraPics(QWidget* parent)
    : QWidget(parent),
      m_title(new QLabel(QStringLiteral("Extra Picture Files"), this)),
      m_close(new QPushButton(QStringLiteral("&Close"), this)) {
    setObjectName(QStringLiteral("ExtraPics"));
    toolkit::ScreenSpec spec;
    spec.title = QStringLiteral("Form1");
    spec.border = toolkit::Border::FixedDialog;
    spec.innerWidthTwips = 15270;
    spec.innerHeightTwips = 11025;
    spec.taskbarEntry = false;
    spec.maximised = true;
    toolkit::setupScreen(this, spec);

    m_title->setObjectName(QStringLiteral("Label37"));
    m_title->setFont(toolkit::font(QStringLiteral("Arial"), 48, true));
    toolkit::setTextColour(m_title, toolkit::designColour(toolkit::DarkBlue));
    toolkit::place(m_title, 2160, 120, 9735, 1455);

    const std::array<int, 4> lefts{120, 3840, 7560, 11280};
    for (int i = 0; i < 4; ++i) {
        auto* box = new PictureBox(QSizeF(3495, 5535), this);
        box->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        toolkit::place(box, lefts[i], 2280, 3495, 5535);
        box->hide();
        m_pictures[i] = box;
    }

    m_close->setObjectName(QStringLiteral("Command1"));
    m_close->setFont(toolkit::font(QStringLiteral("Arial"), 12, true));
    toolkit::place(m_close, 10920, 9120, 2295, 855);
    connect(m_close, &QPushButton::clicked, this, [this] { toolkit::hideScreen(this); });
}

PictureBox& ExtraPics::pictureBox(int number) {
    Q_ASSERT(number >= 1 && number <= 4);
    return *m_pictures[static_cast<size_t>(number - 1)];
}

void ExtraPics::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closedByFrame();
    toolkit::hideScreen(this);
}

void ViewExtraPictures(AssessmentState& state, ExtraPics& viewer) {
    if (state.ExtraPictureCount != 0) {
        toolkit::showModeless(&viewer);
        return;
    }
    toolkit::messageBox(QStringLiteral("You have not loaded any extra pictures yet. Please load "
                                       "extra pictures before viewing them"),
                        QStringLiteral("Error"));
}
