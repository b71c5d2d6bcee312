#include "pictures/ExtraPics.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "flow/toolkit/Toolkit.h"
#include "flow/toolkit/widgets/Controls.h"

ExtraPics::ExtraPics(QWidget* parent)
    : toolkit::Screen(parent), m_title(new QLabel(QStringLiteral("Extra Picture Files"), this)) {
    toolkit::ScreenSpec spec;
    spec.title = QStringLiteral("Form1");
    spec.border = toolkit::Border::FixedDialog;
    spec.innerWidthTwips = 15270;
    spec.innerHeightTwips = 11025;
    spec.maximised = true;
    spec.frameCloseHides = true;
    setUpScreen(QStringLiteral("ExtraPics"), spec);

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

    QPushButton* close =
        makeCommandButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"));
    toolkit::place(close, 10920, 9120, 2295, 855);
    connect(close, &QPushButton::clicked, this, &ExtraPics::closeClicked);
}

PictureBox& ExtraPics::pictureBox(int number) {
    Q_ASSERT(number >= 1 && number <= 4);
    return *m_pictures[static_cast<size_t>(number - 1)];
}
